// Screenshots of the OPC UA client access editor (servers and both pages filled), of the
// server dialog in its three layouts and of the scan dialog (waiting, filled, filtered).
#include "Shots.h"

#include "opcua/core/OPC_UA_Client_Config.h"
#include "opcua/ui/UOPC_UA_Add_Server.h"
#include "opcua/ui/UOPC_UA_Client_Access.h"
#include "opcua/ui/UOPC_UA_Scan_Server.h"
#include "shell/core/Atomic_File.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

namespace quillon::shots {
namespace {

TOPC_UA_Variable Var(const QString& name, const char* type, int position, bool numeric) {
    TOPC_UA_Variable v;
    v.Enable = true;
    v.DispalyName = name;
    v.Set_NodeType(numeric ? QStringLiteral("Numeric") : QStringLiteral("String"));
    v.Set_NodeID(numeric ? QString::number(1000 + position) : QStringLiteral("Line3.") + name);
    v.nameSpaceIndex = 2;
    v.Set_VarType(QString::fromLatin1(type));
    v.VarArray = QStringLiteral("Variable");
    v.Start = v.Len = QStringLiteral("0");
    v.Time = QStringLiteral("1000");
    v.Position = QString::number(position);
    v.OnChange = QStringLiteral("Y");
    v.OnCMD = QStringLiteral("N");
    v.OnTimer = QStringLiteral("N");
    v.Mnemonic = name.toLower();
    return v;
}

QWidget* Editor(TShot_Env& env, int page) {
    TOPC_UA_Server_List servers;
    const char* addresses[] = {"opc.tcp://press-line-3:4840", "opc.tcp://192.168.10.21:48010"};
    for (int s = 0; s < 2; ++s) {
        TOPC_UA_Server server;
        server.Enable = true;
        server.ServerAddress = QString::fromLatin1(addresses[s]);
        server.Authorization = s == 0 ? QStringLiteral("Anonymous") : QStringLiteral("Username and Password");
        server.UserName = s == 0 ? QString() : QStringLiteral("operator");
        server.Password = s == 0 ? QString() : QStringLiteral("secret");
        server.SecurityType = s == 0 ? QStringLiteral("None") : QStringLiteral("Sign and Encrypt");
        server.SecurityPolicy = s == 0 ? QStringLiteral("None") : QStringLiteral("Basic 256 SHA 256");
        server.Mnemonic = s == 0 ? QStringLiteral("Press") : QStringLiteral("Oven");
        servers.append(server);
    }
    const char* names[] = {"Temperature", "Pressure", "Speed", "Counter", "Alarm", "Recipe"};
    const char* types[] = {"Float", "Double", "Int32", "UInt32", "Boolean", "String"};
    int position = 0;
    for (int i = 0; i < 6; ++i) {
        servers[0].Var_List_R.append(Var(QString::fromLatin1(names[i]), types[i], position, i % 2 == 0));
        position += opcua::GetLenVarType(QString::fromLatin1(types[i]));
    }
    servers[0].Var_List_W.append(Var(QStringLiteral("Setpoint"), "Float", 0, false));
    servers[0].Var_List_W.append(Var(QStringLiteral("Start"), "Boolean", 4, true));
    QByteArray bytes;
    opcua::Serialize_Config(servers, bytes);
    Write_File_Atomic(env.program.Files.File_OPC_UA_Client, bytes);
    auto* w = new TFOPC_UA_Client_Access(env.program, env.platform);
    w->FormShow();
    w->PageControl()->setCurrentIndex(page);
    w->show();
    QApplication::processEvents();
    return w;
}

const TShot_Registration read("opcua_read", [](TShot_Env& env) { return Editor(env, 0); });
const TShot_Registration write("opcua_write", [](TShot_Env& env) { return Editor(env, 1); });
// As small as the user can make it: nothing may be cut.
const TShot_Registration narrowest("opcua_read_narrowest", [](TShot_Env& env) {
    QWidget* w = Editor(env, 0);
    w->resize(1, 1);
    QApplication::processEvents();
    return w;
});

QWidget* Server_Dialog(TShot_Env& env, int auth) {
    auto* d = new TFOPC_UA_Add_Server(env.program, env.platform);
    d->FormType = 2;
    TOPC_UA_Server s;
    s.Enable = true;
    s.ServerAddress = QStringLiteral("opc.tcp://press-line-3:4840");
    s.Authorization = Authorization_To_Str(auth);
    s.UserName = QStringLiteral("operator");
    s.Password = QStringLiteral("secret");
    s.Certificate =
        QStringLiteral("-----BEGIN CERTIFICATE-----\nMIIDazCCAlOgAwIBAgIUQ2...\n-----END CERTIFICATE-----");
    s.PrivateKey =
        QStringLiteral("-----BEGIN PRIVATE KEY-----\nMIIEvQIBADANBgkqhkiG9w0...\n-----END PRIVATE KEY-----");
    s.SecurityType = QStringLiteral("Sign");
    s.SecurityPolicy = QStringLiteral("Basic 256 SHA 256");
    s.Mnemonic = QStringLiteral("Press");
    d->Fill_From(s);
    d->show();
    return d;
}

const TShot_Registration anonymous("opcua_server_anonymous",
                                   [](TShot_Env& env) { return Server_Dialog(env, 0); });
const TShot_Registration user("opcua_server_user", [](TShot_Env& env) { return Server_Dialog(env, 1); });
const TShot_Registration certificate("opcua_server_certificate",
                                     [](TShot_Env& env) { return Server_Dialog(env, 2); });

// A scan as a plant's server might answer it.
std::vector<ua::TScan_Variable> Plant_Scan() {
    struct TItem {
        const char* name;
        int type;
        std::uint8_t access;
    };
    const TItem items[] = {
        {"Temperature", 9, 1}, {"Pressure", 10, 1}, {"Speed", 5, 3},  {"Setpoint", 9, 3},
        {"Counter", 6, 1},     {"Alarm", 0, 1},     {"Reset", 0, 2},  {"Recipe", 11, 3},
        {"Batch", 11, 1},      {"Started", 12, 1},  {"Energy", 8, 1}, {"Mode", 3, 3},
        {"Valve", 0, 3},       {"Level", 10, 1},    {"Flow", 9, 1},   {"Serial", 14, 1},
        {"Order", 13, 1},      {"Operator", 11, 3}, {"Heater", 0, 0}, {"Cycle", 4, 1},
    };
    std::vector<ua::TScan_Variable> variables;
    for (int line = 1; line <= 3; ++line)
        for (const TItem& item : items) {
            ua::TScan_Variable v;
            const std::string name = item.name;
            v.displayName = name;
            v.path = "Objects/Plant/Line" + std::to_string(line) + "/" + name;
            if (item.type == 5 || item.type == 6)
                v.node = ua::TNode_Id::Numeric(2, std::uint32_t(1000 * line + variables.size()));
            else
                v.node = ua::TNode_Id{
                    2, ua::TId_Type::String, 0, "Plant.Line" + std::to_string(line) + "." + name, {}};
            v.dataType = item.type;
            v.accessLevel = item.access;
            variables.push_back(std::move(v));
        }
    return variables;
}

QWidget* Scan_Dialog(TShot_Env& env, const char* filter) {
    auto* d = new TFOPC_UA_Scan_Server(env.program, env.platform);
    d->Take_Variables(Plant_Scan());
    d->Btn_ClearAllWrite->click();
    if (filter) {
        d->E_Filter->setText(QString::fromLatin1(filter));
        d->Btn_SelectAllWrite->click();
    }
    d->show();
    return d;
}

const TShot_Registration scan("opcua_scan", [](TShot_Env& env) { return Scan_Dialog(env, nullptr); });
// The server's own diagnostics (namespace 0) left out with one click.
const TShot_Registration scan_ns0("opcua_scan_namespace_0_left_out", [](TShot_Env& env) -> QWidget* {
    auto* d = new TFOPC_UA_Scan_Server(env.program, env.platform);
    std::vector<ua::TScan_Variable> variables = Plant_Scan();
    for (std::uint32_t id : {2255u, 2256u, 2257u, 2258u, 2259u, 2267u, 2994u, 11702u}) {
        ua::TScan_Variable v;
        v.displayName = "Server_" + std::to_string(id);
        v.path = "Objects/Server/" + v.displayName;
        v.node = ua::TNode_Id::Numeric(0, id);
        v.dataType = 7;
        v.accessLevel = 1;
        variables.insert(variables.begin(), std::move(v));
    }
    d->Take_Variables(std::move(variables));
    d->CB_Hide_NS0->setChecked(true);
    d->show();
    return d;
});
const TShot_Registration scan_filtered("opcua_scan_filtered",
                                       [](TShot_Env& env) { return Scan_Dialog(env, "line2.s"); });
const TShot_Registration scan_waiting("opcua_scan_waiting", [](TShot_Env& env) -> QWidget* {
    auto* d = new TFOPC_UA_Scan_Server(env.program, env.platform);
    static const char address[] = "opc.tcp://press-line-3:4840";
    d->Server.server_address = address;
    d->FormShow();
    d->Timer_Scan->stop(); // the picture of a browse on its way: nothing is asked of any server
    d->Server = {};
    d->show();
    return d;
});

} // namespace
} // namespace quillon::shots
