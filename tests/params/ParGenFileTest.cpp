// ParGen.xml: defaults, reading by kind, writing, and the faults around them.
#include "params/core/ParGen_File.h"
#include "shell/core/Program.h"
#include "support/TestUtil.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace quillon::pargen {
namespace {

using test::Read_All;
using test::Write_All;

// Builds the path of a file in the params test data folder, whose root QUILLON_TEST_DATA supplies.
QString Data(const char* name) {
    return QStringLiteral(QUILLON_TEST_DATA "/params/") + QLatin1String(name);
}

class ParGenFile : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("ParGen.xml")); }
    // Writes the text as ParGen.xml and loads it. If the status is not Loaded, the check fails and
    // prints the loader's error, but the values are returned anyway.
    TParGen_Values Load_Text(const QByteArray& text) {
        Write_All(path(), text);
        const TParGen_Load l = Load_ParGen(path());
        EXPECT_EQ(l.status, TLoad_Status::Loaded) << l.error.toStdString();
        return l.values;
    }
};

TEST_F(ParGenFile, MissingFileGivesDefaultsWithTenSecondsSendTime) {
    const TParGen_Load l = Load_ParGen(path());
    // A missing file is told as Missing and gives the defaults built with true, including the
    // ten-second send time. Loading does not create the file.
    EXPECT_EQ(l.status, TLoad_Status::Missing);
    EXPECT_EQ(l.values[MQTT_ASync_Send_Time], QStringLiteral("10"));
    EXPECT_EQ(l.values[NTP_Server_URL], QStringLiteral("pool.ntp.org"));
    EXPECT_EQ(l.values[WiFi_Channel], QStringLiteral("1"));
    EXPECT_EQ(l.values[GSM_GPRS_AUTHTYPE], QStringLiteral("None"));
    EXPECT_EQ(l.values[OPC_UA_Client_IP4], QStringLiteral("5"));
    EXPECT_FALSE(QFileInfo::exists(path()));
}

TEST_F(ParGenFile, MissingElementsTakeTheirDefaultsAndTheSendTimeStaysEmpty) {
    const TParGen_Values v = Load_Text("<Par_Gen><MQTT_Server_URL>broker</MQTT_Server_URL></Par_Gen>");
    // Once the file exists, absent elements take the defaults built with false, and these leave
    // the send time empty.
    TParGen_Values expected = Default_Values(false);
    expected[MQTT_Server_URL] = QStringLiteral("broker");
    EXPECT_EQ(v, expected);
    EXPECT_EQ(v[MQTT_ASync_Send_Time], QString());
}

TEST_F(ParGenFile, WrittenDocumentIsTheRootWithAllElementsThenTheComment) {
    TParGen_Values v = Default_Values(true);
    // Writes the defaults built with true, then checks the exact bytes. The root comes first with
    // no XML declaration and no indentation, and a single comment follows it.
    ASSERT_TRUE(Save_ParGen(path(), v));
    const QByteArray bytes = Read_All(path());
    EXPECT_TRUE(
        bytes.startsWith("<Par_Gen><OPC_UA_Client_IP1>192</OPC_UA_Client_IP1><OPC_UA_Client_IP2>168<"));
    EXPECT_FALSE(bytes.contains("<?xml"));
    EXPECT_TRUE(bytes.contains("<GSM_GPRS_PASSWORD/></Par_Gen><!--SW_VERSION = 1.005-->"));
    EXPECT_FALSE(bytes.contains("\n<")); // no indentation

    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(bytes));
    const QDomNode root = doc.firstChild();
    ASSERT_EQ(root.nodeName(), QStringLiteral("Par_Gen"));
    EXPECT_TRUE(root.toElement().attributes().isEmpty());
    int i = 0;
    // Each child must be the next parameter in TPar order, holding its value as plain text with no
    // child elements. ASSERT_LT stops the loop before an index past Par_Count reaches
    // ParGen_Param.
    for (QDomNode n = root.firstChild(); !n.isNull(); n = n.nextSibling(), ++i) {
        ASSERT_LT(i, Par_Count);
        EXPECT_EQ(n.nodeName(), QLatin1String(ParGen_Param(static_cast<TPar>(i)).element));
        EXPECT_EQ(n.toElement().text(), v[i]);
        EXPECT_TRUE(n.toElement().firstChildElement().isNull());
    }
    // All 108 parameters are written, none skipped.
    EXPECT_EQ(i, 108);
    ASSERT_TRUE(root.nextSibling().isComment());
    EXPECT_EQ(root.nextSibling().nodeValue(), QStringLiteral("SW_VERSION = 1.005"));
    EXPECT_TRUE(root.nextSibling().nextSibling().isNull());
}

