// The OPC UA client configuration: records, OPC_UA_Client.xml, the checks and the positions.
#include "image/core/OPC_UA_Section.h"
#include "opcua/core/OPC_UA_Client_Config.h"

#include <gtest/gtest.h>

#include <functional>

using namespace quillon;
using namespace quillon::opcua;

namespace {

// Builds an enabled variable whose fields each pass Controllo_Dati, so a case can change one field
// and see one rule fail; the type goes through Set_VarType and the position is kept as text.
TOPC_UA_Variable Var(const QString& type, const QString& position, bool enable = true) {
    TOPC_UA_Variable v;
    v.Enable = enable;
    v.DispalyName = QStringLiteral("v");
    v.Set_VarType(type);
    v.Position = position;
    v.VarArray = QStringLiteral("Variable");
    // Both Start and Len get "0"; a String variable needs these set, and other types ignore Start.
    v.Start = v.Len = QStringLiteral("0");
    v.Time = QStringLiteral("1000");
    v.OnChange = v.OnCMD = v.OnTimer = QStringLiteral("N");
    return v;
}

// Builds an enabled, anonymous server with no security; the read and write lists are moved into
// Var_List_R and Var_List_W.
TOPC_UA_Server Server(QList<TOPC_UA_Variable> read, QList<TOPC_UA_Variable> write = {}) {
    TOPC_UA_Server s;
    s.Enable = true;
    s.ServerAddress = QStringLiteral("opc.tcp://plc:4840");
    s.Authorization = QStringLiteral("Anonymous");
    s.SecurityType = s.SecurityPolicy = QStringLiteral("None");
    s.Var_List_R = std::move(read);
    s.Var_List_W = std::move(write);
    return s;
}

} // namespace

// Setting dataType to 15 or -1 makes VarType() report Boolean, the same name as a new variable's
// default type.
TEST(OPC_UA_Variable, A_New_Variable_Is_A_Numeric_Node_0_Of_Type_Boolean) {
    TOPC_UA_Variable v;
    EXPECT_EQ(v.NodeType(), QStringLiteral("Numeric"));
    EXPECT_EQ(v.NodeID(), QStringLiteral("0"));
    EXPECT_EQ(v.VarType(), QStringLiteral("Boolean"));
    v.dataType = 15;
    EXPECT_EQ(v.VarType(), QStringLiteral("Boolean"));
    v.dataType = -1;
    EXPECT_EQ(v.VarType(), QStringLiteral("Boolean"));
}

// NodeType ignores case but not blanks, and an unknown name falls back to Numeric. Each identifier
// form keeps its own value, so changing the type changes what NodeID() shows without erasing the
// others.
TEST(OPC_UA_Variable, Identifier_Forms_Live_Side_By_Side) {
    TOPC_UA_Variable v;
    v.Set_NodeType(QStringLiteral("gUiD"));
    EXPECT_EQ(v.NodeType(), QStringLiteral("Guid"));
    // A Guid ID is trimmed and upper-cased on the way in.
    v.Set_NodeID(QStringLiteral("  00112233-4455-6677-8899-aabbccddeeff "));
    EXPECT_EQ(v.NodeID(), QStringLiteral("00112233-4455-6677-8899-AABBCCDDEEFF"));
    v.Set_NodeType(QStringLiteral("Guid ")); // a trailing blank matches nothing: numeric
    EXPECT_EQ(v.NodeType(), QStringLiteral("Numeric"));
    // Under Numeric, text that is not a number reads back as "0".
    v.Set_NodeID(QStringLiteral("abc"));
    EXPECT_EQ(v.NodeID(), QStringLiteral("0"));
    // 4294967295 is the largest unsigned 32-bit value; the numeric field holds it without loss.
    v.Set_NodeID(QStringLiteral("4294967295")); // the whole unsigned range
    EXPECT_EQ(v.numeric, 4294967295u);
    v.Set_NodeType(QStringLiteral("String"));
    EXPECT_EQ(v.NodeID(), QString()); // the string form was never set
    v.Set_NodeID(QStringLiteral("abc"));
    EXPECT_EQ(v.NodeID(), QStringLiteral("abc"));
    v.Set_NodeType(QStringLiteral("guid"));
    EXPECT_EQ(v.NodeID(), QStringLiteral("00112233-4455-6677-8899-AABBCCDDEEFF")); // kept
}

