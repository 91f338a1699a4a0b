#include "update/ui/UBoot.h"

#include "lang/core/Text_Table.h"
#include "shell/core/Program.h"
#include "shell/core/Shared_Texts.h"
#include "shell/core/Text_Helpers.h"
#include "shell/ui/Style.h"
#include "shell/ui/TIPv4_Boxes.h"
#include "update/core/Reachability.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace quillon {

namespace {

QWidget* Make_Panel(QWidget* parent, const char* name, int height) {
    auto* p = new QWidget(parent);
    p->setObjectName(QString::fromLatin1(name));
    p->setFixedSize(TFBoot::Client_Width, height);
    return p;
}

// Texts of the components that keep theirs in every mode: component name, property, index.
enum class TProp { Text, Hint };
struct TText_Row {
    const char* component;
    TProp prop;
    int index;
};
const TText_Row Text_Rows[] = {
    {"L_IP_Address", TProp::Text, 1006},
    {"L_List_Device", TProp::Text, 1009},
    {"Btn_Search", TProp::Text, 1010},
    {"CB_Find_All_TLV", TProp::Text, 1013},
    {"L_Update_Option", TProp::Text, 1014},
    {"CB_Update_Option_Read_Back", TProp::Text, 1018},
    {"Btn_Cancel", TProp::Text, 1019},
    {"Btn_Update", TProp::Text, 1020},
    {"E_IP1", TProp::Hint, 1021},
    {"E_IP2", TProp::Hint, 1022},
    {"E_IP3", TProp::Hint, 1023},
    {"E_IP4", TProp::Hint, 1024},
    {"L_COM_Port", TProp::Text, 1007},
    {"Btn_COM_List", TProp::Hint, 1008},
    {"CB_COM_Port", TProp::Hint, 1025},
    {"Btn_Search", TProp::Hint, 1029},
    {"ACG_List_Devices", TProp::Hint, 1030},
    {"CB_Find_All_TLV", TProp::Hint, 1031},
    {"CB_Update_Options", TProp::Hint, 1032},
    {"CB_Update_Option_Read_Back", TProp::Hint, 1033},
    {"Btn_Cancel", TProp::Hint, 1034},
    {"Btn_Update", TProp::Hint, 1035},
};

// Column headers of the device list.
enum : int { Col_IP_Address = 0, Col_MAC_Address = 1 };

} // namespace

