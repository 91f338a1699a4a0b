/*
 * Converts the OPC UA client configuration between its XML file, the in-memory server list and the
 * editor's grid rows, and checks it. Parse_Config and Load_Config read each server and its read
 * and write variable lists through TReader, stopping at the first missing attribute or element;
 * Serialize_Config first confirms that every attribute can be stored and only then writes the XML.
 * Controllo_Dati and Controlla_Dati report the first rule a variable or a server breaks,
 * Position_Warnings flags byte ranges that pass the end or overlap, and Start_Position with
 * Auto_Position lay out the variables' positions.
 */
#include "opcua/core/OPC_UA_Client_Config.h"

#include "opcua/core/OPC_UA_Client_File.h"
#include "shell/core/Convert.h"
#include "shell/core/Shared_Texts.h"
#include "shell/core/Xml_Tree.h"

#include <QXmlStreamWriter>

#include <algorithm>

namespace quillon {

namespace f = opcua_file;

// ---- the variable's computed properties ----

QString TOPC_UA_Variable::NodeType() const {
    return Node_Type_To_Str(identifierType);
}

void TOPC_UA_Variable::Set_NodeType(const QString& text) {
    identifierType = static_cast<std::uint16_t>(Str_To_Node_Type(text));
}

QString TOPC_UA_Variable::NodeID() const {
    // The identifier is read from the member that matches identifierType; an unknown type yields
    // an empty text.
    switch (identifierType) {
    case Node_Numeric:
        return QString::number(numeric);
    case Node_String:
        return stringname;
    case Node_Guid:
        return Guid_To_Str(guid);
    case Node_ByteString:
        return byteString;
    default:
        return {};
    }
}

void TOPC_UA_Variable::Set_NodeID(const QString& text) {
    switch (identifierType) {
    case Node_Numeric:
        // A numeric identifier that does not parse becomes 0 rather than keeping the old value.
        if (!Str_To_Node_Numeric(text, numeric)) numeric = 0;
        break;
    case Node_String:
        stringname = text;
        break;
    case Node_Guid:
        guid = Str_To_Guid_Lenient(text);
        break;
    case Node_ByteString:
        byteString = text;
        break;
    default:
        break;
    }
}

QString TOPC_UA_Variable::VarType() const {
    // Any code outside 1 to 14 is shown with the text of code 0.
    return dataType >= 1 && dataType <= 14 ? Var_Type_To_Str(dataType) : Var_Type_To_Str(0);
}

void TOPC_UA_Variable::Set_VarType(const QString& text) {
    const QString key = Ascii_Upper(text);
    // The key is matched without regard to case; a text that matches no row leaves code 0, and
    // when several rows match, the last one wins.
    dataType = 0;
    for (const TCode_Text& row : Var_Type_Table)
        if (key == QLatin1String(row.key)) dataType = row.code;
}

namespace opcua {

namespace {

QString Flag(bool on) {
    return on ? QStringLiteral("1") : QStringLiteral("0");
}
bool Is_Set(const TXml_Node& e, QLatin1String attribute) {
    return e.Value(attribute) == f::Flag_Set;
}
QString Yes_No(bool on) {
    return on ? QStringLiteral("Y") : QStringLiteral("N");
}

// Reads the attributes of one element; the first missing required one is the failure.
struct TReader {
    // The reader only reports problems: the element and the shared failure slot belong to the
    // caller, and place names the element in the message.
    const TXml_Node& e;
    TMessage place;
    std::optional<TFailure>& failure;

