/*
 * Runs the program's main window, which shows a column of step buttons built from the current
 * variant. Each step opens its editor dialog or table window, and the update step compiles the
 * device banks and saves them before the update dialog opens. The constructor builds the widgets,
 * runs Start_Up, creates the dialogs, all of which share one TProgram and TPlatform, and only then
 * sets the texts, so Set_Lang finds every widget. Every click goes through Btn_Click, which needs
 * an open project before Run_Step. A timer asks a version service for newer versions, and the
 * answer comes back through a queued signal.
 */
#include "app/UQuilloneFirmWare.h"

#include "image/core/Device_Image.h"
#include "image/core/Image_Texts.h"
#include "image/core/Par_Gen_Block.h"
#include "image/core/Project_Check.h"
#include "image/core/Table_Registry.h"
#include "lang/core/Text_Table.h"
#include "lang/core/Version_Check.h"
#include "lang/ui/USoftOptions.h"
#include "mqtt/ui/UMQTT_Set_Topic.h"
#include "opcua/ui/Own_Certificate_Page.h"
#include "opcua/ui/UOPC_UA_Client_Access.h"
#include "params/ui/UParGen.h"
#include "shell/core/Program.h"
#include "shell/core/Start_Up.h"
#include "shell/ui/Style.h"
#include "shell/ui/TTable_Window.h"
#include "shell/ui/UNew_Project.h"
#include "shell/ui/UOpenConf.h"
#include "update/ui/UBoot.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

namespace quillon {

namespace {

// Rows of the step column: label top of step n is 128 + 44 * (n - 1); its buttons sit 16
// pixels higher.
int Step_Label_Top(int step) {
    // Step 1's label sits at 128, and each later step sits Step_Pitch pixels lower.
    return 128 + TFQuilloneFirmWare::Step_Pitch * (step - 1);
}
int Step_Button_Top(int step) {
    return Step_Label_Top(step) - 16;
}

// The step a button stands for: the variant's own, else the first of another variant (for the
// caption of a hidden button).
const TVariant_Step* Step_Of(const TVariant& variant, const QString& button) {
    // The search over all variants lets Set_Lang caption the hidden buttons of other variants as
    // well; Set_Lang dereferences the result, so it relies on each step button having been built
    // from some variant's step.
    if (const TVariant_Step* s = variant.Find_Step(button)) return s;
    for (const TVariant& v : All_Variants())
        if (const TVariant_Step* s = v.Find_Step(button)) return s;
    return nullptr;
}

} // namespace

TFQuilloneFirmWare::TFQuilloneFirmWare(TProgram& program, TPlatform& platform, QWidget* parent)
    : QWidget(parent), m_variant(Current_Variant()), m_program(program), m_platform(platform) {
    setObjectName(QStringLiteral("FQuilloneFirmWare"));
    // The widgets come first because Apply_Timer_Rule, the labels set below and Set_Lang all use
    // them.
    Build_Layout();

    // Start_Up runs with no project name and read-back switched on, on the program's own folder,
    // or on the application's directory when no folder is set.
    m_program.Project_Name.clear();
    m_program.Update_Read_Back = true;
    const QList<TMessage> startProblems = Start_Up(
        m_program,
        m_program.Dir_Program.isEmpty() ? QApplication::applicationDirPath() : m_program.Dir_Program, true);

    // The timer follows the Enable_Internet and Enable_Update settings as they stand after
    // Start_Up.
    Apply_Timer_Rule();
    setWindowTitle(Base_Title());
    L_SW_Code->setText(SW_Code);
    L_SW_Desc->setText(SW_Desc);

    FParGen = new TFParGen(m_program, m_platform, this);
    FParGen->Build_Refusal = image::Par_Gen_Check_Refusal;
    FNew_Project = new TFNew_Project(m_program, m_platform, this);
    FOpenConf = new TFOpenConf(m_program, m_platform, this);
    FAbout = new TFAbout(m_program, m_platform, this);
    FSoftOptions = new TFSoftOptions(
        m_program, m_platform, [this] { Change_Language(); }, this);
    FSoftOptions->Add_Page(new TOwn_Certificate_Page(m_program, m_platform));
    FBoot = new TFBoot(m_program, m_platform, this);
    FMQTT_Set_Topic = new TFMQTT_Set_Topic(m_program, m_platform, this);
    // Each step whose editor has a table description gets one TTable_Window. An editor that
    // already has a window is skipped, so steps sharing an editor share a window. The path is
    // worked out at each call, so it follows a project opened later.
    for (const TVariant_Step& step : m_variant.steps) {
        const TTable_Description* description = Table_Description_For(step.editor);
        if (!description || Table_Window(step.editor)) continue;
        const QString fileName = description->fileName;
        auto* window = new TTable_Window(
            m_program, m_platform, *description,
            [this, fileName] { return m_program.Dir_Project + QLatin1Char('/') + fileName; }, this);
        Table_Windows.append({step.editor, window});
    }
    FOPC_UA_Client_Access = new TFOPC_UA_Client_Access(m_program, m_platform, this);

    Set_Lang();
    m_program.Set_Files();
    m_program.Copy_Buffer.clear();

    // The start-up problems are shown as warnings only once every dialog exists.
    for (const TMessage& problem : startProblems) m_platform.messages.Warning(problem.Text());
}

TFQuilloneFirmWare::~TFQuilloneFirmWare() = default;

void TFQuilloneFirmWare::Build_Layout() {
    style::Apply_Window_Style(this);
    // Step 1 (new, open) and one row per step of the variant; the update step is the last.
    const int steps = 1 + static_cast<int>(m_variant.steps.size());
    setFixedSize(Client_Width, Step_Button_Top(steps) + 152);
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint |
                   Qt::WindowSystemMenuHint | Qt::WindowTitleHint);