TFBoot::TFBoot(TProgram& program, TPlatform& platform, QWidget* parent) : TDialog(program, platform, parent) {
    setObjectName(QStringLiteral("FBoot"));

    auto* body = new QVBoxLayout(P_Body);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);

    P_IP_Address = Make_Panel(P_Body, "P_IP_Address", IP_Address_Height);
    L_IP_Address = style::Make_Label(P_IP_Address, QStringLiteral("L_IP_Address"), style::Base_Font());
    L_IP_Address->setGeometry(12, 4, 420, 16);
    IP_Boxes = new TIPv4_Boxes(QStringLiteral("E_IP"), P_IP_Address);
    IP_Boxes->setGeometry(12, 21, 220, 22);
    E_IP1 = IP_Boxes->Box(0);
    E_IP2 = IP_Boxes->Box(1);
    E_IP3 = IP_Boxes->Box(2);
    E_IP4 = IP_Boxes->Box(3);
    for (TByte_Box* e : {E_IP1, E_IP2, E_IP3, E_IP4}) {
        e->setFixedWidth(Byte_Box_Width);
        e->setText(QStringLiteral("0"));
    }

    P_Serial = Make_Panel(P_Body, "P_Serial", Serial_Height);
    L_COM_Port = style::Make_Label(P_Serial, QStringLiteral("L_COM_Port"), style::Base_Font());
    L_COM_Port->setGeometry(12, 4, 420, 16);
    CB_COM_Port = new QComboBox(P_Serial);
    CB_COM_Port->setObjectName(QStringLiteral("CB_COM_Port"));
    CB_COM_Port->setGeometry(12, 22, 220, 22);
    Btn_COM_List = style::Make_Button(P_Serial, QStringLiteral("Btn_COM_List"), 28, 24);
    Btn_COM_List->move(240, 21);
    Btn_COM_List->setText(QStringLiteral("\u21bb"));
    connect(Btn_COM_List, &QPushButton::clicked, this, &TFBoot::update_ComPort);

    P_Eth_Search = Make_Panel(P_Body, "P_Eth_Search", Eth_Search_Height);
    L_List_Device = style::Make_Label(P_Eth_Search, QStringLiteral("L_List_Device"), style::Base_Font());
    L_List_Device->setGeometry(12, 4, 300, 16);
    Btn_Search = style::Make_Button(P_Eth_Search, QStringLiteral("Btn_Search"), 90, 24);
    Btn_Search->move(347, 2);
    ACG_List_Devices = new QTableWidget(0, 2, P_Eth_Search);
    ACG_List_Devices->setObjectName(QStringLiteral("ACG_List_Devices"));
    ACG_List_Devices->setGeometry(12, 30, 425, 124);
    ACG_List_Devices->horizontalHeader()->setStretchLastSection(true);
    CB_Find_All_TLV = new QCheckBox(P_Eth_Search);
    CB_Find_All_TLV->setObjectName(QStringLiteral("CB_Find_All_TLV"));
    CB_Find_All_TLV->setGeometry(12, 160, 420, 18);

    P_Options = Make_Panel(P_Body, "P_Options", Options_Height);
    L_Update_Option = style::Make_Label(P_Options, QStringLiteral("L_Update_Option"), style::Base_Font());
    L_Update_Option->setGeometry(12, 4, 420, 16);
    CB_Update_Options = new QComboBox(P_Options);
    CB_Update_Options->setObjectName(QStringLiteral("CB_Update_Options"));
    CB_Update_Options->setGeometry(12, 22, 260, 22);
    CB_Update_Option_Read_Back = new QCheckBox(P_Options);
    CB_Update_Option_Read_Back->setObjectName(QStringLiteral("CB_Update_Option_Read_Back"));
    CB_Update_Option_Read_Back->setGeometry(12, 48, 420, 18);
    CB_Update_Option_Read_Back->setChecked(true);

    // Shown while the firmware file is missing: where it belongs, and that only the
    // configuration can be sent meanwhile.
    P_Firmware_Missing = Make_Panel(P_Body, "P_Firmware_Missing", Firmware_Missing_Height);
    L_Firmware_Missing = style::Make_Label(P_Firmware_Missing, QStringLiteral("L_Firmware_Missing"),
                                           style::Base_Font(), QColor(160, 0, 0));
    L_Firmware_Missing->setGeometry(12, 2, TFBoot::Client_Width - 24, Firmware_Missing_Height - 4);
    L_Firmware_Missing->setWordWrap(true);
    L_Firmware_Missing->setTextInteractionFlags(Qt::TextSelectableByMouse);
    P_Firmware_Missing->hide();

    P_Progress = Make_Panel(P_Body, "P_Progress", Progress_Height);
    L_Progress = style::Make_Label(P_Progress, QStringLiteral("L_Progress"), style::Bold_Font());
    L_Progress->setWordWrap(true);
    L_Progress->setTextInteractionFlags(Qt::TextSelectableByMouse);
    PB_Update = new QProgressBar(P_Progress);
    PB_Update->setObjectName(QStringLiteral("PB_Update"));
    PB_Update->setRange(0, 100);
    M_Log = new QPlainTextEdit(P_Progress);
    M_Log->setObjectName(QStringLiteral("M_Log"));
    M_Log->setReadOnly(true);
    M_Log->setLineWrapMode(QPlainTextEdit::NoWrap);
    P_Progress->hide();
    Place_Progress();
    connect(&m_monitor, &TStart_Monitor::Output, this, &TFBoot::Take_Output);

    for (QWidget* p : {P_IP_Address, P_Serial, P_Eth_Search, P_Options, P_Firmware_Missing, P_Progress})
        body->addWidget(p);
    body->addStretch(1);
    connect(CB_Update_Options, &QComboBox::currentIndexChanged, this, &TFBoot::Set_Update_Caption);

    Btn_OK->hide();
    Btn_Update = Add_Panel_Button(QStringLiteral("Btn_Update"));
    // At least its designed width; a longer caption ("Execute Update Firmware + Configuration")
    // widens it, and the window with it, rather than being cut.
    Btn_Update->setMinimumWidth(Update_Button_Width);
    Btn_Update->setMaximumWidth(QWIDGETSIZE_MAX);
    Btn_Update->setDefault(true); // Enter runs the update; OK is not used here
    connect(Btn_Update, &QPushButton::clicked, this, &TFBoot::Btn_UpdateClick);

    Set_Lang();
}