// Serialize_Config and Parse_Config return a value that is false on success. The file stores
// VarArray as "Var" and the Y/N flags as 1/0. The same bytes then go to the image reader, which
// builds one request per variable.
TEST(OPC_UA_Client_File, Round_Trip_And_What_The_Compiler_Reads) {
    TOPC_UA_Variable big = Var(QStringLiteral("UInt32"), QStringLiteral("4"));
    big.Set_NodeID(QStringLiteral("4294967295"));
    big.nameSpaceIndex = 3;
    TOPC_UA_Variable text = Var(QStringLiteral("String"), QStringLiteral("8"));
    text.Set_NodeType(QStringLiteral("String"));
    text.Set_NodeID(QStringLiteral("Line 3.Temperature"));
    text.Start = QStringLiteral("2");
    text.Len = QStringLiteral("10");
    TOPC_UA_Variable written = Var(QStringLiteral("Int16"), QStringLiteral("0"));
    written.OnTimer = QStringLiteral("Y");
    written.Swap_Word = true;
    TOPC_UA_Server s = Server({big, text}, {written});
    s.Certificate = QStringLiteral("-----BEGIN CERTIFICATE-----\nMIIB\n-----END CERTIFICATE-----\n");
    QByteArray bytes;
    // Falsy means no error; the bytes are only valid past this point.
    ASSERT_FALSE(Serialize_Config({s}, bytes));
    EXPECT_TRUE(
        bytes.startsWith("<OPC_UA_Client><OPC_UA_Server_List><OPC_UA_Server Enable=\"1\" ServerAddress="));
    // "Variable" is written as "Var" and OnTimer "Y" as "1", in this attribute order.
    EXPECT_TRUE(
        bytes.contains("VarArray=\"Var\" Start=\"0\" Length=\"0\" OnChange=\"0\" OnCMD=\"0\" OnTimer=\"1\""));

    TOPC_UA_Server_List back;
    ASSERT_FALSE(Parse_Config(bytes, back));
    ASSERT_EQ(back.size(), 1);
    EXPECT_EQ(back[0].Certificate, s.Certificate);
    ASSERT_EQ(back[0].Var_List_R.size(), 2);
    EXPECT_EQ(back[0].Var_List_R[0].NodeID(), QStringLiteral("4294967295"));
    EXPECT_EQ(back[0].Var_List_R[0].nameSpaceIndex, 3);
    EXPECT_EQ(back[0].Var_List_R[1].NodeID(), QStringLiteral("Line 3.Temperature"));
    EXPECT_EQ(back[0].Var_List_R[1].Len, QStringLiteral("10"));
    ASSERT_EQ(back[0].Var_List_W.size(), 1);
    EXPECT_EQ(back[0].Var_List_W[0].OnTimer, QStringLiteral("Y"));
    EXPECT_TRUE(back[0].Var_List_W[0].Swap_Word);
    // A parsed variable keeps the file spelling "Var" instead of the "Variable" it was built with.
    EXPECT_EQ(back[0].Var_List_W[0].VarArray, QStringLiteral("Var"));

    image::TOPC_UA_Main main;
    image::TImage_Error error;
    // Read_OPC_UA_Client_Bytes returns true on success and fills error otherwise; Stop_Message
    // makes that error readable in the test output.
    ASSERT_TRUE(image::Read_OPC_UA_Client_Bytes(bytes, 0xA0000, main, error))
        << image::Stop_Message(error).toStdString();
    ASSERT_EQ(main.opcua_server.size(), 1);
    // Three requests, one for each of the two read variables and the one write variable. The read
    // variables come first, in list order.
    ASSERT_EQ(main.opcua_server[0].requests.size(), 3);
    EXPECT_EQ(main.opcua_server[0].requests[0].numeric, 4294967295u);
    EXPECT_EQ(main.opcua_server[0].requests[1].Astring, QStringLiteral("Line 3.Temperature"));
}

