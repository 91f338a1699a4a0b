/*
 * Edits the list of OPC UA servers and the read and write variable lists of each, saved to
 * File_OPC_UA_Client. exec loads the file through FormShow, runs the window, then drops the
 * records. OPC_UA_Server_List holds the records, and m_shown is the index whose variables fill the
 * two grids. Save_Variables writes the grids back into that record before any action that changes
 * the selection or the list, and when the focus leaves a grid. Servers are edited in the add
 * dialog, and the scan dialog adds ticked variables. OK validates, confirms position warnings,
 * serializes and writes atomically. Changed compares Current_List with the snapshot m_loaded.
 */
#include "opcua/ui/UOPC_UA_Client_Access.h"

#include "lang/core/Text_Table.h"
#include "opcua/core/OPC_UA_Scan.h"
#include "opcua/ui/UOPC_UA_Add_Server.h"
#include "opcua/ui/UOPC_UA_Scan_Server.h"
#include "shell/core/Atomic_File.h"
#include "shell/core/Program.h"
#include "shell/core/Shared_Texts.h"
#include "shell/ui/Style.h"
#include "shell/ui/TGridView.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace quillon {

namespace {
// The server button texts and hints are read by index in the same order as the button lists in
// Set_Lang, so both orders must stay in step.
enum : int {
    Txt_Caption = 1200,
    Txt_Description = 1201,
    Txt_Server_Title = 1202,
    Txt_First_Server_Button = 1203, // Add, Modify, Delete, Scan; hints from 1207
    Txt_Var_Title = 1232,
    Txt_First_Button = 1233, // OK, Cancel, Delete, Insert, Copy, Paste; hints from 1239
    Txt_Delete_Server = 1289,
    Txt_Select_Server_First = 1290,
    Txt_Append_Read = 1291,
    Txt_Append_Write = 1292,
    Txt_Delete_Question = 1293,
    Txt_Auto_Position = 1294,
    Txt_Scan_Read = 1511,
    Txt_Scan_Write = 1524,
    Txt_Scan_Left_Out = 3583,
};
// Indexed by page: 0 is read, 1 is write. Set_Lang sets these captions whatever the language.
const char* const Page_Captions[] = {"Variables in Read", "Variables in Write"};
} // namespace