TEST_F(ParGenFile, RoundTripKeepsEveryValue) {
    TParGen_Values v = Default_Values(true);
    // The values test what a writer could lose: leading zeros, blanks at either end, line breaks,
    // markup characters and "]]>", characters beyond the first plane, and texts of blanks only.
    v[OPC_UA_Client_IP1] = QStringLiteral("007");
    v[Eth_Conn_Device_Name] = QStringLiteral("  gate way  ");
    v[MQTT_Password] = QStringLiteral("line 1\nline 2\n");
    v[MQTT_Will_Message] = QStringLiteral("<&>\"']]>");
    v[MQTT_Client_ID] = QStringLiteral("é€😀");
    v[WiFi_PWD] = QStringLiteral(" ");
    v[MQTT_Username] = QStringLiteral("  \t ");
    v[TLS_Server_Auth_Certificate] = QStringLiteral("-----BEGIN-----\nAB\n-----END-----");
    v[Select_Device] = QStringLiteral("2");
    v[WiFi_Channel] = QStringLiteral("0");
    v[GSM_GPRS_AUTHTYPE] = QStringLiteral("PAP or CHAP");
    v[TLS_Enable] = QStringLiteral("1");
    ASSERT_TRUE(Save_ParGen(path(), v));
    const TParGen_Load l = Load_ParGen(path());
    ASSERT_EQ(l.status, TLoad_Status::Loaded);
    EXPECT_EQ(l.values, v);
    // The build's reading of the window's values before they are written (its refusal in the
    // window) is the reading of the written file: the texts come back exactly.
    const TParGen_Read read = Read_ParGen_File(path());
    ASSERT_EQ(read.status, TLoad_Status::Loaded);
    // Read_ParGen_File gives the raw texts, and these must equal Texts_Of of the values that were
    // saved.
    EXPECT_TRUE(read.texts == Texts_Of(v));
}

// One row: a parameter, the text stored in the file, and the value Read_Value must give for it.
struct Read_Case {
    TPar param;
    const char* stored;
    const char* taken;
};

class ParGenRead : public ::testing::TestWithParam<Read_Case> {};

TEST_P(ParGenRead, KindDecidesHowTheTextIsTaken) {
    const Read_Case& c = GetParam();
    // The kind of the parameter description decides the conversion, so the same text can come back
    // differently: "01" is "0" for a flag but "1" for an int flag.
    EXPECT_EQ(Read_Value(ParGen_Param(c.param), QString::fromUtf8(c.stored)), QString::fromUtf8(c.taken))
        << ParGen_Param(c.param).element << " <- '" << c.stored << "'";
}

// Kinds: bytes and texts come back unchanged. Flags need exactly "1". Int flags accept any integer
// form equal to 1: blanks before it, a sign, "$" or "0x" hex. A position outside its list gives
// -1, and a non-number gives 0. A list entry matches ignoring case, and anything else gives the
// first entry.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ParGenRead,
    ::testing::Values(
        // octets and texts as they are
        Read_Case{OPC_UA_Client_IP1, "007", "007"}, Read_Case{OPC_UA_Client_IP2, " 12 ", " 12 "},
        Read_Case{Ethernet_SM1, "abc", "abc"}, Read_Case{Ethernet_SM2, "1000", "1000"},
        Read_Case{MQTT_Server_URL, " host ", " host "},
        // multi-line boxes keep their line breaks as "\n"
        Read_Case{MQTT_Password, "a\r\nb\rc", "a\nb\nc"},
        // boxes with a length limit show a longer stored text whole: the check names it
        Read_Case{Eth_Conn_Device_Name, "0123456789012345678901234567890123456789",
                  "0123456789012345678901234567890123456789"},
        Read_Case{GSM_GPRS_PIN, "123456789", "123456789"},
        Read_Case{WiFi_SSID, "0123456789012345678901234567890123", "0123456789012345678901234567890123"},
        // flags: exactly "1"
        Read_Case{MQTT_Clean_Session, "1", "1"}, Read_Case{MQTT_Clean_Session, "01", "0"},
        Read_Case{MQTT_Clean_Session, " 1", "0"}, Read_Case{MQTT_Clean_Session, "true", "0"},
        Read_Case{Eth_Conn_DHCP_Cable, "", "0"},
        // int flags: the integer 1
        Read_Case{TLS_Enable, "01", "1"}, Read_Case{TLS_Enable, " 1", "1"}, Read_Case{TLS_Enable, "$1", "1"},
        Read_Case{TLS_Enable, "0x1", "1"}, Read_Case{TLS_Enable, "+1", "1"}, Read_Case{TLS_Enable, "2", "0"},
        Read_Case{TLS_Enable, "1 ", "0"}, Read_Case{TLS_Enable, "yes", "0"}, Read_Case{WiFi_EN_DHCP, "", "0"},
        // list positions, without range check: outside the list nothing is selected
        Read_Case{Select_Device, "2", "2"}, Read_Case{Select_Device, "two", "0"},
        Read_Case{Select_Device, "", "0"}, Read_Case{Select_Device, "3", "-1"},
        Read_Case{Select_Device, "-1", "-1"}, Read_Case{WiFi_Channel, "11", "11"},
        Read_Case{WiFi_Channel, "12", "-1"}, Read_Case{WiFi_Max_Client, "$9", "9"},
        Read_Case{MQTT_Will_QoS, " 2", "2"},
        // entry texts: ignoring case, else the first entry
        Read_Case{GSM_GPRS_AUTHTYPE, "chap", "CHAP"},
        Read_Case{GSM_GPRS_AUTHTYPE, "pap OR chap", "PAP or CHAP"},
        Read_Case{GSM_GPRS_AUTHTYPE, "NONE", "None"}, Read_Case{GSM_GPRS_AUTHTYPE, "CHAP ", "None"},
        Read_Case{GSM_GPRS_AUTHTYPE, "", "None"}, Read_Case{GSM_GPRS_AUTHTYPE, "MSCHAP", "None"}));