    L_SW_Code = style::Make_Label(this, QStringLiteral("L_SW_Code"), style::Code_Font(), style::Title_Grey);
    L_SW_Code->move(16, 8);
    L_SW_Desc = style::Make_Label(this, QStringLiteral("L_SW_Desc"), style::Bold_Font(), style::Title_Grey);
    L_SW_Desc->move(16, 42);
    L_Begin = style::Make_Label(this, QStringLiteral("L_Begin"), style::Bold_Font(), style::Title_Grey);
    L_Begin->move(16, 84);

    Shape2 = new QFrame(this);
    Shape2->setObjectName(QStringLiteral("Shape2"));
    Shape2->setGeometry(80, 70, 348, 36);
    Shape2->setStyleSheet(
        QStringLiteral("QFrame#Shape2 { border: 1px solid #c0c0c0; background: transparent; }"));
    L_Name_Conf = style::Make_Label(this, QStringLiteral("L_Name_Conf"), style::Base_Font());
    L_Name_Conf->setGeometry(87, 75, 336, 13);
    L_Name_Conf_L2 = style::Make_Label(this, QStringLiteral("L_Name_Conf_L2"), style::Bold_Font());
    L_Name_Conf_L2->setGeometry(87, 88, 336, 14);

    // Eight step labels are always made, and only the first `steps` are visible; with steps = 4,
    // L_Step[0] to L_Step[3] show and the rest are hidden.
    for (int i = 0; i < 8; ++i) {
        L_Step[i] = style::Make_Label(this, QStringLiteral("L_Step_%1").arg(i + 1), style::Bold_Font(),
                                      style::Title_Grey);
        L_Step[i]->move(16, Step_Label_Top(i + 1));
        L_Step[i]->setVisible(i < steps);
    }