// The server and variable elements here are named S and V, and the file still loads. The
// attributes VarArray, Start, Length, OnChange, OnCMD and OnTimer are missing, and the parser
// fills in the same defaults the Var helper uses. Out-of-range numbers wrap instead of failing.
TEST(OPC_UA_Client_File, Older_And_Hand_Made_Files_Load_As_The_Editor_Reads_Them) {
    TOPC_UA_Server_List servers;
    ASSERT_FALSE(Parse_Config(
        "<OPC_UA_Client><OPC_UA_Server_List><S Enable='true' ServerAddress='a' Authorization='Anonymous' "
        "UserName='' "
        "Password='' Certificate='' PrivateKey='' SecurityType='None' SecurityPolicy='None' Mnemonic=''>"
        "<OPC_UA_Variables><OPC_UA_Read_Var/><OPC_UA_Write_Var><V Enable='1' DisplayName='w' "
        "NodeType='numeric' "
        "NodeID='-1' VarType='int32' NameSpaceIndex='70000' Time='' Position='3' "
        "Mnemonic=''/></OPC_UA_Write_Var>"
        "</OPC_UA_Variables></S></OPC_UA_Server_List></OPC_UA_Client>",
        servers));
    ASSERT_EQ(servers.size(), 1);
    // Enable='true' leaves the server disabled.
    EXPECT_FALSE(servers[0].Enable); // only "1" enables
    const TOPC_UA_Variable& w = servers[0].Var_List_W[0];
    // 70000 wraps modulo 65536, so the index becomes 4464.
    EXPECT_EQ(w.nameSpaceIndex, 70000 % 65536);
    // NodeID '-1' under a numeric type wraps to the unsigned 32-bit maximum.
    EXPECT_EQ(w.NodeID(), QStringLiteral("4294967295"));
    // 'int32' in any case is read as Int32.
    EXPECT_EQ(w.VarType(), QStringLiteral("Int32"));
    EXPECT_EQ(w.VarArray, QStringLiteral("Variable"));
    EXPECT_EQ(w.Start, QStringLiteral("0"));
    EXPECT_EQ(w.OnTimer, QStringLiteral("N"));
    QByteArray bytes;
    ASSERT_FALSE(Serialize_Config(servers, bytes));
    // Saving again writes the default values out explicitly.
    EXPECT_TRUE(bytes.contains("VarArray=\"Var\" Start=\"0\" Length=\"0\"")) << bytes.constData();
}

// name becomes the generated test-name suffix, and detail is the exact text Detail() must return.
struct Load_Refusal {
    const char* name;
    const char* body; // inside OPC_UA_Server_List
    const char* detail;
};

class OPC_UA_Client_Refusal : public ::testing::TestWithParam<Load_Refusal> {};

// servers starts with one entry, so the isEmpty check shows that a refused load clears the output
// list instead of leaving it partly filled.
TEST_P(OPC_UA_Client_Refusal, Names_The_Place) {
    TOPC_UA_Server_List servers{Server({})};
    const QByteArray bytes = QByteArray("<OPC_UA_Client><OPC_UA_Server_List>") + GetParam().body +
                             "</OPC_UA_Server_List></OPC_UA_Client>";
    // The result is truthy only on failure and carries a Detail() that names the file, the 1-based
    // server and variable, and the attribute or element involved.
    const auto failure = Parse_Config(bytes, servers);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Detail().toStdString(), GetParam().detail);
    EXPECT_TRUE(servers.isEmpty()); // nothing partly loaded
}

