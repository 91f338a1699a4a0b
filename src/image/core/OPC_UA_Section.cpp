/*
 * Builds the OPC UA section from the client file. Enabled servers and their enabled read and write
 * variables are read into TOPC_UA_Main. Assign_OPC_UA_Addresses then gives every record and text
 * an absolute address, section start included, and Write_OPC_UA_Section emits header, server
 * records, variable records, one empty-text byte, the terminated texts and last the identifier
 * texts without terminators. The writer trusts the stored addresses, so both must keep the same
 * order of servers, requests and texts. A reader that succeeds has already assigned the addresses.
 */
#include "image/core/OPC_UA_Section.h"

#include "image/core/Image_Texts.h"
#include "lang/core/Text_Table.h"
#include "opcua/core/OPC_UA_Client_File.h"
#include "shell/core/Convert.h"
#include "shell/core/Xml_Tree.h"

namespace quillon::image {
namespace f = opcua_file;

namespace {

// Exact comparison with the set value: no trimming or case folding.
bool Is_Set(const TXml_Node& e, QLatin1String attribute) {
    return e.Value(attribute) == f::Flag_Set;
}

// Returns false so callers can `return` it directly; the place of the enclosing element is
// prefixed to the missing element's name.
bool Missing_Element(const TMessage& place, QLatin1String element, TImage_Error& error) {
    error = Image_Failure(QString(f::File_Name), Join_Place(place, Place_Element(element)), {},
                          TMessage(Txt_Element_Missing));
    return false;
}

// The swap flags combine, so a row may set several of them.
std::uint8_t Swap_Options(const TXml_Node& e) {
    std::uint8_t options = 0;
    if (Is_Set(e, f::Swap)) options |= Option_Swap_Bytes;
    if (Is_Set(e, f::Swap_Word)) options |= Option_Swap_Words;
    if (Is_Set(e, f::Swap_All)) options |= Option_Swap_All;
    return options;
}

// Start and Tot of a read variable, in 16-bit unsigned arithmetic.
void Read_Start_Tot(const TXml_Node& e, const QString& varType, TOPC_UA_Var& v) {
    // Scalar types of fixed size use that size as the count and start at 0.
    const int size = Var_Type_Size(varType);
    v.Start = 0;
    v.Tot = static_cast<std::uint16_t>(size);
    const bool array = e.Value(f::VarArray) == f::Var_Array_Array;
    // Only arrays and the length-carrying text types take Start and Length from the row; either
    // attribute missing or non-numeric keeps the defaults.
    if (!array && !Var_Type_Has_Length(varType)) return;
    const auto start = Str_To_Int(e.Value(f::Start));
    const auto length = Str_To_Int(e.Value(f::Length));
    if (!e.Has(f::Start) || !e.Has(f::Length) || !start || !length) return;
    // For an array of 4-byte elements, Start 3 and Length 10 give Start 12 and Tot 40 bytes. Text
    // types have size 0, so their factor is 1 and the values are copied as given.
    const int factor = array ? size : 1;
    v.Start =
        static_cast<std::uint16_t>(static_cast<std::uint32_t>(*start) * static_cast<std::uint32_t>(factor));
    v.Tot =
        static_cast<std::uint16_t>(static_cast<std::uint32_t>(*length) * static_cast<std::uint32_t>(factor));
}

bool Read_Variable(const TXml_Node& e, bool read, const TMessage& place, TOPC_UA_Var& v,
                   TImage_Error& error) {
    const TAttribute_Reader r{e.attributes, QString(f::File_Name), place, error};
    QString nodeType, nodeId, varType, timeText, positionText, nsText;
    // Every attribute must exist before any is converted; a missing one stops the whole build.
    if (!r.Text(f::NameSpaceIndex, nsText) || !r.Text(f::NodeType, nodeType) || !r.Text(f::NodeID, nodeId) ||
        !r.Text(f::Position, positionText) || !r.Text(f::Time, timeText) || !r.Text(f::VarType, varType))
        return false;
    int ns = 0, position = 0, time = 0;
    if (!r.Integer(f::NameSpaceIndex, ns) || !r.Integer(f::Position, position)) return false;
    // Read variables need a numeric time; for write variables a blank or bad time becomes 0.
    if (read) {
        if (!r.Integer(f::Time, time)) return false;
    } else {
        time = Str_To_Int_Def(timeText, 0);
    }
    v = TOPC_UA_Var{};
    v.namespaceIndex = static_cast<std::uint16_t>(ns);
    // Every identifier form is filled from the same NodeID text; only the one matching
    // identifierType is written to the bank.
    v.identifierType = static_cast<std::uint16_t>(Str_To_Node_Type(nodeType));
    if (!Str_To_Node_Numeric(nodeId, v.numeric)) v.numeric = 0;
    v.Astring = nodeId;
    v.byteString = nodeId;
    Str_To_Guid(nodeId, v.Guid);
    // Only the string forms reach the bank as text.
    if (v.identifierType == Node_String || v.identifierType == Node_ByteString)
        if (const auto wide = First_Wide_Char(nodeId))
            return r.Fail(f::NodeID, Problem_Wide_Char(nodeId, *wide));
    v.position = static_cast<std::uint32_t>(position);
    v.time = static_cast<std::uint32_t>(time);
    v.Atype = static_cast<std::uint8_t>(Str_To_Var_Type(varType));
    v.is_read = read ? 1 : 0;
    if (read) {
        // Read variables are always timer-driven and ignore the change, command and timer
        // attributes; write variables take those three from the row.
        v.options = Option_On_Timer;
        Read_Start_Tot(e, varType, v);
    } else {
        if (Is_Set(e, f::OnChange)) v.options |= Option_On_Change;
        if (Is_Set(e, f::OnCMD)) v.options |= Option_On_Command;
        if (Is_Set(e, f::OnTimer)) v.options |= Option_On_Timer;
    }
    v.options |= Swap_Options(e);
    v.spare = 0;
    return true;
}

bool Read_Server(const TXml_Node& e, int number, TOPC_UA_Server& s, TImage_Error& error) {
    const TMessage place = Place_Server(number);
    const TAttribute_Reader r{e.attributes, QString(f::File_Name), place, error};
    QString authorization, securityType, securityPolicy;
    if (!r.Byte_Text(f::ServerAddress, s.server_address) || !r.Text(f::Authorization, authorization) ||
        !r.Byte_Text(f::UserName, s.username) || !r.Byte_Text(f::Password, s.password) ||
        !r.Byte_Text(f::Certificate, s.cert) || !r.Byte_Text(f::PrivateKey, s.priv_key) ||
        !r.Text(f::SecurityType, securityType) || !r.Text(f::SecurityPolicy, securityPolicy))
        return false;
    // Stored one greater than the value Str_To_Security_Type returns.
    s.user_pass_auth_flag = static_cast<std::uint32_t>(Str_To_Authorization(authorization));
    s.security_type = static_cast<std::uint32_t>(Str_To_Security_Type(securityType) + 1);
    s.security_policy = static_cast<std::uint32_t>(Str_To_Security_Policy(securityPolicy));

    // The variables element and both of its lists must exist even when a list has no rows.
    const TXml_Node* vars = e.Child(f::Variables);
    if (!vars) return Missing_Element(place, f::Variables, error);
    const TXml_Node* readList = vars->Child(f::Read_Var);
    if (!readList) return Missing_Element(place, f::Read_Var, error);
    const TXml_Node* writeList = vars->Child(f::Write_Var);
    if (!writeList) return Missing_Element(place, f::Write_Var, error);

    // Read variables come before write variables in `requests`, and the bank keeps that order.
    for (const bool read : {true, false}) {
        const QList<TXml_Node>& rows = (read ? readList : writeList)->children;
        for (qsizetype i = 0; i < rows.size(); ++i) {
            // The row number in messages is the row's position among all rows, disabled ones
            // included, so it matches the file.
            if (!Is_Set(rows[i], f::Enable)) continue;
            TOPC_UA_Var v;
            if (!Read_Variable(rows[i], read, Place_Variable(number, read, static_cast<int>(i + 1)), v,
                               error))
                return false;
            s.requests.append(v);
        }
    }
    s.num_requests = static_cast<std::uint32_t>(s.requests.size());
    return true;
}

// Address of a text placed at `a` when it is not empty, else the empty-text byte `e`.
std::uint32_t Place_Text(const QString& text, qint64& a, qint64 e) {
    if (text.isEmpty()) return static_cast<std::uint32_t>(e);
    const std::uint32_t at = static_cast<std::uint32_t>(a);
    // Advances by the QString length plus the terminator.
    a += text.size() + 1;
    return at;
}

} // namespace

int Var_Type_Size(const QString& varType) {
    // Text types carry their own length and report size 0. A fixed type of unknown byte length
    // counts as 1 byte.
    if (Var_Type_Has_Length(varType)) return 0;
    const int length = Var_Type_Byte_Length(varType.trimmed());
    return length == 0 ? 1 : length;
}

bool Var_Type_Has_Length(const QString& varType) {
    const QString key = Ascii_Upper(varType.trimmed());
    return key == QLatin1String(Var_Type_Table[Var_Type_String].key) ||
           key == QLatin1String(Var_Type_Table[Var_Type_ByteString].key);
}

bool Read_OPC_UA_Client(const QString& path, std::uint32_t section, TOPC_UA_Main& main, TImage_Error& error) {
    QByteArray bytes;
    switch (Load_Project_Bytes(path, QString(f::File_Name), bytes, error)) {
    case TLoad_Result::Failed:
        return false;
    case TLoad_Result::Missing:
        // No file: no server, and nothing kept from an earlier build.
        main.opcua_server.clear();
        main.server_number = 0;
        Assign_OPC_UA_Addresses(main, section);
        return true;
    case TLoad_Result::Loaded:
        break;
    }
    return Read_OPC_UA_Client_Bytes(bytes, section, main, error);
}

bool Read_OPC_UA_Client_Bytes(const QByteArray& bytes, std::uint32_t section, TOPC_UA_Main& main,
                              TImage_Error& error) {
    // The same parse as the editor's; the build takes the top-level element by its name and
    // reads only the enabled servers and variables, by its own rules.
    TXml_Node root;
    bool rootIsFirst = false;
    if (const auto failure = Read_Xml_Document(bytes, QString(f::File_Name), root, rootIsFirst)) {
        error = *failure;
        return false;
    }
    // The top-level element must carry the expected name; otherwise the stop reports it as
    // missing.
    if (root.name != f::Root) return Missing_Element({}, f::Root, error);
    const TXml_Node* list = root.Child(f::Server_List);
    if (!list) return Missing_Element({}, f::Server_List, error);

    QList<TOPC_UA_Server> servers;
    const QList<TXml_Node>& rows = list->children;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // Disabled servers are skipped entirely, and only the enabled ones are counted and placed.
        if (!Is_Set(rows[i], f::Enable)) continue;
        TOPC_UA_Server s;
        if (!Read_Server(rows[i], static_cast<int>(i + 1), s, error)) return false;
        servers.append(s);
    }
    // The servers are stored only after every enabled one has been read, so a stop leaves `main`
    // unchanged.
    main.opcua_server = servers;
    main.server_number = static_cast<std::uint32_t>(servers.size());
    Assign_OPC_UA_Addresses(main, section);
    return true;
}

