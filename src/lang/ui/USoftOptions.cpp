/*
 * Defines two dialogs: the program options and the about box. The options dialog reads the
 * program's settings into its controls each time it is shown and writes them back only on OK. A
 * language chosen on the language tab takes effect at once: the text table is rebuilt, the
 * change-language callback runs and every caption is set again, while the program's stored
 * language name waits for OK. The connection tab runs a version check through the platform's HTTP
 * GET. Pages added with Add_Page are retranslated with the dialog and told when their tab opens.
 */
#include "lang/ui/USoftOptions.h"

#include "lang/core/Text_Table.h"
#include "lang/core/Version_Check.h"
#include "shell/core/Operation.h"
#include "shell/core/Program.h"
#include "shell/core/Shared_Texts.h"
#include "shell/ui/Style.h"
#include "shell/ui/TOptions_Page.h"
#include "shell/ui/TProgress_Dialog.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace quillon {

namespace {
// Left and right column of the language slots; three rows each.
const int Slot_Tops[3] = {40, 94, 148};
// Slot k sits in column k / 3 and row k % 3, so the first three slots fill the left column from
// top to bottom.
const int Slot_Lefts[2] = {24, 250};
} // namespace

TFSoftOptions::TFSoftOptions(TProgram& program, TPlatform& platform, std::function<void()> changeLanguage,
                             QWidget* parent)
    : TDialog(program, platform, parent), m_changeLanguage(std::move(changeLanguage)) {
    setObjectName(QStringLiteral("FSoftOptions"));
    // Wide and high enough for the list of trusted servers on the certificate page.
    Set_Client_Size(Client_Width, Client_Height);
    auto* layout = new QVBoxLayout(P_Body);
    layout->setContentsMargins(8, 4, 8, 0);
    PC_Options = new QTabWidget(P_Body);
    PC_Options->setObjectName(QStringLiteral("PC_Options"));
    layout->addWidget(PC_Options);

    TS_Language = new QWidget;
    TS_Language->setObjectName(QStringLiteral("TS_Language"));
    L_Sel_Lang = style::Make_Label(TS_Language, QStringLiteral("L_Sel_Lang"), style::Bold_Font());
    L_Sel_Lang->setGeometry(12, 10, 360, 18);
    // English is built in: always offered, language files or not.
    Btn_English = style::Make_Button(TS_Language, QStringLiteral("Btn_English"), 100, 24);
    Btn_English->move(375, 6);
    Btn_English->setText(QString::fromLatin1(Builtin_Language));
    // The built-in language goes through the same confirmation and table rebuild as one chosen
    // from a file.
    connect(Btn_English, &QPushButton::clicked, this,
            [this] { Choose_Language(QString::fromLatin1(Builtin_Language)); });
    // Shown in place of the slots when the folder has no language files; the text is selectable so
    // the folder path can be copied.
    L_No_Lang = style::Make_Label(TS_Language, QStringLiteral("L_No_Lang"), style::Base_Font());
    L_No_Lang->setGeometry(24, 44, 450, 100);
    L_No_Lang->setWordWrap(true);
    L_No_Lang->setTextInteractionFlags(Qt::TextSelectableByMouse);
    L_No_Lang->hide();
    for (int k = 0; k < Slots; ++k) {
        const int left = Slot_Lefts[k / 3];
        const int top = Slot_Tops[k % 3];
        I_L[k] = new QLabel(TS_Language);
        I_L[k]->setObjectName(QStringLiteral("I_L%1").arg(k + 1));
        I_L[k]->setGeometry(left, top, 48, 48);
        I_L[k]->setScaledContents(true);
        I_L[k]->setCursor(Qt::PointingHandCursor);
        // Both the flag and the name of a slot send their mouse releases to eventFilter, which
        // turns them into a click on that slot.
        I_L[k]->installEventFilter(this);
        L_L[k] = new QLabel(TS_Language);
        L_L[k]->setObjectName(QStringLiteral("L_L%1").arg(k + 1));
        L_L[k]->setGeometry(left + 56, top + 16, 160, 16);
        L_L[k]->setCursor(Qt::PointingHandCursor);
        L_L[k]->installEventFilter(this);
    }
    L_Page_Lang = new QLabel(TS_Language);
    L_Page_Lang->setObjectName(QStringLiteral("L_Page_Lang"));
    L_Page_Lang->setAlignment(Qt::AlignCenter);
    L_Page_Lang->setGeometry(180, 200, 120, 20);
    Btn_Prev = style::Make_Button(TS_Language, QStringLiteral("Btn_Prev"), 90, 24);
    Btn_Prev->move(12, 198);
    Btn_Next = style::Make_Button(TS_Language, QStringLiteral("Btn_Next"), 90, 24);
    Btn_Next->move(385, 198);
    connect(Btn_Prev, &QPushButton::clicked, this, [this] { Btn_NextClick(false); });
    connect(Btn_Next, &QPushButton::clicked, this, [this] { Btn_NextClick(true); });

    TS_Con_Options = new QWidget;
    TS_Con_Options->setObjectName(QStringLiteral("TS_Con_Options"));
    CB_En_Con = new QCheckBox(TS_Con_Options);
    CB_En_Con->setObjectName(QStringLiteral("CB_En_Con"));
    CB_En_Con->setGeometry(16, 16, 440, 20);
    CB_Update = new QCheckBox(TS_Con_Options);
    CB_Update->setObjectName(QStringLiteral("CB_Update"));
    CB_Update->setGeometry(40, 44, 420, 20);
    Btn_Check_Update = style::Make_Button(TS_Con_Options, QStringLiteral("Btn_Check_Update"), 200, 28);
    Btn_Check_Update->move(16, 84);
    LL_Check_Update = new QLabel(TS_Con_Options);
    LL_Check_Update->setObjectName(QStringLiteral("LL_Check_Update"));
    // Room for three lines: a failure says what went wrong in full.
    LL_Check_Update->setGeometry(16, 124, 450, 54);
    LL_Check_Update->setWordWrap(true);
    LL_Check_Update->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Only the answer for a newer version holds a link; activating it opens the link's address
    // through the platform shell.
    connect(LL_Check_Update, &QLabel::linkActivated, this,
            [this](const QString& link) { m_platform.shell.Open(link); });
    connect(Btn_Check_Update, &QPushButton::clicked, this, &TFSoftOptions::Btn_Check_UpdateClick);

    TS_Soft_Settings = new QWidget;
    TS_Soft_Settings->setObjectName(QStringLiteral("TS_Soft_Settings"));
    CB_Soft_Set_Jump_Table = new QCheckBox(TS_Soft_Settings);
    CB_Soft_Set_Jump_Table->setObjectName(QStringLiteral("CB_Soft_Set_Jump_Table"));
    CB_Soft_Set_Jump_Table->setGeometry(16, 16, 460, 20);
    CB_DoubleClick_Auto_Size = new QCheckBox(TS_Soft_Settings);
    CB_DoubleClick_Auto_Size->setObjectName(QStringLiteral("CB_DoubleClick_Auto_Size"));
    CB_DoubleClick_Auto_Size->setGeometry(16, 44, 460, 20);
    // Every checkbox change decides again which update controls are enabled.
    for (QCheckBox* cb : {CB_En_Con, CB_Update, CB_Soft_Set_Jump_Table, CB_DoubleClick_Auto_Size})
        connect(cb, &QCheckBox::toggled, this, [this] { Update_CheckBox(); });

    PC_Options->addTab(TS_Language, QString());
    PC_Options->addTab(TS_Con_Options, QString());
    PC_Options->addTab(TS_Soft_Settings, QString());
    // Pages added with Add_Page are told when their tab becomes current; the three tabs built here
    // are not pages and get no call.
    connect(PC_Options, &QTabWidget::currentChanged, this, [this] {
        for (TOptions_Page* page : m_pages)
            if (PC_Options->currentWidget() == page) page->Opened();
    });
    // Captions are set once here; Choose_Language sets them again after a language change.
    Set_Lang();
}