TFOPC_UA_Client_Access::TFOPC_UA_Client_Access(TProgram& program, TPlatform& platform, QWidget* parent)
    : TTable_Editor(program, platform, parent) {
    setObjectName(QStringLiteral("FOPC_UA_Client_Access"));
    resize(Client_Width, Client_Height);
    setMinimumSize(720, 480);

    // Servers above, variables below, with a splitter between.
    auto* body = static_cast<QVBoxLayout*>(P_Body->layout());
    // The page control from TTable_Editor leaves the body layout and moves into the lower pane of
    // the splitter.
    body->removeWidget(Page_Control);
    Splitter = new QSplitter(Qt::Vertical, P_Body);
    Splitter->setObjectName(QStringLiteral("Splitter"));
    body->addWidget(Splitter);

    P_Server = new QWidget(Splitter);
    P_Server->setObjectName(QStringLiteral("P_Server"));
    auto* server = new QVBoxLayout(P_Server);
    server->setContentsMargins(0, 0, 0, 4);
    L_Server_Title = style::Make_Label(P_Server, QStringLiteral("L_Server_Title"), style::Bold_Font());
    server->addWidget(L_Server_Title);
    auto* serverRow = new QHBoxLayout;
    ACG_OPC_UA_Server = new TGridView(program, P_Server);
    ACG_OPC_UA_Server->setObjectName(QStringLiteral("ACG_OPC_UA_Server"));
    ACG_OPC_UA_Server->setSelectionBehavior(QAbstractItemView::SelectRows);
    ACG_OPC_UA_Server->setEditTriggers(QAbstractItemView::NoEditTriggers);
    serverRow->addWidget(ACG_OPC_UA_Server, 1);
    auto* serverButtons = new QVBoxLayout;
    for (auto [button, name] :
         {std::pair{&Btn_Add_Server, "Btn_Add_Server"}, std::pair{&Btn_Modify_Server, "Btn_Modify_Server"},
          std::pair{&Btn_Delete_Server, "Btn_Delete_Server"},
          std::pair{&Btn_Scan_Server, "Btn_Scan_Server"}}) {
        *button = style::Make_Button(P_Server, QString::fromLatin1(name), Button_Width, Button_Height);
        (*button)->setAutoDefault(false);
        serverButtons->addWidget(*button);
    }
    serverButtons->addStretch(1);
    serverRow->addLayout(serverButtons);
    server->addLayout(serverRow, 1);

    auto* variables = new QWidget(Splitter);
    auto* varLayout = new QVBoxLayout(variables);
    varLayout->setContentsMargins(0, 4, 0, 0);
    L_Var_Title = style::Make_Label(variables, QStringLiteral("L_Var_Title"), style::Bold_Font());
    varLayout->addWidget(L_Var_Title);
    Page_Control->setParent(variables);
    Page_Control->setObjectName(QStringLiteral("PC_OPC_UA_Vars"));
    varLayout->addWidget(Page_Control, 1);
    // Extra height is split 1 to 3 between the server pane and the variable pane.
    Splitter->setStretchFactor(0, 1);
    Splitter->setStretchFactor(1, 3);

    // Both pages get Grid_Rows rows. Add_Page returns the tab index of each page, which is then
    // used to reach its widget and view.
    const int read =
        Add_Page(QStringLiteral("TS_OPC_UA_Var_Read"), QStringLiteral("ACG_OPC_UA_Var_R"),
                 opcua::Variable_Grid_Columns(true), opcua::Var_Display_Name, opcua::Grid_Rows, true);
    const int write =
        Add_Page(QStringLiteral("TS_OPC_UA_Var_Write"), QStringLiteral("ACG_OPC_UA_Var_W"),
                 opcua::Variable_Grid_Columns(false), opcua::Var_Display_Name, opcua::Grid_Rows, true);
    TS_OPC_UA_Var_Read = Page_Control->widget(read);
    TS_OPC_UA_Var_Write = Page_Control->widget(write);
    ACG_OPC_UA_Var_R = &View(read);
    ACG_OPC_UA_Var_W = &View(write);

    Btn_AutoPosition =
        style::Make_Button(P_Button, QStringLiteral("Btn_AutoPosition"), Button_Width, Button_Height);
    Btn_AutoPosition->setAutoDefault(false);
    Btn_AutoPosition->setText(QStringLiteral("Auto Pos"));
    // Auto Pos sits right after Paste. Its text is fixed and is not set again in Set_Lang.
    m_buttonLayout->insertWidget(m_buttonLayout->indexOf(Btn_PasteRow) + 1, Btn_AutoPosition);

    FOPC_UA_Add_Server = new TFOPC_UA_Add_Server(program, platform, this);
    FOPC_UA_Scan_Server = new TFOPC_UA_Scan_Server(program, platform, this);

    connect(Btn_Add_Server, &QPushButton::clicked, this, &TFOPC_UA_Client_Access::Add_Server);
    connect(Btn_Modify_Server, &QPushButton::clicked, this, &TFOPC_UA_Client_Access::Modify_Server);
    connect(Btn_Delete_Server, &QPushButton::clicked, this, &TFOPC_UA_Client_Access::Delete_Server);
    connect(Btn_Scan_Server, &QPushButton::clicked, this, &TFOPC_UA_Client_Access::Scan_Server);
    connect(Btn_AutoPosition, &QPushButton::clicked, this, &TFOPC_UA_Client_Access::Btn_AutoPositionClick);
    // Grid row 0 is the header, and row r shows server r − 1. A double click on a row past the
    // last server opens the add dialog; other rows open Modify_Server.
    ACG_OPC_UA_Server->On_Double_Click = [this](int row, int) {
        if (row - 1 < OPC_UA_Server_List.size())
            Modify_Server();
        else
            Add_Server();
        return true;
    };
    // A variable grid that loses the focus (to anything but its own cell editor) is stored.
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        for (TGridView* grid : {ACG_OPC_UA_Var_R, ACG_OPC_UA_Var_W})
            if (old && (old == grid || grid->isAncestorOf(old)) &&
                !(now && (now == grid || grid->isAncestorOf(now))))
                Save_Variables();
    });
    Show_OPC_UA_Server_List();
    Set_Lang();
}

