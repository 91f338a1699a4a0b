// quillon-cli check over OPC_UA_Client.xml and MQTT_Set_Topic.xml: the editors' own checks,
// their warnings on standard error, and files that cannot be loaded.
#include "support/TestUtil.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace quillon {
namespace {

// Server_Attrs are the attributes every OPC_UA_Server element needs besides Enable. The
// cannot-be-loaded case leaves them all out and is refused at the first of them, ServerAddress.
const QByteArray Server_Attrs =
    "ServerAddress='a' Authorization='Anonymous' UserName='' Password='' Certificate='' "
    "PrivateKey='' SecurityType='None' SecurityPolicy='None' Mnemonic=''";

// Opc_File makes one enabled server whose read list holds the given variables and whose write list
// is empty.
QByteArray Opc_File(const QByteArray& readVars) {
    return "<OPC_UA_Client><OPC_UA_Server_List><OPC_UA_Server Enable='1' " + Server_Attrs +
           "><OPC_UA_Variables><OPC_UA_Read_Var>" + readVars +
           "</OPC_UA_Read_Var><OPC_UA_Write_Var/></OPC_UA_Variables></OPC_UA_Server></OPC_UA_Server_List>"
           "</OPC_UA_Client>";
}
// Opc_Var makes one enabled numeric read variable. Only its VarType and Position change, and those
// two set the bytes it takes in the internal data array.
QByteArray Opc_Var(const char* type, const char* position) {
    return QByteArray("<Variable Enable='1' DisplayName='v' NodeType='Numeric' NodeID='1' VarType='") + type +
           "' NameSpaceIndex='2' VarArray='Variable' Start='0' Length='0' Time='100' Position='" + position +
           "' Mnemonic=''/>";
}
// Mqtt_File makes one publish row of DataType Int, Dimension 4, at the given position, and an
// empty subscribe list.
QByteArray Mqtt_File(const char* position) {
    return QByteArray("<MQTT_Set_Topic><MQTT_Publish><row Topic='a/b' Retained='N' QoS='0' DataType='Int' "
                      "Dimension='4' Position='") +
           position + "' Template='$VALUE$' Mnemonic=''/></MQTT_Publish><MQTT_Subscribe/></MQTT_Set_Topic>";
}

struct Check_Case {
    const char* name;
    const char* file;
    QByteArray content;
    int exitCode;
    const char* out; // whole standard output
    const char* err; // a part of standard error, or empty for none
};

class Check_Table_Files : public ::testing::TestWithParam<Check_Case> {};

TEST_P(Check_Table_Files, Gives_The_Editors_Verdict) {
    const Check_Case& c = GetParam();
    QTemporaryDir home;
    const QString project = home.filePath(QStringLiteral("PROJECTS/P"));
    ASSERT_TRUE(QDir().mkpath(project));
    test::Write_All(project + QLatin1Char('/') + QLatin1String(c.file), c.content);
    // No --variant is passed, so the program's default variant has to check both of these files.
    const auto r = test::Run_Program(QStringLiteral("quillon-cli"), {QStringLiteral("--home"), home.path(),
                                                                     QStringLiteral("check"), project});
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err.toStdString();
    EXPECT_EQ(r.out.toStdString(), c.out);
    // A non-empty err is looked for as a substring, because the warning lines go on past the part
    // written here. An empty err requires standard error to be empty.
    if (*c.err)
        EXPECT_TRUE(r.err.contains(c.err)) << r.err.toStdString();
    else
        EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
}

// Each Int32 takes four bytes. At positions 0 and 4 they take bytes 0–3 and 4–7 and pass. At 0 and
// 2 they share bytes 2 to 3, which is only a warning. At 1498 one variable runs past byte 1499,
// the last valid position, which is also only a warning. Position 1500 breaks the 0..1499 rule and
// exits with 1. The MQTT file "<MQTT_Set_Topic>" is 16 characters long, so the parser stops at
// column 17. The expected texts are compared exactly as the program prints them.
INSTANTIATE_TEST_SUITE_P(
    Cases, Check_Table_Files,
    ::testing::Values(
        Check_Case{"opc_ua_passes", "OPC_UA_Client.xml",
                   Opc_File(Opc_Var("Int32", "0") + Opc_Var("Int32", "4")), 0, "", ""},
        Check_Case{
            "opc_ua_rule", "OPC_UA_Client.xml", Opc_File(Opc_Var("Int32", "0") + Opc_Var("Int8", "1500")), 1,
            "OPC_UA_Client.xml: Error in Server Number 1 in Read Variable 2!! Position must be between 0 and "
            "1499\n",
            ""},
        Check_Case{
            "opc_ua_overlap_is_a_warning", "OPC_UA_Client.xml",
            Opc_File(Opc_Var("Int32", "0") + Opc_Var("Int32", "2")), 0, "",
            "warning: OPC_UA_Client.xml: Warning: server 1, read variable 1 and server 1, read variable 2 "
            "overlap in the internal data array (bytes 2 to 3)."},
        Check_Case{"opc_ua_past_the_end_is_a_warning", "OPC_UA_Client.xml",
                   Opc_File(Opc_Var("Int32", "1498")), 0, "",
                   "warning: OPC_UA_Client.xml: Warning: server 1, read variable 1 reaches past the end"},
        Check_Case{"opc_ua_cannot_be_loaded", "OPC_UA_Client.xml",
                   "<OPC_UA_Client><OPC_UA_Server_List><OPC_UA_Server/></OPC_UA_Server_List></OPC_UA_Client>",
                   1, "OPC_UA_Client.xml, server 1, attribute \"ServerAddress\": the attribute is missing\n",
                   ""},
        Check_Case{"mqtt_passes", "MQTT_Set_Topic.xml", Mqtt_File("0"), 0, "", ""},
        Check_Case{"mqtt_rule", "MQTT_Set_Topic.xml", Mqtt_File("1500"), 1,
                   "MQTT_Set_Topic.xml: Error row 1!! [MQTT Publish] Position must be beetween 0 and 1499\n",
                   ""},
        Check_Case{"mqtt_past_the_end_is_a_warning", "MQTT_Set_Topic.xml", Mqtt_File("1498"), 0, "",
                   "warning: MQTT_Set_Topic.xml: Warning: publish row 1 reaches past the end"},
        Check_Case{
            "mqtt_not_well_formed", "MQTT_Set_Topic.xml", "<MQTT_Set_Topic>", 1,
            "MQTT_Set_Topic.xml: the file is not well-formed XML (line 1, column 17: no element found)\n",
            ""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace quillon