void TFSoftOptions::Set_Lang() {
    setWindowTitle(T(300));
    L_SW_Desc->setText(T(301));
    PC_Options->setTabText(0, T(302));
    PC_Options->setTabText(1, T(303));
    PC_Options->setTabText(2, T(319));
    L_Sel_Lang->setText(T(304) + Language_In_Use);
    // Gives a placeholder page text; Update_Lang_Page replaces it with the real page numbers
    // whenever the list is drawn.
    L_Page_Lang->setText(T(305) + QStringLiteral("1") + T(306) + QStringLiteral("1"));
    Btn_Prev->setText(T(307));
    Btn_Next->setText(T(308));
    CB_En_Con->setText(T(309));
    CB_Update->setText(T(310));
    Btn_Check_Update->setText(T(311));
    Btn_OK->setText(T(312));
    Btn_Cancel->setText(T(313));
    CB_Soft_Set_Jump_Table->setText(T(320));
    CB_DoubleClick_Auto_Size->setText(T(321));
    // Added pages translate themselves and supply their own tab title. The tab is found by its
    // widget, since its index depends on the order of the Add_Page calls.
    for (TOptions_Page* page : m_pages) {
        page->Set_Lang();
        PC_Options->setTabText(PC_Options->indexOf(page), page->Title());
    }
}