TFOPC_UA_Client_Access::~TFOPC_UA_Client_Access() {
    // Focus moves while the child widgets are torn down: this window no longer listens then.
    disconnect(m_focusWatch);
}

void TFOPC_UA_Client_Access::Set_Lang() {
    setWindowTitle(T(Txt_Caption));
    L_SW_Desc->setText(T(Txt_Description));
    L_Server_Title->setText(T(Txt_Server_Title));
    L_Var_Title->setText(T(Txt_Var_Title));
    const QList<QPushButton*> serverButtons{Btn_Add_Server, Btn_Modify_Server, Btn_Delete_Server,
                                            Btn_Scan_Server};
    for (int i = 0; i < serverButtons.size(); ++i) {
        serverButtons[i]->setText(T(Txt_First_Server_Button + i));
        serverButtons[i]->setToolTip(T(Txt_First_Server_Button + 4 + i));
    }
    const QList<QPushButton*> buttons{Btn_OK, Btn_Cancel, Btn_DelRow, Btn_InsRow, Btn_CopyRow, Btn_PasteRow};
    for (int i = 0; i < buttons.size(); ++i) {
        buttons[i]->setText(T(Txt_First_Button + i));
        buttons[i]->setToolTip(T(Txt_First_Button + 6 + i));
    }
    // The page captions are fixed texts of the window, not entries of the text table.
    for (int p = 0; p < 2; ++p) Page_Control->setTabText(p, QString::fromLatin1(Page_Captions[p]));
    Grid(Page_Read).Retranslate();
    Grid(Page_Write).Retranslate();
    if (m_serverGrid) m_serverGrid->Retranslate();
    FOPC_UA_Add_Server->Set_Lang();
    FOPC_UA_Scan_Server->Set_Lang();
}

QString TFOPC_UA_Client_Access::Delete_Question(int row) const {
    // Appends the row number directly to the question text.
    return T(Txt_Delete_Question) + QString::number(row);
}

int TFOPC_UA_Client_Access::Selected_Server() const {
    const int row = ACG_OPC_UA_Server->Current_Row();
    // Returns -1 for the header row and for rows past the list, such as the blank row shown for an
    // empty list.
    return row >= 1 && row <= OPC_UA_Server_List.size() ? row - 1 : -1;
}

void TFOPC_UA_Client_Access::Select_Server(int index) {
    ACG_OPC_UA_Server->Set_Current(index + 1, 1);
}

void TFOPC_UA_Client_Access::Show_OPC_UA_Server_List() {
    const int selected = ACG_OPC_UA_Server->Current_Row();
    // One row per server plus the header, with at least one data row. Zero servers give 2 rows,
    // three servers give 4.
    auto* grid =
        new TGrid(opcua::Server_Grid_Columns(), std::max<int>(1, int(OPC_UA_Server_List.size())) + 1, this);
    QList<QStringList> rows;
    for (const TOPC_UA_Server& s : OPC_UA_Server_List) rows.append(opcua::Server_Row(s));
    grid->Load_Rows(rows);
    QItemSelectionModel* oldSelection = ACG_OPC_UA_Server->selectionModel();
    ACG_OPC_UA_Server->Set_Grid(grid);
    // Set_Grid gives the view a new selection model. The old model and the old grid are deleted
    // only after the switch.
    delete oldSelection;
    delete m_serverGrid;
    m_serverGrid = grid;
    // The selected row stays as it was, within the list.
    ACG_OPC_UA_Server->Set_Current(std::clamp(selected, 1, grid->RowCount() - 1), 1);
    // The connection is made again on each new selection model. Save_Variables writes into
    // m_shown, the server being left, before the grids load the newly selected one.
    connect(ACG_OPC_UA_Server->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        Save_Variables();
        Show_OPC_UA_Var_List();
    });
}