// Every server attribute Parse_Config asks for. It is spliced in by literal concatenation so a
// case only fails on the part it leaves out.
#define SERVER_ATTRS                                                                                         \
    "ServerAddress='a' Authorization='Anonymous' UserName='' Password='' Certificate='' PrivateKey='' "      \
    "SecurityType='None' SecurityPolicy='None' Mnemonic=''"

// Each case leaves out exactly one required piece. With only ServerAddress given, the first
// missing attribute reported is Authorization. A missing write list is refused even when the read
// list is present.
INSTANTIATE_TEST_SUITE_P(
    Cases, OPC_UA_Client_Refusal,
    ::testing::Values(
        Load_Refusal{"server_attribute", "<OPC_UA_Server ServerAddress='a'/>",
                     "OPC_UA_Client.xml, server 1, attribute \"Authorization\": the attribute is missing"},
        Load_Refusal{"variables_element", "<OPC_UA_Server " SERVER_ATTRS "/>",
                     "OPC_UA_Client.xml, server 1, element \"OPC_UA_Variables\": the element is missing"},
        Load_Refusal{"write_list",
                     "<OPC_UA_Server " SERVER_ATTRS "><OPC_UA_Variables><OPC_UA_Read_Var/>"
                     "</OPC_UA_Variables></OPC_UA_Server>",
                     "OPC_UA_Client.xml, server 1, element \"OPC_UA_Write_Var\": the element is missing"},
        Load_Refusal{"variable_attribute",
                     "<OPC_UA_Server " SERVER_ATTRS "><OPC_UA_Variables><OPC_UA_Read_Var/><OPC_UA_Write_Var>"
                     "<Variable DisplayName=''/></OPC_UA_Write_Var></OPC_UA_Variables></OPC_UA_Server>",
                     "OPC_UA_Client.xml, server 1, write variable 1, attribute \"NodeType\": the attribute "
                     "is missing"}),
    [](const auto& info) { return std::string(info.param.name); });

// At load time, the other attributes may be empty strings; only a NameSpaceIndex that is not an
// integer is refused, and the message quotes the value.
TEST(OPC_UA_Client_File, A_Namespace_Index_That_Is_No_Number_Stops_The_Load) {
    TOPC_UA_Server_List servers;
    const auto failure = Parse_Config(
        "<OPC_UA_Client><OPC_UA_Server_List><OPC_UA_Server " SERVER_ATTRS
        "><OPC_UA_Variables><OPC_UA_Read_Var>"
        "<Variable DisplayName='' NodeType='' NodeID='' VarType='' NameSpaceIndex='x' Time='' Position='' "
        "Mnemonic=''/></OPC_UA_Read_Var><OPC_UA_Write_Var/></OPC_UA_Variables></OPC_UA_Server></"
        "OPC_UA_Server_List>"
        "</OPC_UA_Client>",
        servers);
    ASSERT_TRUE(failure);
    EXPECT_EQ(
        failure->Detail().toStdString(),
        "OPC_UA_Client.xml, server 1, read variable 1, attribute \"NameSpaceIndex\": the value is not an "
        "integer: \"x\"");
}

// read selects which list of the second server the variable goes into.
struct Check_Case {
    const char* name;
    TOPC_UA_Variable variable;
    bool read;
    const char* message; // empty: passes
};

class OPC_UA_Check : public ::testing::TestWithParam<Check_Case> {};