TEST_F(ParGenFile, OddStoredTextsComeBackByTheirKind) {
    // odd_values.xml is a fixed data file. The expectations below are its stored texts read by
    // kind.
    const TParGen_Load l = Load_ParGen(Data("odd_values.xml"));
    ASSERT_EQ(l.status, TLoad_Status::Loaded);
    const TParGen_Values& v = l.values;
    EXPECT_EQ(v[OPC_UA_Client_IP1], QStringLiteral("007"));
    EXPECT_EQ(v[OPC_UA_Client_IP2], QStringLiteral(" 12"));
    EXPECT_EQ(v[TLS_Enable], QStringLiteral("1"));
    EXPECT_EQ(v[MQTT_Clean_Session], QStringLiteral("0"));
    EXPECT_EQ(v[GSM_GPRS_AUTHTYPE], QStringLiteral("CHAP"));
    EXPECT_EQ(v[Select_Device], QStringLiteral("0"));
    EXPECT_EQ(v[WiFi_EN_DHCP], QStringLiteral("1"));
    // When an element occurs twice, the first one is read.
    EXPECT_EQ(v[NTP_Poll_Time], QStringLiteral("60"));  // the first of two elements
    EXPECT_EQ(v[WiFi_Channel], QStringLiteral("1"));    // missing: channel 1, not "Auto Search"
    EXPECT_EQ(v[WiFi_Max_Client], QStringLiteral("0")); // missing: one client
    EXPECT_EQ(v[MQTT_ASync_Send_Time], QString());

    // Written back, the texts are the normalised ones.
    ASSERT_TRUE(Save_ParGen(path(), v));
    const QByteArray bytes = Read_All(path());
    EXPECT_TRUE(bytes.contains("<OPC_UA_Client_IP1>007</OPC_UA_Client_IP1>"));
    EXPECT_TRUE(bytes.contains("<TLS_Enable>1</TLS_Enable>"));
    EXPECT_TRUE(bytes.contains("<MQTT_Clean_Session>0</MQTT_Clean_Session>"));
    EXPECT_TRUE(bytes.contains("<GSM_GPRS_AUTHTYPE>CHAP</GSM_GPRS_AUTHTYPE>"));
    EXPECT_FALSE(bytes.contains("Unknown_Element"));
}