void TFSoftOptions::Add_Page(TOptions_Page* page) {
    m_pages.append(page);
    PC_Options->addTab(page, page->Title());
}

void TFSoftOptions::showEvent(QShowEvent* event) {
    // Settings are reloaded before the base class shows the dialog, so edits that were not
    // confirmed with OK in an earlier opening are replaced.
    FormShow();
    TDialog::showEvent(event);
}

void TFSoftOptions::FormShow() {
    Language_In_Use = m_program.Language_Name;
    Create_Lang_List();
    Update_CheckBox();
    // A result from an earlier check stays hidden until the next check.
    LL_Check_Update->hide();
    PC_Options->setCurrentWidget(TS_Language);
    CB_En_Con->setChecked(m_program.Enable_Internet);
    CB_Update->setChecked(m_program.Enable_Update);
    CB_Soft_Set_Jump_Table->setChecked(m_program.Enable_Jump_Field_Tables);
    CB_DoubleClick_Auto_Size->setChecked(m_program.Double_Click_Auto_Size);
    // The toggled signals fire only when a state actually changes, so this final call covers
    // checkboxes whose state stayed the same.
    Update_CheckBox();
}

void TFSoftOptions::Create_Lang_List() {
    // Plain files only: folders, links and unreadable files are not languages.
    SL_Languages.clear();
    // Lists hidden and readable files matching *.lng; symbolic links are left out in the loop
    // below.
    const QFileInfoList files =
        QDir(m_program.Dir_Language)
            .entryInfoList({QStringLiteral("*.lng")}, QDir::Files | QDir::Hidden | QDir::Readable);
    for (const QFileInfo& f : files)
        if (!f.isSymLink()) SL_Languages.append(f.fileName());
    // Sorting ignores letter case, so the slots show the languages alphabetically; the list always
    // restarts on page 1.
    SL_Languages.sort(Qt::CaseInsensitive);
    Show_Page = 1;
    Update_Lang_Page(1);
}