// The first server holds only a valid Int16, so any failure must come from the second server.
// group and row are 1-based server and variable numbers, and section names the list the variable
// came from.
TEST_P(OPC_UA_Check, First_Failing_Rule_With_Server_And_Variable_Numbers) {
    const Check_Case& c = GetParam();
    // The variable under test is the second of the second server's list.
    TOPC_UA_Server second = c.read
                                ? Server({Var(QStringLiteral("Int16"), QStringLiteral("0")), c.variable})
                                : Server({}, {Var(QStringLiteral("Int16"), QStringLiteral("0")), c.variable});
    const auto failure =
        Controllo_Dati({Server({Var(QStringLiteral("Int16"), QStringLiteral("0"))}), second});
    // An empty message means the case must pass. gtest builds the streamed text only when the
    // expectation fails, so failure is dereferenced only when it holds a problem.
    if (*c.message == '\0') {
        EXPECT_FALSE(failure) << failure->problem.Text().toStdString();
        return;
    }
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->problem.Text().toStdString(), c.message);
    EXPECT_EQ(failure->group, 2);
    EXPECT_EQ(failure->row, 2);
    EXPECT_EQ(failure->section, c.read ? opcua::Section_Read : opcua::Section_Write);
}

// Takes the variable by value, so the shared baseline passed in stays untouched.
TOPC_UA_Variable With(TOPC_UA_Variable v, std::function<void(TOPC_UA_Variable&)> edit) {
    edit(v);
    return v;
}

// A String variable at position 0, used as the base for the Start and Length rules.
const TOPC_UA_Variable Str = Var(QStringLiteral("String"), QStringLiteral("0"));

// Rules as the cases show them: String needs Start and a non-negative Length, while Int16 does not
// look at Start. VarArray is trimmed and matched without case. A read variable needs a Time above
// 0, and a write variable needs one only with OnTimer "Y". Positions run from 0 to 1499 inclusive.
// A default-constructed variable with empty fields passes.
INSTANTIATE_TEST_SUITE_P(
    Rules, OPC_UA_Check,
    ::testing::Values(
        Check_Case{"string_without_start", With(Str, [](auto& v) { v.Start = QString(); }), true,
                   "Error in Server Number 2 in Read Variable 2!! Start byte is Wrong"},
        Check_Case{"int16_ignores_start", With(Var("Int16", "2"), [](auto& v) { v.Start = QString(); }), true,
                   ""},
        Check_Case{"string_without_length", With(Str, [](auto& v) { v.Len = QStringLiteral("-3"); }), true,
                   "Error in Server Number 2 in Read Variable 2!! Length is Wrong"},
        Check_Case{"empty_var_array", With(Str, [](auto& v) { v.VarArray = QStringLiteral("  "); }), true,
                   "Error in Server Number 2 in Read Variable 2!! Var/Array cannot be empty"},
        Check_Case{"bytestring_array",
                   With(Var("ByteString", "0"), [](auto& v) { v.VarArray = QStringLiteral(" array"); }), true,
                   "Error in Server Number 2 in Read Variable 2!! The String and ByteString cannot be Array"},
        Check_Case{"array_length",
                   With(Var("Int32", "0"),
                        [](auto& v) {
                            // An Array must have a numeric Length, like a String.
                            v.VarArray = QStringLiteral("Array");
                            v.Len = QStringLiteral("x");
                        }),
                   true, "Error in Server Number 2 in Read Variable 2!! Length is Wrong"},
        Check_Case{"read_time_empty", With(Var("Int32", "0"), [](auto& v) { v.Time = QStringLiteral(" "); }),
                   true, "Error in Server Number 2 in Read Variable 2!! Time cannot be empty"},
        Check_Case{"read_time_zero", With(Var("Int32", "0"), [](auto& v) { v.Time = QStringLiteral("0"); }),
                   true, "Error in Server Number 2 in Read Variable 2!! Time must be major to 0"},
        Check_Case{"position_1499_passes", Var("Int8", "1499"), true, ""},
        Check_Case{"position_1500", Var("Int8", "1500"), true,
                   "Error in Server Number 2 in Read Variable 2!! Position must be between 0 and 1499"},
        Check_Case{"position_empty", Var("Int8", ""), true,
                   "Error in Server Number 2 in Read Variable 2!! Position cannot be empty"},
        Check_Case{"disabled_and_empty_passes", TOPC_UA_Variable{}, true, ""},
        Check_Case{"write_no_timer_no_time", With(Var("Int8", "3"), [](auto& v) { v.Time = QString(); }),
                   false, ""},
        Check_Case{"write_timer_no_time",
                   With(Var("Int8", "3"),
                        [](auto& v) {
                            // OnTimer "Y" makes Time required for a write variable.
                            v.Time = QString();
                            v.OnTimer = QStringLiteral("Y");
                        }),
                   false, "Error in Server Number 2 in Write Variable 2!! Time cannot be empty"},
        Check_Case{"write_position", Var("Int8", "abc"), false,
                   "Error in Server Number 2 in Write Variable 2!! Position must be between 0 and 1499"}),
    [](const auto& info) { return std::string(info.param.name); });