qint64 Assign_OPC_UA_Addresses(TOPC_UA_Main& main, std::uint32_t section) {
    const qint64 servers = main.opcua_server.size();
    main.server_number = static_cast<std::uint32_t>(servers);
    // Addresses here are absolute: the section start is added once while placing, and the writer
    // adds nothing.
    main.opcua_server_add = section + OPC_UA_Header_Size;
    // Variable tables follow all server records, one table per server, in server order.
    qint64 r = qint64(section) + OPC_UA_Header_Size + OPC_UA_Server_Size * servers;
    for (TOPC_UA_Server& s : main.opcua_server) {
        s.num_requests = static_cast<std::uint32_t>(s.requests.size());
        s.requests_add = static_cast<std::uint32_t>(r);
        r += qint64(OPC_UA_Var_Size) * s.requests.size();
    }
    // The empty-text byte sits right after the last variable record, and every empty text points
    // at it. With no server it lies one header size after the section start.
    const qint64 e = r; // the empty-text byte
    qint64 a = e + 1;
    // The NTP address comes first, then five texts per server, as the writer appends them.
    main.ntp_address_add = Place_Text(main.ntp_address, a, e);
    for (TOPC_UA_Server& s : main.opcua_server) {
        s.server_address_add = Place_Text(s.server_address, a, e);
        s.username_add = Place_Text(s.username, a, e);
        s.password_add = Place_Text(s.password, a, e);
        s.cert_add = Place_Text(s.cert, a, e);
        s.priv_key_add = Place_Text(s.priv_key, a, e);
    }
    for (TOPC_UA_Server& s : main.opcua_server) {
        for (TOPC_UA_Var& v : s.requests) {
            // Identifier texts carry their length and no terminator; an empty one gets the
            // running address with length 0.
            if (v.identifierType == Node_String) {
                // The address advances by the QString length, while the writer appends Byte_Text
                // of the same string with no terminator.
                v.Astring_add = static_cast<std::uint32_t>(a);
                a += v.Astring.size();
            }
            if (v.identifierType == Node_ByteString) {
                v.byteString_add = static_cast<std::uint32_t>(a);
                a += v.byteString.size();
            }
        }
    }
    // Subtracting the section start gives the section's length.
    return a - section;
}