    // The top buttons and the step buttons pass themselves to Btn_Click, which tells them apart by
    // pointer.
    const auto topButton = [this](const char* name, int left, QStyle::StandardPixmap icon) {
        QPushButton* b = style::Make_Button(this, QString::fromLatin1(name), 50, 50);
        b->move(left, 8);
        b->setIcon(style()->standardIcon(icon));
        b->setIconSize(QSize(28, 28));
        b->setFlat(true);
        connect(b, &QPushButton::clicked, this, [this, b] { Btn_Click(b); });
        return b;
    };
    Btn_Info = topButton("Btn_Info", 516, QStyle::SP_MessageBoxInformation);
    Btn_Opz = topButton("Btn_Opz", 574, QStyle::SP_FileDialogDetailedView);
    Btn_Close = topButton("Btn_Close", 632, QStyle::SP_DialogCloseButton);

    const auto stepButton = [this](const char* name, int left, int step) {
        QPushButton* b =
            style::Make_Button(this, QString::fromLatin1(name), Step_Button_Width, Step_Button_Height);
        b->move(left, Step_Button_Top(step));
        b->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding-left: 10px; }"));
        connect(b, &QPushButton::clicked, this, [this, b] { Btn_Click(b); });
        return b;
    };
    Btn_New = stepButton("Btn_New", 80, 1);
    Btn_Open = stepButton("Btn_Open", 258, 1);
    // One button per step button of the family: the variant's own in their rows (and in this
    // order for the keyboard), then those of the other variants, hidden where the row after the
    // last would be.
    int row = 2;
    // Rows start at 2 because row 1 holds New and Open.
    for (const TVariant_Step& s : m_variant.steps) Step_Buttons.append(stepButton(s.button, 80, row++));
    for (const TVariant& v : All_Variants()) {
        for (const TVariant_Step& s : v.steps) {
            // A name that is already made, by this variant or by an earlier one, is not made
            // twice, so Step_Button finds at most one button per name.
            if (Step_Button(QString::fromLatin1(s.button))) continue;
            QPushButton* b = stepButton(s.button, 80, steps + 1);
            b->hide();
            Step_Buttons.append(b);
            Other_Variant_Buttons.append(b);
        }
    }
    // Each of these is nullptr when no variant has a step with that button name.
    Btn_Prm_Gen = Step_Button(QStringLiteral("Btn_Prm_Gen"));
    Btn_OPC_UA_Client_Access = Step_Button(QStringLiteral("Btn_OPC_UA_Client_Access"));
    Btn_MQTT_Set_Topic = Step_Button(QStringLiteral("Btn_MQTT_Set_Topic"));
    Btn_CreateBin = Step_Button(QStringLiteral("Btn_CreateBin"));

    Shape1 = new QFrame(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    // The separator sits 51 pixels below the top of the last row of buttons, under the
    // 50-pixel-high top buttons' height range of that row.
    Shape1->setGeometry(10, Step_Button_Top(steps) + 51, 674, 1);
    Shape1->setStyleSheet(QStringLiteral("QFrame#Shape1 { background: #c0c0c0; }"));

    L_Talvora = style::Make_Label(this, QStringLiteral("L_Talvora"), style::Base_Font(), QColor(0, 0, 160));
    // The plain text is set first so that adjustSize fits the label to the host name; the link
    // markup that replaces it is not measured again.
    L_Talvora->setText(Maker_Host);
    L_Talvora->move(565, Step_Label_Top(steps));
    L_Talvora->adjustSize();
    L_Talvora->setCursor(Qt::PointingHandCursor);
    // A click on the label opens the home page.
    // The link is reached by Tab and opened by Enter as well.
    L_Talvora->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    L_Talvora->setFocusPolicy(Qt::StrongFocus);
    L_Talvora->setText(QStringLiteral("<a href=\"home\" style=\"color:#0000a0\">%1</a>").arg(Maker_Host));
    // Whatever the href says, activating the link opens Home_Page_Url.
    connect(L_Talvora, &QLabel::linkActivated, this, [this] { m_platform.shell.Open(Home_Page_Url()); });

    LL_Update = style::Make_Label(this, QStringLiteral("LL_Update"), style::Bold_Font());
    LL_Update->move(208, 19);
    LL_Update->hide();
    // Unlike L_Talvora, this label opens the link it carries, which is the download page set by
    // Version_Checked.
    connect(LL_Update, &QLabel::linkActivated, this,
            [this](const QString& link) { m_platform.shell.Open(link); });

    Timer_Update = new QTimer(this);
    Timer_Update->setObjectName(QStringLiteral("Timer_Update"));
    // The first check comes one minute after the timer starts; Version_Checked then sets the
    // interval to two hours.
    Timer_Update->setInterval(60000);
    connect(Timer_Update, &QTimer::timeout, this, &TFQuilloneFirmWare::Timer_UpdateTimer);
}