// Six languages fill a page. With eight files, page 2 gives n = min(6, 8 - 6) = 2, so slots 1 and
// 2 show list entries 6 and 7, and the other four slots are hidden.
void TFSoftOptions::Update_Lang_Page(int p) {
    const int pages = Page_Count();
    L_Sel_Lang->setText(T(304) + Language_In_Use);
    L_Page_Lang->setText(T(305) + QString::number(p) + T(306) + QString::number(pages));
    // Without language files there is nothing to page through: say where they belong.
    const bool none = pages == 0;
    L_No_Lang->setVisible(none);
    if (none) L_No_Lang->setText(T(Txt_No_Language_Files) + QDir::toNativeSeparators(m_program.Dir_Language));
    L_Page_Lang->setVisible(!none);
    // The previous button is hidden on page 1 and the next button on the last page.
    Btn_Prev->setVisible(!none && p != 1);
    Btn_Next->setVisible(!none && p != pages);
    const int n = std::min(6, static_cast<int>(SL_Languages.size()) - (p - 1) * 6);
    for (int k = 1; k <= Slots; ++k) {
        const bool visible = k <= n;
        L_L[k - 1]->setVisible(visible);
        I_L[k - 1]->setVisible(visible);
        if (!visible) continue;
        // chopped(4) removes the four characters of ".lng" to leave the language name.
        const QString name = SL_Languages[(p - 1) * 6 + k - 1].chopped(4);
        L_L[k - 1]->setText(name);
        QString picture = m_program.Dir_Language + QLatin1Char('/') + name + QStringLiteral(".bmp");
        // A language's flag is <name>.bmp in the language folder, else DefaultFlag.bmp. With
        // neither, the flag label is hidden and only the name stays clickable.
        if (!QFileInfo::exists(picture))
            picture = m_program.Dir_Language + QStringLiteral("/DefaultFlag.bmp");
        if (QFileInfo::exists(picture)) {
            I_L[k - 1]->setPixmap(QPixmap(picture));
            I_L[k - 1]->setProperty("picture", picture);
        } else {
            I_L[k - 1]->hide();
            I_L[k - 1]->setProperty("picture", QString());
        }
    }
}

void TFSoftOptions::Btn_NextClick(bool next) {
    // Show_Page stays between 1 and Page_Count; a press past either end redraws the same page.
    if (next && Page_Count() >= Show_Page + 1) ++Show_Page;
    if (!next && Show_Page - 1 > 0) --Show_Page;
    Update_Lang_Page(Show_Page);
}

bool TFSoftOptions::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        for (int k = 0; k < Slots; ++k)
            if (watched == I_L[k] || watched == L_L[k]) {
                LangClick(k + 1);
                return true;
            }
    }
    return TDialog::eventFilter(watched, event);
}

void TFSoftOptions::LangClick(int slot) {
    // Page 2, slot 3 gives index (2 - 1) * 6 + 3 - 1 = 8; an index outside the list is ignored.
    const int i = (Show_Page - 1) * 6 + slot - 1;
    if (i < 0 || i >= SL_Languages.size()) return;
    Choose_Language(SL_Languages[i].chopped(4));
}

void TFSoftOptions::Choose_Language(const QString& name) {
    // Nothing changes unless the user confirms the switch.
    if (!m_platform.messages.Confirm(T(316) + Language_In_Use + T(317) + name + T(318))) return;
    Language_In_Use = name;
    // Select_Language reads the name from m_program.Language_Name and may rewrite it there. The
    // name is placed there only for the call, and the previous value is restored afterwards. The
    // program keeps its old language name until OK copies Language_In_Use.
    const QString remembered = m_program.Language_Name;
    m_program.Language_Name = name;
    Lang_Texts().Select_Language(m_program.Dir_Language, m_program.Language_Name);
    m_program.Language_Name = remembered;
    // The callback lets the rest of the program take the new texts before this dialog retranslates
    // itself and redraws the current page.
    if (m_changeLanguage) m_changeLanguage();
    Set_Lang();
    Update_Lang_Page(Show_Page);
}

void TFSoftOptions::Update_CheckBox() {
    // The update option needs the internet connection enabled, and the manual check needs the
    // update option both enabled and checked.
    CB_Update->setEnabled(CB_En_Con->isChecked());
    Btn_Check_Update->setEnabled(CB_Update->isEnabled() && CB_Update->isChecked());
}