int Write_OPC_UA_Section(const TOPC_UA_Main& main, QByteArray& bank) {
    TBank_Writer w(bank);
    const auto& H = OPC_UA_Header_Fields;
    // The header is the first record of the replaced bank, matching opcua_server_add, which points
    // just past it.
    const qsizetype h = w.Add_Record(OPC_UA_Header_Size);
    w.Set(h, H[OH_Server_Number], main.server_number);
    w.Set(h, H[OH_NTP_Poll], main.ntp_poll);
    w.Set(h, H[OH_NTP_Address_Add], main.ntp_address_add);
    w.Set(h, H[OH_OPC_UA_Server_Add], main.opcua_server_add);

    const auto& S = OPC_UA_Server_Fields;
    for (const TOPC_UA_Server& s : main.opcua_server) {
        const qsizetype r = w.Add_Record(OPC_UA_Server_Size);
        w.Set(r, S[OS_Server_Address_Add], s.server_address_add);
        w.Set(r, S[OS_User_Pass_Auth_Flag], s.user_pass_auth_flag);
        w.Set(r, S[OS_Username_Add], s.username_add);
        w.Set(r, S[OS_Password_Add], s.password_add);
        w.Set(r, S[OS_Cert_Add], s.cert_add);
        w.Set(r, S[OS_Priv_Key_Add], s.priv_key_add);
        w.Set(r, S[OS_Security_Type], s.security_type);
        w.Set(r, S[OS_Security_Policy], s.security_policy);
        w.Set(r, S[OS_Num_Requests], s.num_requests);
        w.Set(r, S[OS_Requests_Add], s.requests_add);
    }

    const auto& V = OPC_UA_Var_Fields;
    for (const TOPC_UA_Server& s : main.opcua_server) {
        for (const TOPC_UA_Var& v : s.requests) {
            const qsizetype r = w.Add_Record(OPC_UA_Var_Size);
            w.Set(r, V[OV_Namespace_Index], v.namespaceIndex);
            w.Set(r, V[OV_Identifier_Type], v.identifierType);
            const TField_Desc& id = V[OV_Identifier];
            // The identifier field holds a different layout per type; unknown types leave it
            // zeroed.
            switch (v.identifierType) {
            case Node_Numeric:
                w.Set_Part(r, id, Identifier_Numeric, 4, v.numeric);
                break;
            case Node_String:
                w.Set_Part(r, id, Identifier_Text_Length, 4, static_cast<std::uint64_t>(v.Astring.size()));
                w.Set_Part(r, id, Identifier_Text_Add, 4, v.Astring_add);
                break;
            case Node_Guid:
                w.Set_Part(r, id, Identifier_Guid_Data1, 4, v.Guid.data1);
                w.Set_Part(r, id, Identifier_Guid_Data2, 2, v.Guid.data2);
                w.Set_Part(r, id, Identifier_Guid_Data3, 2, v.Guid.data3);
                for (int i = 0; i < 8; ++i) w.Set_Part(r, id, Identifier_Guid_Data4 + i, 1, v.Guid.data4[i]);
                break;
            case Node_ByteString:
                w.Set_Part(r, id, Identifier_Text_Length, 4, static_cast<std::uint64_t>(v.byteString.size()));
                w.Set_Part(r, id, Identifier_Text_Add, 4, v.byteString_add);
                break;
            default:
                break;
            }
            w.Set(r, V[OV_Position], v.position);
            w.Set(r, V[OV_Time], v.time);
            w.Set(r, V[OV_Atype], v.Atype);
            w.Set(r, V[OV_Is_Read], v.is_read);
            w.Set(r, V[OV_Options], v.options);
            w.Set(r, V[OV_Spare], v.spare);
            w.Set(r, V[OV_Start], v.Start);
            w.Set(r, V[OV_Tot], v.Tot);
        }
    }

    // Written at the address reserved as the empty-text byte; it must come after all variable
    // records and before any text.
    w.Append_Zero(); // Empty_Text_Byte
    auto text_z = [&w](const QString& text) {
        if (text.isEmpty()) return;
        w.Append(Byte_Text(text));
        w.Append_Zero();
    };
    // Texts follow in the order their addresses were placed; an empty text writes nothing, not
    // even a terminator.
    text_z(main.ntp_address);
    for (const TOPC_UA_Server& s : main.opcua_server) {
        text_z(s.server_address);
        text_z(s.username);
        text_z(s.password);
        text_z(s.cert);
        text_z(s.priv_key);
    }
    // Identifier texts come last and carry no terminator, since the record stores their length.
    for (const TOPC_UA_Server& s : main.opcua_server) {
        for (const TOPC_UA_Var& v : s.requests) {
            if (v.identifierType == Node_String) w.Append(Byte_Text(v.Astring));
            if (v.identifierType == Node_ByteString) w.Append(Byte_Text(v.byteString));
        }
    }
    // The writer's position after the last identifier, which is the section's byte count.
    return static_cast<int>(w.Pos());
}

} // namespace quillon::image