// Runs once at construction and again on each language change, so every text here comes from T and
// from the step tables, never from Build_Layout.
void TFQuilloneFirmWare::Set_Lang() {
    L_Begin->setText(T(0));
    for (int i = 0; i < 8; ++i) L_Step[i]->setText(T(1 + i));
    Btn_Info->setToolTip(T(12));
    Btn_Opz->setToolTip(T(13));
    Btn_Close->setToolTip(T(14));
    Btn_New->setText(T(15));
    Btn_Open->setText(T(16));
    Btn_New->setToolTip(T(22));
    Btn_Open->setToolTip(T(23));
    for (QPushButton* b : Step_Buttons) {
        const TVariant_Step* s = Step_Of(m_variant, b->objectName());
        // Step_Of is dereferenced without a check; see Step_Of for why it is expected to find a
        // step.
        b->setText(Step_Caption(*s));
        // A step this version has no editor for is shown disabled, its hint saying why.
        b->setEnabled(s->available);
        b->setToolTip(s->available ? Step_Hint(*s)
                                   : T(Txt_Step_Not_Available).arg(Step_Caption(*s), m_variant.Code()));
    }
    // The focused button is framed, and Enter presses it as Space does.
    setStyleSheet(QStringLiteral("QPushButton:focus { border: 2px solid #2a64b4; border-radius: 4px; "
                                 "background: #e8f0fc; padding: 2px 8px; }"));
    // findChildren searches all descendants, so the buttons of the dialogs created with this
    // window as parent also get the Enter handling.
    for (QPushButton* b : findChildren<QPushButton*>()) b->installEventFilter(this);
    L_Talvora->installEventFilter(this);
    for (QLabel* l :
         {L_Begin, L_Step[0], L_Step[1], L_Step[2], L_Step[3], L_Step[4], L_Step[5], L_Step[6], L_Step[7]})
        l->adjustSize();
    Show_Project_Labels();
}

QString TFQuilloneFirmWare::Base_Title() {
    return Current_Variant().Window_Title();
}

QPushButton* TFQuilloneFirmWare::Step_Button(const QString& name) const {
    // This is a linear search by object name; it returns nullptr when no step button has that
    // name.
    for (QPushButton* b : Step_Buttons)
        if (b->objectName() == name) return b;
    return nullptr;
}