void TFOPC_UA_Client_Access::Show_OPC_UA_Var_List() {
    // m_shown changes only here and in the reset paths. Everything after this reads from the newly
    // selected server.
    m_shown = Selected_Server();
    for (const int page : {int(Page_Read), int(Page_Write)}) {
        const bool read = page == Page_Read;
        QList<QStringList> rows;
        if (m_shown >= 0)
            for (const TOPC_UA_Variable& v :
                 read ? OPC_UA_Server_List[m_shown].Var_List_R : OPC_UA_Server_List[m_shown].Var_List_W)
                rows.append(opcua::Variable_Row(v, read));
        // Empty rows are enabled, so that a row the user starts to fill is used unless unticked.
        while (rows.size() < opcua::Grid_Rows) rows.append(QStringList{QStringLiteral("Y")});
        Grid(page).Load_Rows(rows);
    }
}

void TFOPC_UA_Client_Access::Save_Variables() {
    // Does nothing while no server is shown or when m_shown is outside the list.
    if (m_shown < 0 || m_shown >= OPC_UA_Server_List.size()) return;
    TOPC_UA_Server& s = OPC_UA_Server_List[m_shown];
    // Only the rows that Used_Row_Cells returns for the display-name column become variables.
    s.Var_List_R = opcua::Variables_From_Rows(Grid(Page_Read).Used_Row_Cells(opcua::Var_Display_Name), true);
    s.Var_List_W =
        opcua::Variables_From_Rows(Grid(Page_Write).Used_Row_Cells(opcua::Var_Display_Name), false);
}

bool TFOPC_UA_Client_Access::FormShow() {
    TOPC_UA_Server_List servers;
    // A load failure shows its detail, and exec then returns Rejected without showing the window.
    if (const auto failure = opcua::Load_Config(m_program.Files.File_OPC_UA_Client, servers)) {
        m_platform.messages.Error(failure->Detail());
        return false;
    }
    OPC_UA_Server_List = std::move(servers);
    m_shown = -1;
    // Row 1 is set before the grid is rebuilt, so the clamp there selects the first server.
    ACG_OPC_UA_Server->Set_Current(1, 1);
    Show_OPC_UA_Server_List();
    Show_OPC_UA_Var_List();
    Page_Control->setCurrentIndex(Page_Read);
    Reset_Copy();
    // The snapshot is taken once the grids show the loaded data, so Changed starts out false.
    Remember_Loaded();
    return true;
}

int TFOPC_UA_Client_Access::exec() {
    if (!FormShow()) return Rejected;
    const int result = TTable_Editor::exec();
    // The records are dropped whether the window was accepted or not.
    Release_Records();
    return result;
}

void TFOPC_UA_Client_Access::Release_Records() {
    OPC_UA_Server_List.clear();
    m_loaded.clear();
    m_shown = -1;
}

TOPC_UA_Server_List TFOPC_UA_Client_Access::Current_List() const {
    // Works on a copy with the grids folded into the shown server, so Changed can compare unsaved
    // grid edits without touching the stored list.
    TOPC_UA_Server_List servers = OPC_UA_Server_List;
    if (m_shown >= 0 && m_shown < servers.size()) {
        servers[m_shown].Var_List_R =
            opcua::Variables_From_Rows(Grid(Page_Read).Used_Row_Cells(opcua::Var_Display_Name), true);
        servers[m_shown].Var_List_W =
            opcua::Variables_From_Rows(Grid(Page_Write).Used_Row_Cells(opcua::Var_Display_Name), false);
    }
    return servers;
}