TFBoot::~TFBoot() {
    // A dialog that goes while the update runs stops it and waits for the worker's end.
    if (m_operation) {
        m_operation->Cancel();
        m_monitor.Cancel();
        m_operation.reset();
    }
}

void TFBoot::Set_Lang() {
    const bool serial = Form_Type == 0;
    setWindowTitle(T(serial ? 1000 : 1002));
    L_SW_Desc->setText(T(serial ? 1001 : 1003));
    for (const TText_Row& r : Text_Rows) {
        QWidget* w = findChild<QWidget*>(QString::fromLatin1(r.component));
        if (!w) continue;
        if (r.prop == TProp::Hint) {
            w->setToolTip(T(r.index));
        } else if (auto* l = qobject_cast<QLabel*>(w)) {
            l->setText(T(r.index));
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            b->setText(T(r.index));
        }
    }
    ACG_List_Devices->setHorizontalHeaderLabels({T(1011), T(1012)});
    CB_Update_Options->clear();
    for (const int index : Update_Option_Texts) CB_Update_Options->addItem(T(index));
    CB_Update_Options->setCurrentIndex(0);
    Set_Update_Caption();
}

void TFBoot::Chain_Tab_Order(const QList<QWidget*>& panels) {
    QList<QWidget*> chain;
    for (QWidget* panel : panels) {
        // The button panel in its visual order, the others in the order of their components.
        const QList<QWidget*> members =
            panel == P_Button ? QList<QWidget*>{Btn_Update, Btn_Cancel} : panel->findChildren<QWidget*>();
        for (QWidget* w : members) // a list's drop-down is a window of its own: not in the chain
            if ((w->focusPolicy() & Qt::TabFocus) && w->window() == this) chain.append(w);
    }
    for (qsizetype i = 1; i < chain.size(); ++i) setTabOrder(chain[i - 1], chain[i]);
}

void TFBoot::showEvent(QShowEvent* event) {
    FormShow();
    TDialog::showEvent(event);
}

void TFBoot::FormShow() {
    Set_Lang();
    L_SW_Code->setText(SW_Code);
    for (QWidget* p : {P_IP_Address, P_Eth_Search, P_Options, P_Serial}) p->hide();
    auto* body = static_cast<QVBoxLayout*>(P_Body->layout());
    const bool serial = Form_Type == 0;
    // The visible panels stack from the top in the order of the mode.
    const QList<QWidget*> order = serial ? QList<QWidget*>{P_Serial, P_Options, P_IP_Address, P_Eth_Search}
                                         : QList<QWidget*>{P_IP_Address, P_Eth_Search, P_Options, P_Serial};
    for (QWidget* p : order) body->removeWidget(p);
    for (int i = 0; i < order.size(); ++i) body->insertWidget(i, order[i]);
    QWidget* first = serial ? P_Serial : P_IP_Address;
    first->show();
    P_Options->show();
    const bool firmwareMissing = !Firmware_Present();
    P_Firmware_Missing->setVisible(firmwareMissing);
    if (firmwareMissing)
        L_Firmware_Missing->setText(T(Txt_Firmware_Missing).arg(QDir::toNativeSeparators(Firmware_Path())));
    P_Progress->hide();
    M_Log->clear();
    Fit_Height();
    Chain_Tab_Order({P_Title, order[0], order[1], order[2], P_Button, order[3]});
    Btn_Update->setEnabled(!serial); // the serial update has no action in this variant

    if (!serial) {
        QString p1, p2, p3, p4;
        if (!m_program.Device_IP_Address.isEmpty() &&
            Split_IP_Address(m_program.Device_IP_Address, p1, p2, p3, p4))
            IP_Boxes->Set_Parts(p1, p2, p3, p4);
    }
    // Without the firmware file only the configuration can go: that is preselected.
    Enable_Firmware_Options(!firmwareMissing);
    const int option = qBound(0, m_program.Update_Option, 2);
    CB_Update_Options->setCurrentIndex(firmwareMissing ? int(Option_Configuration) : option);
    Set_Update_Caption();
    CB_Update_Option_Read_Back->setChecked(m_program.Update_Read_Back);
    if (serial) {
        update_ComPort();
        CB_COM_Port->setFocus();
    } else {
        E_IP1->setFocus();
    }
}