bool TFQuilloneFirmWare::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only Return or Enter without modifiers counts; with Shift, Ctrl or another modifier the
        // key goes on to the normal handling.
        const bool enter = key->modifiers() == Qt::NoModifier &&
                           (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter);
        // Returning true consumes the key, so it goes no further than the click.
        if (auto* button = qobject_cast<QPushButton*>(watched); button && enter) {
            button->click();
            return true;
        }
        if (watched == L_Talvora && enter) {
            m_platform.shell.Open(Home_Page_Url());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TFQuilloneFirmWare::Show_Project_Labels() {
    // The title names the open project too, as the task bar shows it.
    setWindowTitle(m_program.Project_Open() ? Base_Title() + QStringLiteral("- ") + m_program.Project_Name
                                            : Base_Title());
    // With a project open, the two lines show T(11) and the project name; otherwise they show T(9)
    // and T(10).
    if (m_program.Project_Open()) {
        L_Name_Conf->setText(T(11));
        L_Name_Conf_L2->setText(m_program.Project_Name);
    } else {
        L_Name_Conf->setText(T(9));
        L_Name_Conf_L2->setText(T(10));
    }
}

void TFQuilloneFirmWare::Change_Language() {
    // FSoftOptions calls this back when the language changes. It refreshes this window first, then
    // every dialog and each table window.
    Set_Lang();
    FNew_Project->Set_Lang();
    FOpenConf->Set_Lang();
    FSoftOptions->Set_Lang();
    FBoot->Set_Lang();
    FParGen->Set_Lang();
    FMQTT_Set_Topic->Set_Lang();
    for (const auto& [step, window] : Table_Windows) window->Set_Lang();
    FOPC_UA_Client_Access->Set_Lang();
}

bool TFQuilloneFirmWare::Save_Setting() {
    QString error;
    // On failure the message names the settings path and the error. closeEvent ignores the result
    // and accepts the close anyway.
    if (m_program.Save_Setting(&error)) return true;
    m_platform.messages.Error(T(Txt_Settings_Not_Saved) + m_program.Settings_Path() + QStringLiteral("\n") +
                              error);
    return false;
}

void TFQuilloneFirmWare::closeEvent(QCloseEvent* event) {
    Save_Setting();
    event->accept();
}

void TFQuilloneFirmWare::Create_New_Project() {
    if (FNew_Project->exec() == QDialog::Accepted) Show_Project_Labels();
}

void TFQuilloneFirmWare::Open_Project() {
    if (FOpenConf->exec() != QDialog::Accepted) return;
    // The project named in the dialog becomes the current one before the labels are refreshed, so
    // the title and labels show it.
    m_program.Set_Project(FOpenConf->Name_Conf);
    Show_Project_Labels();
}

void TFQuilloneFirmWare::Update_Device() {
    // The checks of the editors first: what they refuse never reaches the device.
    if (const QList<TProject_File_Check> failures = Check_Project(m_program.Dir_Project);
        !failures.isEmpty()) {
        m_platform.messages.Error(T(image::Txt_Not_Built) + QLatin1Char('\n') + Check_Report(failures));
        return;
    }
    TImage_Banks banks;
    QString error;
    // Compiling and then saving the bank files into Bin_Dir each stop at the first error, which is
    // shown as is; the update dialog opens only when both succeed.
    if (!Compile_Device_Image(m_program.Dir_Project, banks, error)) {
        m_platform.messages.Error(error);
        return;
    }
    if (!Save_Bank_Files(m_program.Bin_Dir(), banks, error, true)) {
        m_platform.messages.Error(error);
        return;
    }
    FBoot->Form_Type = 1;
    FBoot->exec();
}

void TFQuilloneFirmWare::Btn_Click(QObject* sender) {
    // The fixed buttons work without a project. Every step button needs an open project, and
    // otherwise the T(18) error is shown.
    if (sender == Btn_New) return Create_New_Project();
    if (sender == Btn_Open) return Open_Project();
    if (sender == Btn_Close) {
        close();
        return;
    }
    if (sender == Btn_Info) {
        FAbout->exec();
        return;
    }
    if (sender == Btn_Opz) {
        if (FSoftOptions->exec() == QDialog::Accepted) {
            Save_Setting();
            Apply_Timer_Rule();
        }
        return;
    }
    if (!m_program.Project_Open()) {
        m_platform.messages.Error(T(18));
        return;
    }
    const auto* button = qobject_cast<QPushButton*>(sender);
    const TVariant_Step* step = button ? m_variant.Find_Step(button->objectName()) : nullptr;
    if (!step) return; // a button of another variant
    if (!step->available) {
        m_platform.messages.Error(T(Txt_Step_Not_Available).arg(Step_Caption(*step), m_variant.Code()));
        return;
    }
    Run_Step(*step);
}

// This is a linear search over Table_Windows; it returns nullptr when the editor has no table
// window.
TTable_Window* TFQuilloneFirmWare::Table_Window(TStep_Editor step) const {
    for (const auto& [editor, window] : Table_Windows)
        if (editor == step) return window;
    return nullptr;
}

void TFQuilloneFirmWare::Run_Step(const TVariant_Step& step) {
    // An editor that is a table description opens its window.
    if (TTable_Window* window = Table_Window(step.editor)) {
        window->exec();
        return;
    }
    // The editors in the order in which the steps are tested; those that this program has not
    // got yet are marked in the variant table, and answer as a step that is not available.
    switch (step.editor) {
    case TStep_Editor::Par_Gen:
        FParGen->exec();
        return;
    case TStep_Editor::OPC_UA_Client_Access:
        FOPC_UA_Client_Access->exec();
        return;
    case TStep_Editor::BACnet_SetAccess:
    case TStep_Editor::BACnet_EDE_File:
    case TStep_Editor::CAN_Rec_Frames:
    case TStep_Editor::CAN_Send_Frames:
    case TStep_Editor::J1939_Rec_Frames:
    case TStep_Editor::J1939_Send_Frames:
    case TStep_Editor::NMEA_Rec_Frames:
    case TStep_Editor::NMEA_Send_Frames:
    case TStep_Editor::PDO_CANopen:
    case TStep_Editor::SDO_Client_CANopen:
    case TStep_Editor::SDO_Server_CANopen:
    case TStep_Editor::CANopen_EDS:
    case TStep_Editor::DMX_Default:
    case TStep_Editor::SNMP_Trap:
    case TStep_Editor::SNMP_MIB:
    case TStep_Editor::KNX_Access:
        // These editors, and the two below, leave the switch and get the not-available message
        // after it.
        break;
    case TStep_Editor::MQTT_Set_Topic:
        FMQTT_Set_Topic->exec();
        return;
    case TStep_Editor::PROFINET_XML:
    case TStep_Editor::PROFIBUS_GSD:
        break;
    case TStep_Editor::Update_Device:
        Update_Device();
        return;
    }
    m_platform.messages.Error(T(Txt_Step_Not_Available).arg(Step_Caption(step), m_variant.Code()));
}

void TFQuilloneFirmWare::Apply_Timer_Rule() {
    // The check runs only while both options are on. start() is called only when the timer is
    // inactive, because calling it on a running timer would restart its interval.
    if (m_program.Enable_Internet && m_program.Enable_Update) {
        if (!Timer_Update->isActive()) Timer_Update->start();
    } else {
        Timer_Update->stop();
    }
}

// The check runs while the window goes on working: its answer arrives in Version_Checked.
void TFQuilloneFirmWare::Timer_UpdateTimer() {
    // The timer stops at each tick and only Apply_Timer_Rule starts it again, so checks never
    // overlap. Without HTTP it stays stopped until the options are accepted again.
    Timer_Update->stop();
    if (m_versionCheck || !m_platform.http) return; // one check at a time; none without HTTP
    m_versionCheck = std::make_unique<TOperation>();
    // The connection is queued, so even a Finished signal sent inside Get arrives after Get has
    // returned and m_versionCheck is set.
    connect(m_versionCheck.get(), &TOperation::Finished, this, &TFQuilloneFirmWare::Version_Checked,
            Qt::QueuedConnection);
    m_platform.http->Get(Version_Service_Url(Version_Service), *m_versionCheck);
}

void TFQuilloneFirmWare::Version_Checked() {
    // Moving the check out clears m_versionCheck, so the next tick may start a new one; the
    // operation is freed when this slot ends.
    const std::unique_ptr<TOperation> check = std::move(m_versionCheck);
    if (!check) return;
    if (Version_Of(*check) == TVersion_Answer::Newer) {
        LL_Update->setText(
            QStringLiteral("<a href=\"%1\">%2</a>").arg(Download_Page_Url(), T(19).toHtmlEscaped()));
        LL_Update->adjustSize();
        LL_Update->show();
    } else {
        LL_Update->hide();
    }
    // After the first answer, checks repeat every 7200000 ms, which is two hours.
    Timer_Update->setInterval(7200000);
    Apply_Timer_Rule(); // the options may have switched the check off meanwhile
}

} // namespace quillon