void TFOPC_UA_Client_Access::Remember_Loaded() {
    TTable_Editor::Remember_Loaded();
    m_loaded = Current_List();
}

bool TFOPC_UA_Client_Access::Changed() const {
    return Current_List() != m_loaded;
}

void TFOPC_UA_Client_Access::Add_Server() {
    // The grids are stored first, because the reload at the end fills them from the records.
    Save_Variables();
    FOPC_UA_Add_Server->FormType = 1;
    if (FOPC_UA_Add_Server->exec() == QDialog::Accepted) {
        TOPC_UA_Server s;
        FOPC_UA_Add_Server->Store_Into(s);
        OPC_UA_Server_List.append(std::move(s));
    }
    Show_OPC_UA_Server_List();
    Show_OPC_UA_Var_List();
}

void TFOPC_UA_Client_Access::Modify_Server() {
    Save_Variables();
    const int index = Selected_Server();
    if (index >= 0) {
        FOPC_UA_Add_Server->FormType = 2;
        // Store_Into writes the dialog fields only, so the server's variable lists survive the
        // edit. The selection does not change, so only the server grid is rebuilt.
        FOPC_UA_Add_Server->Fill_From(OPC_UA_Server_List[index]);
        if (FOPC_UA_Add_Server->exec() == QDialog::Accepted)
            FOPC_UA_Add_Server->Store_Into(OPC_UA_Server_List[index]);
    }
    Show_OPC_UA_Server_List();
}

void TFOPC_UA_Client_Access::Delete_Server() {
    Save_Variables();
    const int index = Selected_Server();
    if (index < 0) return;
    if (m_platform.messages.Show(TMsg_Icon::Confirmation, TMsg_Buttons::YesNoCancel, T(Txt_Delete_Server)) !=
        TMsg_Answer::Yes)
        return;
    OPC_UA_Server_List.removeAt(index);
    // With m_shown at -1, the current-row handler that fires during the rebuild saves nothing.
    m_shown = -1; // the grids must not be stored into the server that takes the deleted one's row
    Show_OPC_UA_Server_List();
    Show_OPC_UA_Var_List(); // the newly selected server's variables, at once
}