void TFBoot::Place_Progress() {
    // The step or the outcome above the bar, on as many lines as it takes.
    const int width = Client_Width - 24;
    const int label = std::max(18, L_Progress->heightForWidth(width));
    L_Progress->setGeometry(12, 2, width, label);
    PB_Update->setGeometry(12, label + 4, width, 16);
    M_Log->setGeometry(12, label + 26, width, Progress_Height - 50);
    P_Progress->setFixedSize(Client_Width, Progress_Height + label - 18);
}

void TFBoot::Fit_Height() {
    Place_Progress();
    int height = Title_Height + Button_Panel_Height;
    for (QWidget* p : {P_IP_Address, P_Serial, P_Eth_Search, P_Options, P_Firmware_Missing, P_Progress})
        if (!p->isHidden()) height += p->height();
    // The button panel is never cut: a long caption of the update button widens the window.
    Set_Client_Size(std::max(Client_Width, P_Button->minimumSizeHint().width()), height);
}

void TFBoot::Enable_Firmware_Options(bool enabled) {
    // Without the firmware file the options that send it cannot be chosen; their hint says why.
    auto* model = qobject_cast<QStandardItemModel*>(CB_Update_Options->model());
    if (!model) return;
    for (const int option : {int(Option_Firmware_And_Configuration), int(Option_Firmware)}) {
        QStandardItem* item = model->item(option);
        if (!item) continue;
        item->setEnabled(enabled);
        item->setToolTip(enabled ? QString() : L_Firmware_Missing->text());
    }
}

QString TFBoot::Firmware_Path() const {
    return m_program.Dir_Master + QLatin1Char('/') + Firmware_File_Name();
}

bool TFBoot::Firmware_Present() const {
    return QFileInfo(Firmware_Path()).isFile();
}

void TFBoot::Set_Update_Caption() {
    // The button names what it will send.
    const int option = CB_Update_Options->currentIndex();
    if (option < 0 || option >= int(std::size(Update_Option_Texts))) {
        Btn_Update->setText(T(1020));
        return;
    }
    Btn_Update->setText(T(Txt_Execute_Update).arg(T(Update_Option_Texts[option])));
    if (isVisible()) Fit_Height(); // a longer caption (another language) may need a wider window
}

void TFBoot::update_ComPort() {
    CB_COM_Port->clear();
    for (const QString& port : Get_COM_Ports()) CB_COM_Port->addItem(port);
    if (CB_COM_Port->count() > 0) CB_COM_Port->setCurrentIndex(0);
}

QString TFBoot::Address_Text() const {
    return IP_Boxes->Text();
}

void TFBoot::Set_Inputs_Enabled(bool enabled) {
    // What the running update was started with stays as it is until the update has ended.
    for (QWidget* w : {P_IP_Address, P_Options}) w->setEnabled(enabled);
    Btn_Update->setEnabled(enabled);
    if (enabled) Btn_Cancel->setEnabled(true);
}

void TFBoot::Show_Progress_Text(const QString& text) {
    // Once the user has cancelled, the label keeps saying so until the end.
    if (!m_stopping) L_Progress->setText(text);
}

