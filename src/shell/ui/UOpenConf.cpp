/*
 * Dialog listing the projects found in the program's project folder so that one can be picked.
 * Each showing reloads the names into SL, fills the list with each name and its last change, and
 * preselects the open project or else the first one. Name_Conf follows the current row, so it
 * holds the selected name, and it stays empty when there are no projects.
 */
#include "shell/ui/UOpenConf.h"

#include "lang/core/Text_Table.h"
#include "shell/core/Project_Store.h"

#include <QDateTime>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillon {

TFOpenConf::TFOpenConf(TProgram& program, TPlatform& platform, QWidget* parent)
    : TDialog(program, platform, parent) {
    setObjectName(QStringLiteral("FOpenConf"));
    resize(377, 351);
    setMinimumSize(300, 260);
    auto* layout = new QVBoxLayout(P_Body);
    layout->setContentsMargins(16, 8, 16, 8);
    Label1 = new QLabel(P_Body);
    Label1->setObjectName(QStringLiteral("Label1"));
    ListBox1 = new QListWidget(P_Body);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    layout->addWidget(Label1);
    layout->addWidget(ListBox1, 1);
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this](int row) {
        // The range check ignores the -1 the list sends when it is cleared.
        if (row >= 0 && row < SL.size()) Name_Conf = SL[row];
    });
    // Activating an item acts as OK.
    connect(ListBox1, &QListWidget::itemActivated, this, [this] { Btn_OKClick(); });
    Btn_OK->setDefault(true);
    Set_Lang();
}

void TFOpenConf::Set_Lang() {
    setWindowTitle(T(200));
    L_SW_Desc->setText(T(201));
    Label1->setText(T(202));
    Btn_OK->setText(T(203));
    Btn_Cancel->setText(T(204));
    ListBox1->setToolTip(T(205));
    Btn_OK->setToolTip(T(206));
    Btn_Cancel->setToolTip(T(207));
}

void TFOpenConf::Load_Existing_Configuration() {
    SL = quillon::Load_Existing_Configuration(m_program.Dir_Projects);
}

void TFOpenConf::showEvent(QShowEvent* event) {
    TDialog::showEvent(event);
    Load_Existing_Configuration();
    ListBox1->clear();
    // Each project with its last change, so that the user sees which one is current.
    for (const QString& name : SL) {
        // The project's folder sits below Dir_Projects; if its last change is not a valid time,
        // the item shows only the bare name.
        const QDateTime changed = Project_Last_Change(m_program.Dir_Projects + QLatin1Char('/') + name);
        auto* item = new QListWidgetItem(ListBox1);
        item->setText(changed.isValid() ? QStringLiteral("%1   (%2 %3)")
                                              .arg(name, T(Txt_Last_Change),
                                                   QLocale().toString(changed, QLocale::ShortFormat))
                                        : name);
        // The plain name is stored with the item, apart from the shown text that may carry the
        // date.
        item->setData(Qt::UserRole, name);
    }
    // Cleared before a row is chosen, so with no projects no name from an earlier showing remains.
    Name_Conf.clear();
    int row = Search_Open_Conf(SL, Open_Project_Listed_Name(m_program));
    // When the open project is not listed, the first project is chosen instead.
    if (row < 0 && !SL.isEmpty()) row = 0;
    if (row >= 0) {
        ListBox1->setCurrentRow(row);
        Name_Conf = SL[row];
    }
    ListBox1->setFocus();
}

} // namespace quillon
