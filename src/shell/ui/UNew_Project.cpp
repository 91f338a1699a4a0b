/*
 * Dialog with a single line edit for the new project's name. Both Enter in the edit and OK pass
 * the text to Create_Project; the dialog closes only when that returns 0, and otherwise shows the
 * returned message and stays open. Each showing empties the edit and gives it focus.
 */
#include "shell/ui/UNew_Project.h"

#include "lang/core/Text_Table.h"
#include "shell/core/Project_Store.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace quillon {

TFNew_Project::TFNew_Project(TProgram& program, TPlatform& platform, QWidget* parent)
    : TDialog(program, platform, parent) {
    setObjectName(QStringLiteral("FNew_Project"));
    Set_Client_Size(331, 162);
    Label1 = new QLabel(P_Body);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(16, 8, 297, 16);
    E_New_Proj = new QLineEdit(P_Body);
    E_New_Proj->setObjectName(QStringLiteral("E_New_Proj"));
    E_New_Proj->setGeometry(16, 26, 297, 22);
    // The filter lets Enter in the edit act as OK.
    E_New_Proj->installEventFilter(this);
    Set_Lang();
}

void TFNew_Project::Set_Lang() {
    setWindowTitle(T(100));
    L_SW_Desc->setText(T(101));
    Label1->setText(T(102));
    Btn_OK->setText(T(103));
    Btn_Cancel->setText(T(104));
    E_New_Proj->setToolTip(T(108));
    Btn_OK->setToolTip(T(109));
    Btn_Cancel->setToolTip(T(110));
}

void TFNew_Project::showEvent(QShowEvent* event) {
    TDialog::showEvent(event);
    E_New_Proj->clear();
    E_New_Proj->setFocus();
}

bool TFNew_Project::eventFilter(QObject* watched, QEvent* event) {
    if (watched == E_New_Proj && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Btn_OKClick();
            // Returning true consumes the key, so neither the edit nor the dialog handles it
            // again.
            return true;
        }
    }
    return TDialog::eventFilter(watched, event);
}

void TFNew_Project::Btn_OKClick() {
    QString message;
    const int error = Create_Project(m_program, E_New_Proj->text(), &message);
    // Any nonzero result keeps the dialog open with the message, so the name can be corrected and
    // tried again.
    if (error != 0) {
        m_platform.messages.Error(message);
        return;
    }
    accept();
}

} // namespace quillon