void TFBoot::Btn_UpdateClick() {
    if (Form_Type != 1 || m_running || !m_platform.echo || !m_platform.starter) return;
    m_request = {};
    m_request.ipAddress = Address_Text();
    m_request.option = CB_Update_Options->currentIndex();
    m_request.readBack = CB_Update_Option_Read_Back->isChecked();
    m_request.dirMaster = m_program.Dir_Master;
    m_request.dirProject = m_program.Dir_Project;
    // What happens is shown in the dialog; Cancel stays available and stops it.
    M_Log->clear();
    m_partialLine.clear();
    PB_Update->setValue(0);
    L_Progress->setText(T(Txt_Checking).arg(m_request.ipAddress));
    P_Progress->show();
    Fit_Height();
    m_monitor.Reset();
    m_running = true;
    m_stopping = false;
    Set_Inputs_Enabled(false);

    // The worker has copies of what it needs: the window's state is touched only here.
    m_operation = std::make_unique<TOperation>();
    connect(m_operation.get(), &TOperation::Finished, this, &TFBoot::Operation_Finished);
    connect(m_operation.get(), &TOperation::Cancel_Asked, &m_monitor, &TStart_Monitor::Cancel);
    connect(m_operation.get(), &TOperation::Text_Changed, this, &TFBoot::Show_Progress_Text);
    m_operation->Run_In_Worker([this, program = m_program, request = m_request, echo = m_platform.echo,
                                starter = m_platform.starter](TOperation& operation) mutable {
        TUpdate_Step_Hooks hooks;
        hooks.monitor = &m_monitor;
        // Until the updater names its first step, the label says that it works.
        hooks.updaterStarting = [&operation] { operation.Set_Text(T(Txt_Wait_Updater)); };
        m_workerOutcome = Execute_Update(program, request, *echo, *starter, hooks);
        return m_workerOutcome.Ok();
    });
}

void TFBoot::Operation_Finished() {
    m_outcome = m_workerOutcome;
    m_running = false;
    m_stopping = false;
    if (m_outcome.checked) Remember_Update_Request(m_program, m_request);
    if (!m_partialLine.isEmpty()) Take_Line(QString::fromLocal8Bit(m_partialLine));
    m_partialLine.clear();
    ping_res = m_outcome.ping_res;
    Set_Inputs_Enabled(true);
    if (m_outcome.kind == TUpdate_Outcome::TKind::Check_Cancelled) {
        P_Progress->hide(); // nothing was started
        Fit_Height();
        Q_EMIT Update_Ended();
        return;
    }
    L_Progress->setText(m_outcome.Message());
    Fit_Height(); // the outcome may take more than one line
    if (m_outcome.kind != TUpdate_Outcome::TKind::Updater_Cancelled && !m_outcome.Ok() &&
        M_Log->document()->isEmpty()) {
        P_Progress->hide(); // the check failed: the message says it all
        Fit_Height();
    }
    if (m_outcome.Ok()) PB_Update->setValue(100);
    Show_Outcome();
    Q_EMIT Update_Ended();
}

void TFBoot::reject() {
    // While the check or the updater runs, leaving means cancelling it.
    if (m_running) {
        if (m_stopping) return;
        // The updater ends its current operation first, which can take a few seconds: say so
        // at once, and take no second press.
        m_stopping = true;
        Btn_Cancel->setEnabled(false);
        L_Progress->setText(T(Txt_Update_Stopping));
        M_Log->appendPlainText(T(Txt_Update_Stopping));
        Fit_Height();
        m_operation->Cancel();
        return;
    }
    TDialog::reject();
}

void TFBoot::Take_Output(const QByteArray& bytes) {
    m_partialLine += bytes;
    qsizetype end;
    while ((end = m_partialLine.indexOf('\n')) >= 0) {
        QString line = QString::fromLocal8Bit(m_partialLine.left(end));
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        Take_Line(line);
        m_partialLine.remove(0, end + 1);
    }
}

void TFBoot::Take_Line(const QString& line) {
    if (line.trimmed().isEmpty()) return;
    // "progress N%" moves the bar; "operation i/n: ..." names the step; all goes to the log.
    static const QRegularExpression progress(QStringLiteral("^progress (\\d+)%$"));
    if (const QRegularExpressionMatch m = progress.match(line.trimmed()); m.hasMatch()) {
        PB_Update->setValue(m.captured(1).toInt());
        return;
    }
    if (line.startsWith(QLatin1String("operation "))) Show_Progress_Text(line);
    M_Log->appendPlainText(line);
}

void TFBoot::Show_Outcome() {
    using Kind = TUpdate_Outcome::TKind;
    switch (m_outcome.kind) {
    case Kind::Check_Cancelled:
        break;
    case Kind::Updater_Cancelled:
    case Kind::Device_Not_Found:
    case Kind::Busy:
    case Kind::Still_Running:
        m_platform.messages.Warning(m_outcome.Message());
        break;
    case Kind::Succeeded:
        m_platform.messages.Information(m_outcome.Message());
        break;
    default:
        m_platform.messages.Error(m_outcome.Message());
        break;
    }
}

} // namespace quillon