    bool Text(QLatin1String attribute, QString& value) {
        // Callers chain these reads with ||, so the first missing attribute records the failure
        // and the later ones are never tried.
        if (!e.Has(attribute)) {
            TFailure f;
            f.problem = TMessage(Txt_Attribute_Missing);
            f.file = f::File_Name;
            f.place = place;
            f.attribute = attribute;
            failure = f;
            return false;
        }
        value = e.Value(attribute);
        return true;
    }
};

TFailure Element_Missing(const TMessage& place, QLatin1String element) {
    TFailure f;
    f.problem = TMessage(Txt_Element_Missing);
    f.file = f::File_Name;
    f.place = place;
    f.place.Add_Literal(QStringLiteral(", ")).Add(Txt_Place_Element, {element});
    return f;
}

std::optional<TFailure> Read_Variable(const TXml_Node& e, int server, bool read, int index,
                                      TOPC_UA_Variable& v) {
    std::optional<TFailure> failure;
    TReader r{e,
              TMessage(read ? Txt_Place_Read_Var : Txt_Place_Write_Var,
                       {QString::number(server), QString::number(index)}),
              failure};
    QString nodeType, nodeId, varType, ns;
    // The required attributes come first; Enable, VarArray, Start, Length and the trigger and swap
    // flags are optional and read after them.
    if (!r.Text(f::DisplayName, v.DispalyName) || !r.Text(f::NodeType, nodeType) ||
        !r.Text(f::NodeID, nodeId) || !r.Text(f::VarType, varType) || !r.Text(f::NameSpaceIndex, ns) ||
        !r.Text(f::Time, v.Time) || !r.Text(f::Position, v.Position) || !r.Text(f::Mnemonic, v.Mnemonic))
        return failure;
    // The namespace index must be an integer before any member is changed by the conversions
    // below.
    const std::optional<int> nsValue = Str_To_Int(ns);
    if (!nsValue) {
        TFailure f;
        f.problem = TMessage(Txt_Not_Integer, {ns});
        f.file = f::File_Name;
        f.place = r.place;
        f.attribute = f::NameSpaceIndex;
        return f;
    }
    v.Enable = Is_Set(e, f::Enable);
    v.Set_NodeType(nodeType); // the identifier is parsed for this type
    v.Set_NodeID(nodeId);
    v.Set_VarType(varType);
    // For example, a stored 70000 becomes 4464.
    v.nameSpaceIndex = static_cast<std::uint16_t>(*nsValue); // modulo 65536
    // A missing VarArray reads as Variable and missing Start and Length as 0.
    v.VarArray = e.Has(f::VarArray) ? e.Value(f::VarArray) : QStringLiteral("Variable");
    v.Start = e.Has(f::Start) ? e.Value(f::Start) : QStringLiteral("0");
    v.Len = e.Has(f::Length) ? e.Value(f::Length) : QStringLiteral("0");
    // The trigger flags are kept as Y or N texts, the form the grid cells and the write checks
    // use.
    v.OnChange = Yes_No(Is_Set(e, f::OnChange));
    v.OnCMD = Yes_No(Is_Set(e, f::OnCMD));
    v.OnTimer = Yes_No(Is_Set(e, f::OnTimer));
    v.Swap = Is_Set(e, f::Swap);
    v.Swap_Word = Is_Set(e, f::Swap_Word);
    v.Swap_All = Is_Set(e, f::Swap_All);
    return std::nullopt;
}

std::optional<TFailure> Read_Server(const TXml_Node& e, int index, TOPC_UA_Server& s) {
    std::optional<TFailure> failure;
    TReader r{e, TMessage(Txt_Place_Server, {QString::number(index)}), failure};
    if (!r.Text(f::ServerAddress, s.ServerAddress) || !r.Text(f::Authorization, s.Authorization) ||
        !r.Text(f::UserName, s.UserName) || !r.Text(f::Password, s.Password) ||
        !r.Text(f::Certificate, s.Certificate) || !r.Text(f::PrivateKey, s.PrivateKey) ||
        !r.Text(f::SecurityType, s.SecurityType) || !r.Text(f::SecurityPolicy, s.SecurityPolicy) ||
        !r.Text(f::Mnemonic, s.Mnemonic))
        return failure;
    s.Enable = Is_Set(e, f::Enable);
    // A server needs a Variables element holding both a read list and a write list; any one
    // missing is the failure.
    const TXml_Node* variables = e.Child(f::Variables);
    if (!variables) return Element_Missing(r.place, f::Variables);
    for (const auto& [listName, read] : {std::pair{f::Read_Var, true}, std::pair{f::Write_Var, false}}) {
        const TXml_Node* list = variables->Child(listName);
        if (!list) return Element_Missing(r.place, listName);
        QList<TOPC_UA_Variable>& target = read ? s.Var_List_R : s.Var_List_W;
        for (const TXml_Node& child : list->children) {
            TOPC_UA_Variable v;
            // Each variable is numbered by its place in its own list, starting at 1, and the first
            // bad variable ends the whole read.
            if (auto f = Read_Variable(child, index, read, int(target.size()) + 1, v)) return f;
            target.append(std::move(v));
        }
    }
    return std::nullopt;
}

using TAttributes = QList<std::pair<QLatin1String, QString>>;

TAttributes Server_Attributes(const TOPC_UA_Server& s) {
    return {{f::Enable, Flag(s.Enable)},
            {f::ServerAddress, s.ServerAddress},
            {f::Authorization, s.Authorization},
            {f::UserName, s.UserName},
            {f::Password, s.Password},
            {f::Certificate, s.Certificate},
            {f::PrivateKey, s.PrivateKey},
            {f::SecurityType, s.SecurityType},
            {f::SecurityPolicy, s.SecurityPolicy},
            {f::Mnemonic, s.Mnemonic}};
}

TAttributes Variable_Attributes(const TOPC_UA_Variable& v, bool read) {
    const auto trigger = [read](const QString& yn) {
        // Read variables always store 0 for the three triggers; write variables store 1 only for a
        // Y.
        return read ? QStringLiteral("0") : Flag(yn == QLatin1String("Y"));
    };
    return {{f::Enable, Flag(v.Enable)},
            {f::DisplayName, v.DispalyName},
            {f::NodeType, v.NodeType()},
            {f::NodeID, v.NodeID()},
            {f::VarType, v.VarType()},
            {f::NameSpaceIndex, QString::number(v.nameSpaceIndex)},
            {f::VarArray, read ? v.VarArray : QStringLiteral("Var")},
            {f::Start, read ? v.Start : QStringLiteral("0")},
            {f::Length, read ? v.Len : QStringLiteral("0")},
            {f::OnChange, trigger(v.OnChange)},
            {f::OnCMD, trigger(v.OnCMD)},
            {f::OnTimer, trigger(v.OnTimer)},
            {f::Time, v.Time},
            {f::Position, v.Position},
            {f::Swap, Flag(v.Swap)},
            {f::Swap_Word, Flag(v.Swap_Word)},
            {f::Swap_All, Flag(v.Swap_All)},
            {f::Mnemonic, v.Mnemonic}};
}

std::optional<TFailure> Unstorable(const TAttributes& attributes, TMessage place) {
    for (const auto& [name, value] : attributes)
        if (!Xml_Can_Carry(value)) {
            TFailure f;
            f.problem = TMessage(Txt_Cannot_Store, {name});
            f.file = f::File_Name;
            f.place = std::move(place);
            return f;
        }
    return std::nullopt;
}

// A decimal integer as the checks read it: blanks removed around it, `def` when it is none.
long long Decimal(const QString& text, long long def = -1) {
    bool ok = false;
    const long long n = text.trimmed().toLongLong(&ok, 10);
    // With the default of -1, the checks treat a blank or non-numeric text as negative and so
    // refuse it.
    return ok ? n : def;
}

} // namespace

std::optional<TFailure> Parse_Config(const QByteArray& bytes, TOPC_UA_Server_List& servers) {
    // The list is emptied first and filled only when every server reads, so on any failure the
    // caller gets an empty list.
    servers.clear();
    TXml_Node root;
    if (auto failure = Read_Xml_Tree(bytes, f::File_Name, root)) return failure;
    const TXml_Node* list = root.Child(f::Server_List);
    // A file without a server list is an empty configuration, not a failure.
    if (!list) return std::nullopt; // nothing configured
    TOPC_UA_Server_List read;
    for (const TXml_Node& e : list->children) {
        TOPC_UA_Server s;
        if (auto failure = Read_Server(e, int(read.size()) + 1, s)) return failure;
        read.append(std::move(s));
    }
    servers = std::move(read);
    return std::nullopt;
}

std::optional<TFailure> Load_Config(const QString& path, TOPC_UA_Server_List& servers) {
    servers.clear();
    QByteArray bytes;
    if (const auto failure = Read_Project_File(path, f::File_Name, bytes)) return failure;
    // Null bytes from the read are treated as nothing configured, leaving the list empty without a
    // failure.
    return bytes.isNull() ? std::nullopt : Parse_Config(bytes, servers);
}

std::optional<TFailure> Serialize_Config(const TOPC_UA_Server_List& servers, QByteArray& bytes) {
    // Every server and variable is checked before bytes is cleared, so a failure leaves bytes as
    // the caller passed it and no partial XML is produced.
    for (qsizetype s = 0; s < servers.size(); ++s) {
        const QString server = QString::number(s + 1);
        if (auto f = Unstorable(Server_Attributes(servers[s]), TMessage(Txt_Place_Server, {server})))
            return f;
        for (const bool read : {true, false}) {
            const QList<TOPC_UA_Variable>& list = read ? servers[s].Var_List_R : servers[s].Var_List_W;
            for (qsizetype v = 0; v < list.size(); ++v)
                if (auto f = Unstorable(Variable_Attributes(list[v], read),
                                        TMessage(read ? Txt_Place_Read_Var : Txt_Place_Write_Var,
                                                 {server, QString::number(v + 1)})))
                    return f;
        }
    }
    bytes.clear();
    QXmlStreamWriter xml(&bytes);
    xml.writeStartElement(f::Root);
    xml.writeStartElement(f::Server_List);
    // Each server element holds a Variables element with the read list first and then the write
    // list, the layout Read_Server expects.
    for (const TOPC_UA_Server& s : servers) {
        xml.writeStartElement(f::Server);
        for (const auto& [name, value] : Server_Attributes(s)) xml.writeAttribute(name, value);
        xml.writeStartElement(f::Variables);
        for (const bool read : {true, false}) {
            xml.writeStartElement(read ? f::Read_Var : f::Write_Var);
            for (const TOPC_UA_Variable& v : read ? s.Var_List_R : s.Var_List_W) {
                xml.writeStartElement(f::Variable);
                for (const auto& [name, value] : Variable_Attributes(v, read))
                    xml.writeAttribute(name, value);
                xml.writeEndElement();
            }
            xml.writeEndElement();
        }
        xml.writeEndElement();
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndElement();
    return std::nullopt;
}

namespace {

// These 1-based column numbers match the read layout of Variable_Grid_Columns, where Var_Array is
// column 7 and Time and Position are columns 10 and 11 on both pages.
enum : int { Col_Var_Array = 7, Col_Start = 8, Col_Len = 9, Col_Time = 10, Col_Position = 11 };

struct TRule_Hit {
    // Any other value is the number of the failure text, and column is the grid column to point
    // at.
    int text = 0; // 0: the variable passes
    int column = 0;
};

TRule_Hit Check_Position(const TOPC_UA_Variable& v, int emptyText, int rangeText) {
    if (v.Position.trimmed().isEmpty()) return {emptyText, Col_Position};
    const long long p = Decimal(v.Position);
    // A non-numeric position reads as -1 and so gets the range text as well.
    if (p < 0 || p > Byte_Array_Size - 1) return {rangeText, Col_Position};
    return {};
}

TRule_Hit Check_Read(const TOPC_UA_Variable& v) {
    // The type is compared upper-cased with spaces removed, so STRING and BYTESTRING count as
    // textual.
    const QString type = Ascii_Upper(v.VarType()).remove(QLatin1Char(' '));
    const bool textual = type == QLatin1String("STRING") || type == QLatin1String("BYTESTRING");
    const QString varArray = Ascii_Upper(v.VarArray).remove(QLatin1Char(' '));
    if (varArray.isEmpty()) return {1319, Col_Var_Array};
    // A plain variable needs Start and Length only when it is textual; an array must not be
    // textual and always needs both.
    if (varArray != QLatin1String("ARRAY")) {
        if (textual && Decimal(v.Start) < 0) return {1320, Col_Start};
        if (textual && Decimal(v.Len) < 0) return {1321, Col_Len};
    } else {
        if (textual) return {1322, Col_Var_Array};
        if (Decimal(v.Start) < 0) return {1323, Col_Start};
        if (Decimal(v.Len) < 0) return {1324, Col_Len};
    }
    // After the kind rules, Time must be present and at least 1, then the position is checked.
    if (v.Time.trimmed().isEmpty()) return {1297, Col_Time};
    if (Decimal(v.Time) < 1) return {1298, Col_Time};
    return Check_Position(v, 1299, 1300);
}

TRule_Hit Check_Write(const TOPC_UA_Variable& v) {
    // A write variable needs a time only when it triggers on the timer.
    if (v.OnTimer == QLatin1String("Y")) {
        if (v.Time.trimmed().isEmpty()) return {1301, Col_Time};
        if (Decimal(v.Time) < 1) return {1302, Col_Time};
    }
    return Check_Position(v, 1303, 1304);
}

} // namespace

std::optional<TFailure> Controllo_Dati(const TOPC_UA_Server_List& servers) {
    for (qsizetype s = 0; s < servers.size(); ++s) {
        for (const bool read : {true, false}) {
            const QList<TOPC_UA_Variable>& list = read ? servers[s].Var_List_R : servers[s].Var_List_W;
            for (qsizetype i = 0; i < list.size(); ++i) {
                // Disabled variables are never checked; servers go in order, each with its read
                // list before its write list, and the first hit is the only failure.
                if (!list[i].Enable) continue;
                const TRule_Hit hit = read ? Check_Read(list[i]) : Check_Write(list[i]);
                if (hit.text == 0) continue;
                TFailure failure;
                // The text's %d values are the server number, the variable number and the highest
                // allowed position.
                failure.problem.Add_Percent_D(hit.text, {s + 1, i + 1, Byte_Array_Size - 1});
                failure.group = int(s) + 1;
                failure.section = read ? Section_Read : Section_Write;
                failure.row = int(i) + 1;
                failure.column = hit.column;
                return failure;
            }
        }
    }
    return std::nullopt;
}

namespace {

TGrid_Column Column(int title, int hint, TColumn_Kind kind = TColumn_Kind::Edit, int width = 80,
                    QStringList items = {}) {
    TGrid_Column c{title, kind, width, false, {}, 0, hint, std::move(items)};
    // Check columns always get width 78, whatever width was passed.
    if (kind == TColumn_Kind::Check) c.width = 78;
    return c;
}

template <std::size_t N> QStringList Texts(const std::array<TCode_Text, N>& table) {
    QStringList t;
    for (const TCode_Text& row : table) t << QString::fromLatin1(row.text);
    return t;
}

QString Yes_No_Text(bool on) {
    return on ? QStringLiteral("Y") : QStringLiteral("N");
}

} // namespace

QList<TGrid_Column> Variable_Grid_Columns(bool read) {
    // The first six columns are shared and take their read or their write text numbers through t.
    const auto t = [read](int readText, int writeText) { return read ? readText : writeText; };
    QList<TGrid_Column> c{
        Column(t(1246, 1265), t(1255, 1277), TColumn_Kind::Check),
        Column(t(1247, 1266), t(1256, 1278), TColumn_Kind::Edit, 160),
        Column(t(1248, 1267), t(1257, 1279), TColumn_Kind::Combo, 90, Texts(Node_Type_Table)),
        Column(t(1249, 1268), t(1258, 1280), TColumn_Kind::Edit, 140),
        Column(t(1250, 1269), t(1259, 1281), TColumn_Kind::Combo, 90, Texts(Var_Type_Table)),
        Column(t(1251, 1270), t(1260, 1282), TColumn_Kind::Edit, 115),
    };
    // Read pages add the VarArray, Start and Length columns and write pages the three trigger
    // columns, giving 15 columns either way in the order Variable_Row fills.
    if (read)
        c << Column(1313, 1316, TColumn_Kind::Combo, 80,
                    {QStringLiteral("Variable"), QStringLiteral("Array")})
          << Column(1314, 1317, TColumn_Kind::Edit, 50) << Column(1315, 1318, TColumn_Kind::Edit, 55);
    else
        c << Column(1271, 1284, TColumn_Kind::Check) << Column(1272, 1283, TColumn_Kind::Check)
          << Column(1273, 1285, TColumn_Kind::Check);
    c << Column(t(1252, 1274), t(1261, 1286), TColumn_Kind::Edit, 70)
      << Column(t(1253, 1275), t(1262, 1287), TColumn_Kind::Edit, 60)
      << Column(t(1305, 1309), t(1307, 1311), TColumn_Kind::Check)
      << Column(t(1306, 1310), t(1308, 1312), TColumn_Kind::Check)
      << Column(t(1325, 1327), t(1326, 1328), TColumn_Kind::Check)
      << Column(t(1254, 1276), t(1263, 1288), TColumn_Kind::Edit, 140);
    return c;
}

QList<TGrid_Column> Server_Grid_Columns() {
    QList<TGrid_Column> c;
    const int widths[] = {50, 200, 150, 90, 80, 90, 90, 110, 160, 120};
    // Ten read-only columns whose titles start at text 1212 and hints at 1222, in the order
    // Server_Row fills.
    for (int i = 0; i < 10; ++i) c << Column(1212 + i, 1222 + i, TColumn_Kind::Read_Only, widths[i]);
    return c;
}

QStringList Server_Row(const TOPC_UA_Server& s) {
    return {Yes_No_Text(s.Enable), s.ServerAddress, s.Authorization, s.UserName,       s.Password,
            s.Certificate,         s.PrivateKey,    s.SecurityType,  s.SecurityPolicy, s.Mnemonic};
}

QStringList Variable_Row(const TOPC_UA_Variable& v, bool read) {
    QStringList row{Yes_No_Text(v.Enable), v.DispalyName,
                    v.NodeType(),          v.NodeID(),
                    v.VarType(),           QString::number(v.nameSpaceIndex)};
    if (read)
        row << v.VarArray << v.Start << v.Len;
    else
        row << v.OnChange << v.OnCMD << v.OnTimer;
    row << v.Time << v.Position << Yes_No_Text(v.Swap) << Yes_No_Text(v.Swap_Word) << Yes_No_Text(v.Swap_All)
        << v.Mnemonic;
    return row;
}

QList<TOPC_UA_Variable> Variables_From_Rows(const QList<QStringList>& rows, bool read) {
    QList<TOPC_UA_Variable> list;
    for (const QStringList& row : rows) {
        // Columns are 1-based, and value returns an empty text for a cell past the row's end.
        const auto cell = [&row](int column) { return row.value(column - 1); };
        // A row with an empty display name ends the list, so rows below it are dropped.
        if (cell(Var_Display_Name).isEmpty()) break; // the list ends here
        TOPC_UA_Variable v;
        v.Enable = cell(Var_Enable) == QLatin1String("Y");
        v.DispalyName = cell(Var_Display_Name);
        v.Set_NodeType(cell(Var_Node_Type));
        v.Set_NodeID(cell(Var_Node_ID));
        v.Set_VarType(cell(Var_Var_Type));
        // A blank or non-numeric namespace index becomes 0, and larger values wrap modulo 65536 in
        // the cast.
        v.nameSpaceIndex = static_cast<std::uint16_t>(Decimal(cell(Var_Name_Space_Index), 0));
        if (read) {
            // Read rows carry no trigger cells, so all three triggers are set to N.
            v.OnChange = v.OnCMD = v.OnTimer = QStringLiteral("N");
            v.VarArray = cell(Var_Var_Array);
            v.Start = cell(Var_Start);
            v.Len = cell(Var_Length);
        } else {
            v.OnChange = cell(Var_On_Change);
            v.OnCMD = cell(Var_On_CMD);
            v.OnTimer = cell(Var_On_Timer);
        }
        v.Time = cell(Var_Time);
        v.Position = cell(Var_Position);
        v.Swap = cell(Var_Swap) == QLatin1String("Y");
        v.Swap_Word = cell(Var_Swap_Word) == QLatin1String("Y");
        v.Swap_All = cell(Var_Swap_All) == QLatin1String("Y");
        v.Mnemonic = cell(Var_Mnemonic);
        list.append(std::move(v));
    }
    return list;
}

int Controlla_Dati(const TOPC_UA_Server& server) {
    const auto blank = [](const QString& text) { return text.trimmed().isEmpty(); };
    // Returns 0 when the server passes, else the number of the first failure text; a blank address
    // fails first.
    if (blank(server.ServerAddress)) return 1428;
    // Authorization 1 needs a user name and a password, 2 needs a certificate and a private key,
    // and any other value needs neither.
    switch (Str_To_Authorization(server.Authorization)) {
    case 1:
        if (blank(server.UserName)) return 1429;
        if (blank(server.Password)) return 1430;
        break;
    case 2:
        if (blank(server.Certificate)) return 1431;
        if (blank(server.PrivateKey)) return 1432;
        break;
    default:
        break;
    }
    return 0;
}

int GetLenVarType(const QString& varType) {
    return Var_Type_Byte_Length(varType);
}

void Start_Position(const TOPC_UA_Server_List& servers, int index, int& readStart, int& writeStart) {
    readStart = writeStart = 0;
    // The first server, and any index out of range, starts both lists at 0.
    if (index <= 0 || index >= servers.size()) return;
    const TOPC_UA_Server& previous = servers[index - 1];
    const auto end = [](const QList<TOPC_UA_Variable>& list) {
        int last = 0;
        // Only the previous server counts: its end is the largest position plus length, with a
        // blank position read as 0. Read variables at 0 with length 4 and at 10 with length 2 give
        // a start of 12.
        for (const TOPC_UA_Variable& v : list)
            last = std::max(last, int(Decimal(v.Position, 0)) + GetLenVarType(v.VarType()));
        return last;
    };
    readStart = end(previous.Var_List_R);
    writeStart = end(previous.Var_List_W);
}

void Auto_Position(TOPC_UA_Server_List& servers, int index) {
    if (index < 0 || index >= servers.size()) return;
    int read = 0, write = 0;
    Start_Position(servers, index, read, write);
    // Each list is laid out back to back from its start: from 12, variables of lengths 4 and 2 get
    // positions 12 and 16.
    for (auto [list, running] :
         {std::pair{&servers[index].Var_List_R, &read}, std::pair{&servers[index].Var_List_W, &write}})
        for (TOPC_UA_Variable& v : *list) {
            v.Position = QString::number(*running);
            *running += GetLenVarType(v.VarType());
        }
}

QList<TMessage> Position_Warnings(const TOPC_UA_Server_List& servers) {
    struct TRange {
        long long first, last;
        TMessage place;
    };
    QList<TMessage> warnings;
    // Read and write variables are checked separately, each across all servers, since each list
    // has its own byte area.
    for (const bool read : {true, false}) {
        QList<TRange> ranges;
        for (qsizetype s = 0; s < servers.size(); ++s) {
            const QList<TOPC_UA_Variable>& list = read ? servers[s].Var_List_R : servers[s].Var_List_W;
            for (qsizetype i = 0; i < list.size(); ++i) {
                const TOPC_UA_Variable& v = list[i];
                const long long p = Decimal(v.Position);
                // Disabled variables and positions the checks would refuse are left out, so each
                // warning is about a position that passes Controllo_Dati.
                if (!v.Enable || p < 0 || p >= Byte_Array_Size) continue; // refused by the checks
                // A range covers its first to its last byte, so a variable at 10 with length 4
                // covers 10 to 13.
                const TRange r{p, p + GetLenVarType(v.VarType()) - 1,
                               TMessage(read ? Txt_Place_Read_Var : Txt_Place_Write_Var,
                                        {QString::number(s + 1), QString::number(i + 1)})};
                if (r.last >= Byte_Array_Size)
                    warnings.append(TMessage(Txt_Past_End, {r.place.Text(), QString::number(r.first),
                                                            QString::number(r.last),
                                                            QString::number(Byte_Array_Size - 1)}));
                ranges.append(r);
            }
        }
        // The stable sort keeps variables with the same start in server and list order, so the
        // earlier one is named first.
        std::stable_sort(ranges.begin(), ranges.end(),
                         [](const TRange& a, const TRange& b) { return a.first < b.first; });
        // Furthest points at the range reaching furthest so far, and stays valid because ranges is
        // not changed during this loop.
        const TRange* furthest = nullptr;
        for (const TRange& r : ranges) {
            // An overlap is reported from the later range's start to whichever end comes first:
            // after [0, 3], a range [2, 3] overlaps from 2 to 3, and a following [3, 6] still
            // meets [0, 3] at 3.
            if (furthest && r.first <= furthest->last)
                warnings.append(
                    TMessage(Txt_Overlap, {furthest->place.Text(), r.place.Text(), QString::number(r.first),
                                           QString::number(std::min(r.last, furthest->last))}));
            if (!furthest || r.last > furthest->last) furthest = &r;
        }
    }
    return warnings;
}

} // namespace opcua
} // namespace quillon