void TFSoftOptions::Btn_Check_UpdateClick() {
    if (!m_platform.http) return; // a platform without HTTP (tests of other parts)
    // A non-empty Version_Service replaces the maker's service address.
    const QString service = Version_Service.isEmpty() ? Version_Service_Url() : Version_Service;
    TOperation get;
    // The progress text names the host being asked.
    get.Set_Text(T(Txt_Checking).arg(QUrl(service).host()));
    m_platform.http->Get(service, get);
    TProgress_Dialog::Run(get, this);
    if (get.Cancel_Requested()) return; // the user stopped it: nothing to tell
    // Version_Of gives Failed for a GET that has not finished or did not finish well, so a missing
    // answer is reported as a failure.
    switch (Version_Of(get)) {
    case TVersion_Answer::Newer:
        LL_Check_Update->setText(
            QStringLiteral("<a href=\"%1\">%2</a>").arg(Download_Page_Url(), T(314).toHtmlEscaped()));
        LL_Check_Update->setTextFormat(Qt::RichText);
        break;
    case TVersion_Answer::Not_Newer:
        LL_Check_Update->setTextFormat(Qt::PlainText);
        LL_Check_Update->setText(T(315));
        break;
    case TVersion_Answer::Failed: // never "no update" when nobody answered
        LL_Check_Update->setTextFormat(Qt::PlainText);
        LL_Check_Update->setText(T(Txt_Version_Check_Failed));
        break;
    }
    LL_Check_Update->show();
}

// Copies every control back to the program settings, including the language chosen in this
// opening.
void TFSoftOptions::Btn_OKClick() {
    m_program.Language_Name = Language_In_Use;
    m_program.Enable_Internet = CB_En_Con->isChecked();
    m_program.Enable_Update = CB_Update->isChecked();
    m_program.Enable_Jump_Field_Tables = CB_Soft_Set_Jump_Table->isChecked();
    m_program.Double_Click_Auto_Size = CB_DoubleClick_Auto_Size->isChecked();
    accept();
}

// The about box uses fixed English texts, not the text table, and shows only an OK button.
TFAbout::TFAbout(TProgram& program, TPlatform& platform, QWidget* parent)
    : TDialog(program, platform, parent) {
    setObjectName(QStringLiteral("FAbout"));
    Set_Client_Size(425, 148 + TDialog::Title_Height + 24);
    setWindowTitle(QStringLiteral("Software Quillon"));
    L_SW_Desc->setText(SW_Desc);
    Btn_Cancel->hide();
    Btn_OK->setText(QStringLiteral("OK"));
    auto* grid = new QGridLayout(P_Body);
    grid->setContentsMargins(16, 8, 16, 4);
    Label1 = style::Make_Label(P_Body, QStringLiteral("Label1"), style::Bold_Font());
    Label1->setText(QStringLiteral("Software Quillon "));
    Label2 = style::Make_Label(P_Body, QStringLiteral("Label2"), style::Base_Font());
    Label2->setText(SW_Desc);
    // Adds a caption in column 0 and a bold value label in column 1 of row `r`, storing the value
    // label in the member passed by reference.
    const auto row = [&](int r, const QString& caption, QLabel*& value, const QString& name,
                         const QString& text) {
        grid->addWidget(new QLabel(caption, P_Body), r, 0);
        value = style::Make_Label(P_Body, name, style::Bold_Font());
        value->setText(text);
        grid->addWidget(value, r, 1);
    };
    grid->addWidget(Label1, 0, 0, 1, 2);
    grid->addWidget(Label2, 1, 0, 1, 2);
    row(2, QStringLiteral("Software Code : "), Label9, QStringLiteral("Label9"), SW_Code);
    row(3, QStringLiteral("Version :"), Label10, QStringLiteral("Label10"), SW_Version);
    row(4, QStringLiteral("Document Code :"), Label12, QStringLiteral("Label12"),
        QStringLiteral("MN") + Variant_Code);
    Label4 = style::Make_Label(P_Body, QStringLiteral("Label4"), style::Base_Font());
    Label4->setText(QStringLiteral("<a href=\"home\">%1</a>").arg(Maker_Host));
    grid->addWidget(Label4, 5, 0, 1, 2);
    // The link's own target is ignored: activating it always opens Home_Page_Url.
    connect(Label4, &QLabel::linkActivated, this, [this] { m_platform.shell.Open(Home_Page_Url()); });
}

} // namespace quillon