TEST_F(ParGenFile, TheFirstTopLevelNodeIsTheRoot) {
    const QByteArray body = "<Par_Gen><MQTT_Server_URL>broker</MQTT_Server_URL></Par_Gen>";
    // The first top-level node is taken as the root even when it is a comment or a declaration.
    // Then no parameter is read and every default comes back.
    EXPECT_EQ(Load_Text("<!-- note -->" + body), Default_Values(false));
    EXPECT_EQ(Load_Text("<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + body), Default_Values(false));
    // Any name will do for the root.
    EXPECT_EQ(Load_Text("<Other><MQTT_Server_URL>broker</MQTT_Server_URL></Other>")[MQTT_Server_URL],
              QStringLiteral("broker"));
    // Only children of the root count, in any order.
    const TParGen_Values v =
        Load_Text("<Par_Gen><X><MQTT_Server_URL>deep</MQTT_Server_URL></X>"
                  "<NTP_Poll_Time>5</NTP_Poll_Time><MQTT_Server_Port>8883</MQTT_Server_Port>"
                  "</Par_Gen>");
    EXPECT_EQ(v[MQTT_Server_URL], QString());
    EXPECT_EQ(v[NTP_Poll_Time], QStringLiteral("5"));
    EXPECT_EQ(v[MQTT_Server_Port], QStringLiteral("8883"));
}

TEST_F(ParGenFile, NotWellFormedFileIsReportedAndNothingOfItIsUsed) {
    const QByteArray broken = "<Par_Gen><MQTT_Server_URL>broker</MQTT_Server_URL>";
    Write_All(path(), broken);
    const TParGen_Load l = Load_ParGen(path());
    EXPECT_EQ(l.status, TLoad_Status::Unreadable);
    EXPECT_FALSE(l.error.isEmpty());
    // Nothing of the broken file is used: the values are the defaults built with true, and the
    // file is left as it was.
    EXPECT_EQ(l.values, Default_Values(true));
    EXPECT_EQ(Read_All(path()), broken);
}

TEST_F(ParGenFile, AFolderInPlaceOfTheFileIsUnreadable) {
    // A folder with the file's name cannot be opened as a file, so it is also reported as
    // Unreadable, with a reason.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("ParGen.xml")));
    const TParGen_Load l = Load_ParGen(path());
    EXPECT_EQ(l.status, TLoad_Status::Unreadable);
    EXPECT_FALSE(l.error.isEmpty());
}

TEST_F(ParGenFile, ValueThatXmlCannotCarryIsRefusedAndTheOldFileStays) {
    // Texts XML 1.0 cannot carry: control characters, a noncharacter and unpaired surrogates.
    const QString bad[] = {QStringLiteral("a") + QChar(0x01), QString(QChar(0xFFFE)), QString(QChar(0xD800)),
                           QStringLiteral("x") + QChar(0xDC00) + QStringLiteral("y"), QString(QChar(0x1B))};
    Write_All(path(), "old");
    for (const QString& text : bad) {
        TParGen_Values v = Default_Values(true);
        v[MQTT_Username] = text;
        // Find_Unstorable returns the first parameter holding such a character. Save_ParGen
        // refuses before writing, so the old file stays.
        EXPECT_EQ(Find_Unstorable(v), MQTT_Username);
        QString message;
        EXPECT_FALSE(Save_ParGen(path(), v, &message));
        EXPECT_EQ(
            message,
            QStringLiteral("Error!! MQTT / Username holds a character that cannot be stored in the file"));
        EXPECT_EQ(Read_All(path()), QByteArray("old"));
    }
    // Tabs, line breaks and characters beyond the first plane are fine.
    TParGen_Values v = Default_Values(true);
    v[TLS_Client_Auth_Key] = QStringLiteral("a\tb\nc") + QString::fromUcs4(U"\U0001F600");
    // Par_Count means no parameter holds such a character. A surrogate pair, a tab and a line
    // break are allowed.
    EXPECT_EQ(Find_Unstorable(v), Par_Count);
    // A gateway byte is named by its hint.
    v[WiFi_GAT2] = QString(QChar(0x07));
    QString message;
    EXPECT_FALSE(Save_ParGen(path(), v, &message));
    // The message names the group and, for a gateway byte, the hint text instead of a label.
    EXPECT_TRUE(message.contains(QStringLiteral("Wi-Fi / Insert Second byte of Default Gateway (IP1)")))
        << message.toStdString();
}

TEST_F(ParGenFile, WriteFailureIsReportedWithThePath) {
    const QString missing = dir.filePath(QStringLiteral("no/such/folder/ParGen.xml"));
    QString message;
    // The missing folders are not created. The message starts with the path, and no file appears.
    EXPECT_FALSE(Save_ParGen(missing, Default_Values(true), &message));
    EXPECT_TRUE(
        message.startsWith(QStringLiteral("The file ") + missing + QStringLiteral(" cannot be written (")))
        << message.toStdString();
    EXPECT_FALSE(QFileInfo::exists(missing));
}

TEST_F(ParGenFile, SavingReplacesTheWholeFile) {
    // The unknown element is dropped on save, and the absent send time is written as an empty
    // element, in either of XML's two forms.
    Write_All(path(), "<Par_Gen><Unknown>1</Unknown><MQTT_Server_URL>x</MQTT_Server_URL></Par_Gen>");
    TParGen_Values v = Load_ParGen(path()).values;
    ASSERT_TRUE(Save_ParGen(path(), v));
    const QByteArray bytes = Read_All(path());
    EXPECT_FALSE(bytes.contains("Unknown"));
    EXPECT_TRUE(bytes.contains("<MQTT_Server_URL>x</MQTT_Server_URL>"));
    EXPECT_TRUE(bytes.contains("<MQTT_ASync_Send_Time/>") ||
                bytes.contains("<MQTT_ASync_Send_Time></MQTT_ASync_Send_Time>"));
}

} // namespace
} // namespace quillon::pargen