void TFOPC_UA_Client_Access::Scan_Server() {
    Save_Variables();
    const int index = Selected_Server();
    if (index < 0) {
        m_platform.messages.Error(T(Txt_Select_Server_First));
        return;
    }
    // The dialog's record points at 8-bit copies of the server's texts, which live until the
    // dialog has closed; an empty text is no text.
    const TOPC_UA_Server& server = OPC_UA_Server_List[index];
    // These byte arrays must outlive the exec below, because the record holds pointers into them.
    const QByteArray address = server.ServerAddress.toUtf8(), user = server.UserName.toUtf8(),
                     password = server.Password.toUtf8(), cert = server.Certificate.toUtf8(),
                     key = server.PrivateKey.toUtf8();
    // A null pointer stands for an absent text in the search interface, so empty texts are passed
    // as null.
    auto text = [](const QByteArray& bytes) { return bytes.isEmpty() ? nullptr : bytes.constData(); };
    opcua_server_to_discover& record = FOPC_UA_Scan_Server->Server;
    record = {};
    record.server_address = text(address);
    record.user_pass_auth_flag = Str_To_Authorization(server.Authorization);
    record.username = text(user);
    record.password = text(password);
    record.cert = text(cert);
    record.priv_key = text(key);
    record.security_type = Str_To_Security_Type(server.SecurityType);
    record.security_policy = Str_To_Security_Policy(server.SecurityPolicy);
    const int result = FOPC_UA_Scan_Server->exec();
    record = {}; // the texts go with this call
    // Nothing is merged unless the dialog was accepted and the scan listed variables.
    if (result != QDialog::Accepted || FOPC_UA_Scan_Server->List_Var.empty()) return;

    // One pass per list. `write` chooses which ticked variables to take, `question` is asked when
    // the list already has entries, and `column` names the list in the left-out message.
    struct TDirection {
        QList<TOPC_UA_Variable>& list;
        bool write;
        int question;
        int column;
    };
    TOPC_UA_Server& target = OPC_UA_Server_List[index];
    QStringList leftOut;
    for (const TDirection& d : {TDirection{target.Var_List_R, false, Txt_Append_Read, Txt_Scan_Read},
                                TDirection{target.Var_List_W, true, Txt_Append_Write, Txt_Scan_Write}}) {
        const QList<TOPC_UA_Variable> ticked = FOPC_UA_Scan_Server->Ticked_Variables(d.write);
        // Nothing ticked for this list: nothing to add, and nothing to ask or to replace.
        if (ticked.isEmpty()) continue;
        bool replace = false;
        if (!d.list.isEmpty()) {
            const TMsg_Answer answer =
                m_platform.messages.Show(TMsg_Icon::Confirmation, TMsg_Buttons::YesNoCancel, T(d.question));
            // Yes appends, No replaces the list, and Cancel leaves this list as it is and moves on
            // to the next one.
            if (answer == TMsg_Answer::Cancel) continue;
            replace = answer == TMsg_Answer::No;
        }
        // The number of rows already in use before the addition, for the message; 0 when
        // replacing.
        const int used = replace ? 0 : int(d.list.size());
        // A positive result is the number of ticked variables that were left out. The message gets
        // that count, the number ticked, the list's name, the grid's row count and the rows
        // already in use.
        if (const int cut = opcua::Add_Scanned_Variables(d.list, ticked, replace); cut > 0)
            leftOut.append(T(Txt_Scan_Left_Out)
                               .arg(cut)
                               .arg(ticked.size())
                               .arg(T(d.column))
                               .arg(opcua::Grid_Rows)
                               .arg(used));
    }
    // The grids are filled again from the updated records of the still-selected server.
    Show_OPC_UA_Var_List();
    if (!leftOut.isEmpty()) m_platform.messages.Warning(leftOut.join(QLatin1Char('\n')));
}

void TFOPC_UA_Client_Access::Btn_AutoPositionClick() {
    Save_Variables();
    const int index = Selected_Server();
    // Nothing changes without a selected server and a confirmation.
    if (index < 0 || !m_platform.messages.Confirm(T(Txt_Auto_Position))) return;
    opcua::Auto_Position(OPC_UA_Server_List, index);
    Show_OPC_UA_Var_List();
}

void TFOPC_UA_Client_Access::Btn_OKClick() {
    Save_Variables();
    if (const auto failure = opcua::Controllo_Dati(OPC_UA_Server_List)) {
        // failure->group is the server's 1-based number. Selecting it fires the current-row
        // handler, which loads that server's grids before the failing cell is shown on the mapped
        // page.
        Select_Server(failure->group - 1);
        TFailure cell = *failure;
        cell.section = failure->section == opcua::Section_Read ? Page_Read : Page_Write;
        Show_Failure(cell);
        return;
    }
    // Declining a warning leaves the window open with nothing written.
    if (!Confirm_Warnings(opcua::Position_Warnings(OPC_UA_Server_List))) return;
    QByteArray bytes;
    if (const auto failure = opcua::Serialize_Config(OPC_UA_Server_List, bytes)) {
        m_platform.messages.Error(failure->Detail());
        return;
    }
    QString error;
    if (!Write_File_Atomic(m_program.Files.File_OPC_UA_Client, bytes, &error)) {
        m_platform.messages.Error(T(Txt_Cannot_Write).arg(m_program.Files.File_OPC_UA_Client, error));
        return;
    }
    // Reached only after the file has been written.
    Close_Saved();
}

} // namespace quillon