// The first server's read bytes end at 14 (Int32 at 10 takes 4), although its last variable, a
// Double at 0, ends at 8. So the start is the highest end of the earlier servers, not the end of
// the last variable. Auto_Position then lays out server 1 from there.
TEST(OPC_UA_Positions, Auto_Pos_Starts_After_The_Previous_Server) {
    TOPC_UA_Server_List servers{
        Server({Var(QStringLiteral("Int32"), QStringLiteral("10")),
                Var(QStringLiteral("Double"), QStringLiteral("0"))}),
        Server({Var(QStringLiteral("DateTime"), {}), Var(QStringLiteral("String"), {}),
                Var(QStringLiteral("Guid"), {}), Var(QStringLiteral("Boolean"), {}, false)},
               {Var(QStringLiteral("Int16"), {})})};
    // Both values start at -1, so the checks show that Start_Position set each one.
    int read = -1, write = -1;
    Start_Position(servers, 1, read, write);
    EXPECT_EQ(read, 14);
    EXPECT_EQ(write, 0); // the first server has no write variables
    Auto_Position(servers, 1);
    QStringList positions;
    for (const TOPC_UA_Variable& v : servers[1].Var_List_R) positions << v.Position;
    // The sizes used are DateTime 8, String 20 and Guid 16 bytes. The disabled Boolean still gets
    // the next free position, 58.
    EXPECT_EQ(positions, (QStringList{"14", "22", "42", "58"})); // 8, 20, 16 bytes; disabled ones too
    EXPECT_EQ(servers[1].Var_List_W[0].Position, QStringLiteral("0"));

    // With no earlier server, positions start at 0 and each Boolean takes one byte: 0, 1, 2.
    TOPC_UA_Server_List first{Server({Var("Boolean", {}), Var("Boolean", {}), Var("Boolean", {})})};
    Auto_Position(first, 0);
    EXPECT_EQ(first[0].Var_List_R[2].Position, QStringLiteral("2"));
}

// The Int32 at 1498 covers bytes 1498 to 1501, past the last byte 1499. Server 1's Int32 at 0
// (bytes 0 to 3) meets server 2's Int16 at 2 (bytes 2 to 3). The disabled Int16 at 2 and the write
// Int32 at 0 get no warning.
TEST(OPC_UA_Positions, Overlaps_Across_Servers_And_Values_Past_The_End_Are_Warned_About) {
    const TOPC_UA_Server_List servers{
        Server({Var("Int32", "0"), Var("Int32", "1498")}),
        Server({Var("Int16", "2"), Var("Int16", "2", false)}, {Var("Int32", "0")})};
    QStringList texts;
    for (const TMessage& m : Position_Warnings(servers)) texts << m.Text();
    EXPECT_EQ(texts,
              (QStringList{"Warning: server 1, read variable 2 reaches past the end of the internal data "
                           "array (bytes 1498 to 1501; the last byte is 1499).",
                           "Warning: server 1, read variable 1 and server 2, read variable 1 overlap in the "
                           "internal data array (bytes 2 to 3)."}));
    // Position 1498 is still within 0 to 1499, so Controllo_Dati accepts a list that only raises
    // warnings.
    EXPECT_FALSE(Controllo_Dati(servers)); // warnings do not refuse
}
