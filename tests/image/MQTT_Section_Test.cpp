// Bank 3: the MQTT section.
#include "Image_Test_Util.h"
#include "support/TestUtil.h"

#include "image/core/MQTT_Section.h"
#include "mqtt/core/MQTT_Conversions.h"

#include <gtest/gtest.h>

using namespace quillon;
using namespace quillon::test;

namespace {

constexpr std::uint32_t S = 0xC0000;

QByteArray Bank3(const QStringList& publish, const QStringList& subscribe, const Key_Values& pargen = {}) {
    Project p;
    p.write("ParGen.xml", Par_Gen_Xml(pargen));
    p.write("MQTT_Set_Topic.xml", MQTT_Set_Topic_Xml(publish, subscribe));
    return p.build().bank3;
}

TEST(MQTT_Conversions, DataTypes) {
    // Str_To_MQTT_Data_Type ignores surrounding blanks and letter case, so "base64" gives 3, " Int
    // " gives 1 and "FLOAT" gives 2.
    EXPECT_EQ(Str_To_MQTT_Data_Type("base64"), 3);
    EXPECT_EQ(Str_To_MQTT_Data_Type(" Int "), 1);
    EXPECT_EQ(Str_To_MQTT_Data_Type("FLOAT"), 2);
    EXPECT_EQ(Str_To_MQTT_Data_Type("String"), 0);
    // Any text it does not recognise, here "Double" and the empty text, falls back to 0, the same
    // code as "String".
    EXPECT_EQ(Str_To_MQTT_Data_Type("Double"), 0);
    EXPECT_EQ(Str_To_MQTT_Data_Type(""), 0);
    // The reverse conversion writes the table's own spelling, so code 3 comes back as "Base64"
    // whatever case was read in.
    EXPECT_EQ(MQTT_Data_Type_To_Str(3), "Base64");
    // Remove_CR_LF drops every CR and every LF wherever it stands, not only at the end:
    // "a\r\nb\nc\r" becomes "abc".
    EXPECT_EQ(image::Remove_CR_LF("a\r\nb\nc\r"), "abc");
}

TEST(MQTT_Section, ConnectionAndTLSTextsFollowTheFixedPart) {
    // The empty password and the empty client certificate take two different empty forms. The
    // password reference is written as ref(0, 0). The certificate address points at S + 173, the
    // zero byte that ends the fixed part. The two-byte é is why the later offsets move on by one.
    const QByteArray b =
        Bank3({}, {}, {{"MQTT_Server_URL", "b"},       {"MQTT_Server_Port", "8883"},
                       {"MQTT_Client_ID", "id"},       {"MQTT_Keep_Alive", "60"},
                       {"MQTT_Clean_Session", "1"},    {"MQTT_WillFlag", "1"},
                       {"MQTT_Will_Topic_Name", "wt"}, {"MQTT_Will_Message", QString::fromUtf8("\xc3\xa9")},
                       {"MQTT_Will_Retained", "1"},    {"MQTT_Will_QoS", "2"},
                       {"MQTT_Username", "u"},         {"MQTT_Password", ""},
                       {"MQTT_ASync_Send_Time", "5"},  {"TLS_Enable", "1"},
                       {"TLS_En_Server_Auth", "1"},    {"TLS_Server_Auth_Certificate", "CA"},
                       {"TLS_En_Client_Auth", "0"},    {"TLS_Client_Auth_Certificate", ""},
                       {"TLS_Client_Auth_Key", "KEY"}, {"TLS_Client_Auth_Key_Password", "kp"}});
    // Offsets: b 174, id 176, wt 179, é 182 (two bytes), u 185, CA 187, KEY 190, kp 194; end 197.
    const QByteArray fixed = Bytes()
                                 .u32(2)
                                 .u32(5)
                                 .u32(S + 174)
                                 .u16(8883)
                                 .str("MQTC")
                                 .u32(0)
                                 .u8(4)
                                 .ref(S + 176, 2)
                                 .u16(60)
                                 .u8(1)
                                 .u8(1)
                                 .str("MQTW")
                                 .u32(0)
                                 .ref(S + 179, 2)
                                 .ref(S + 182, 2)
                                 .u8(1)
                                 .u8(2)
                                 .ref(S + 185, 1)
                                 .ref(0, 0)
                                 .u32(0)
                                 .u32(S)
                                 .u32(S)
                                 .u32(S)
                                 .u32(0)
                                 .u32(S)
                                 .u32(1)
                                 .u32(1)
                                 .u32(S + 187)
                                 .u32(2)
                                 .u32(0)
                                 .u32(S + 173)
                                 .u32(0)
                                 .u32(S + 190)
                                 .u32(3)
                                 .u32(0)
                                 .u32(S + 194)
                                 .u32(S + 173)
                                 .u32(0)
                                 .u8(0);
    // Guards the split at offset 174: if the expected layout changed size, the two comparisons
    // below would cut the bank in the wrong place.
    ASSERT_EQ(fixed.size(), 174);
    // Hex with spaces makes a failure show which byte of the fixed part differs.
    EXPECT_EQ(b.left(174).toHex(' '), fixed.toHex(' '));
    // The texts follow in the order they are first referenced, each with its zero. é stays as its
    // two UTF-8 bytes, so "u" starts at 185 and "kp" at 194.
    EXPECT_EQ(b.mid(174), QByteArray(Bytes()
                                         .strz("b")
                                         .strz("id")
                                         .strz("wt")
                                         .strz("\xc3\xa9")
                                         .strz("u")
                                         .strz("CA")
                                         .strz("KEY")
                                         .strz("kp")));
}

TEST(MQTT_Section, SubscribeEntriesWithTheirTablesAndTemplates) {
    // The second row has an empty topic and no Template attribute, to show the defaults for both.
    const QByteArray b = Bank3({}, {Subscribe_Row({{"Topic", "in/a"},
                                                   {"QoS", "1"},
                                                   {"DataType", "Float"},
                                                   {"Dimension", "8"},
                                                   {"Position", "20"},
                                                   {"Template", "{\"v\":\n$VALUE$}"}}),
                                    Subscribe_Row({{"Topic", ""}, {"QoS", "2"}, {"Template", "<absent>"}})});
    // No broker: the subscribe topic references start at 174.
    EXPECT_EQ(U32_At(b, 97), 2u);
    EXPECT_EQ(U32_At(b, 101), S + 174);
    // The two topic references take 12 bytes each, so the topic texts start at 174 + 24 = 198.
    const int texts = 174 + 24;
    // The empty topic of the second row gets ref(0, 0) and adds no text, so only "in/a" follows.
    EXPECT_EQ(b.mid(174, 24), QByteArray(Bytes().ref(S + texts, 4).ref(0, 0)));
    EXPECT_EQ(b.mid(texts, 5), QByteArray(Bytes().strz("in/a")));
    // "in/a" and its zero take 5 bytes. The QoS table holds one u32 per subscribe row right after
    // it.
    const int qos = texts + 5;
    EXPECT_EQ(U32_At(b, 105), S + qos);
    EXPECT_EQ(b.mid(qos, 8), QByteArray(Bytes().u32(1).u32(2)));
    // The two QoS values take 8 bytes, so the subscribe records begin at 211. Their address is
    // stored at offset 109.
    const int records = qos + 8;
    EXPECT_EQ(U32_At(b, 109), S + records);
    // Each subscribe record is 27 bytes, so two of them take 54, and the template texts come right
    // after the records.
    const int templates = records + 54;
    // The first row gives position 20, dimension 8 and Float as 2. Its template address is
    // followed by a field that points at the empty-text byte.
    const QByteArray first =
        Bytes().u32(20).u32(8).u32(2).u32(S + templates).u32(S + 173).u32(0).u16(0).u8(0);
    // With nothing set, the row gets position 0, a dimension of 4 and type 0. Its template sits 15
    // bytes on, because the first template is 14 characters plus its zero.
    const QByteArray second =
        Bytes().u32(0).u32(4).u32(0).u32(S + templates + 15).u32(S + 173).u32(0).u16(0).u8(0);
    EXPECT_EQ(b.mid(records, 27).toHex(' '), first.toHex(' '));
    EXPECT_EQ(b.mid(records + 27, 27).toHex(' '), second.toHex(' '));
    // The subscribe template keeps its line break; the missing one is "$VALUE$".
    EXPECT_EQ(b.mid(templates), QByteArray(Bytes().strz("{\"v\":\n$VALUE$}").strz("$VALUE$")));
    // There are no publish rows, so the count at offset 113 is 0.
    EXPECT_EQ(U32_At(b, 113), 0u);
    // With no publish rows, the publish record address at offset 117 is S itself, that is, offset
    // 0.
    EXPECT_EQ(U32_At(b, 117), S);
}

// One publish row's attributes and the values expected at fixed offsets inside its 49-byte record.
// The name labels failures and the generated test name.
struct Publish_Case {
    const char* name;
    Key_Values attributes;
    std::uint8_t retained;
    std::int32_t qos;
    std::uint32_t position;
    std::uint16_t length;
    std::uint16_t type;
    std::uint32_t timer;
    std::uint32_t options;
};
class Publish_Record : public ::testing::TestWithParam<Publish_Case> {};

TEST_P(Publish_Record, Fields) {
    const Publish_Case& c = GetParam();
    const QByteArray b = Bank3({Publish_Row(c.attributes)}, {});
    // Offset 117 holds the address of the first publish record. Taking away S turns it into an
    // index into the bank.
    const int r = static_cast<int>(U32_At(b, 117) - S);
    // Record layout as read here: retained byte at +16, QoS at +17, a zero u32 at +29, position at
    // +33, length at +37, type at +39, timer at +41, option bits at +45.
    EXPECT_EQ(static_cast<std::uint8_t>(b.at(r + 16)), c.retained) << c.name;
    EXPECT_EQ(static_cast<std::int32_t>(U32_At(b, r + 17)), c.qos) << c.name;
    EXPECT_EQ(U32_At(b, r + 29), 0u) << c.name;
    EXPECT_EQ(U32_At(b, r + 33), c.position) << c.name;
    EXPECT_EQ(U16_At(b, r + 37), c.length) << c.name;
    EXPECT_EQ(U16_At(b, r + 39), c.type) << c.name;
    EXPECT_EQ(U32_At(b, r + 41), c.timer) << c.name;
    EXPECT_EQ(U32_At(b, r + 45), c.options) << c.name;
}

// OnTimer "y" or "Y" sets bit 0x04, and the Time is trimmed, so " 500 " gives 500. "N" leaves both
// the timer and the bit at 0. A Time that is not a number keeps the bit but gives timer 0.
// OnChange adds 0x01, so both give 5. Only "y" sets retained, and "Yes" does not. A Dimension that
// is not a number gives length 4. QoS -1 is stored as it is.
INSTANTIATE_TEST_SUITE_P(
    Bank3, Publish_Record,
    ::testing::Values(
        Publish_Case{"defaults", {}, 0, 0, 0, 4, 0, 0, 0},
        Publish_Case{"timer y with blanks", {{"OnTimer", "y"}, {"Time", " 500 "}}, 0, 0, 0, 4, 0, 500, 0x04},
        Publish_Case{"timer N ignores the time", {{"OnTimer", "N"}, {"Time", "500"}}, 0, 0, 0, 4, 0, 0, 0},
        Publish_Case{
            "timer with a time that is no number", {{"OnTimer", "Y"}, {"Time", "5s"}}, 0, 0, 0, 4, 0, 0, 4},
        Publish_Case{"on change and timer",
                     {{"OnChange", "Y"}, {"OnTimer", "Y"}, {"Time", "10"}},
                     0,
                     0,
                     0,
                     4,
                     0,
                     10,
                     5},
        Publish_Case{"retained y", {{"Retained", "y"}, {"QoS", "2"}}, 1, 2, 0, 4, 0, 0, 0},
        Publish_Case{"retained other text", {{"Retained", "Yes"}}, 0, 0, 0, 4, 0, 0, 0},
        Publish_Case{"base64 of 100 bytes at 40",
                     {{"DataType", "base64"}, {"Dimension", "100"}, {"Position", "40"}},
                     0,
                     0,
                     40,
                     100,
                     3,
                     0,
                     0},
        Publish_Case{"dimension no number", {{"Dimension", "x"}, {"DataType", " int "}}, 0, 0, 0, 4, 1, 0, 0},
        Publish_Case{"negative QoS kept", {{"QoS", "-1"}}, 0, -1, 0, 4, 0, 0, 0}),
    [](const auto& info) { return Case_Name(info.param.name); });

// The topic mixes a CR LF pair with a two-byte character, and the template holds a line break.
TEST(MQTT_Section, PublishTextsOnTwoLinesAndNonAscii) {
    const QByteArray b = Bank3({Publish_Row({{"Topic", QString::fromUtf8("sensor/\r\ntemp\xc3\xa9")},
                                             {"Mnemonic", ""},
                                             {"Template", "a\nb"}})},
                               {});
    const int r = static_cast<int>(U32_At(b, 117) - S);
    // With no subscribe rows and no broker text, the single publish record sits right after the
    // 174-byte fixed part.
    ASSERT_EQ(r, 174);
    // Empty mnemonic: the empty-text byte; the topic without line breaks, é as two bytes.
    EXPECT_EQ(U32_At(b, r), S + 173);
    // The topic reference points just past the 49-byte record (174 + 49 = 223). Its length is 13:
    // the 11 bytes of "sensor/temp" plus the two bytes of é, with the CR LF removed.
    EXPECT_EQ(b.mid(r + 4, 12), QByteArray(Bytes().ref(S + 223, 13)));
    // The text field at +21, which this row does not set, also points at the empty-text byte.
    EXPECT_EQ(U32_At(b, r + 21), S + 173);
    // The template comes right after the topic and its zero: 223 + 13 + 1 = 237.
    EXPECT_EQ(U32_At(b, r + 25), S + 237);
    // Unlike a subscribe template, a publish template loses its line break: "a\nb" is stored as
    // "ab".
    EXPECT_EQ(b.mid(223), QByteArray(Bytes().strz("sensor/temp\xc3\xa9").strz("ab")));
}

class MQTT_Stops : public ::testing::TestWithParam<File_Stop_Case> {};

TEST_P(MQTT_Stops, NameFileRowAndAttribute) {
    // Builds with the given MQTT_Set_Topic.xml text and checks that the build stops with an error
    // that contains every listed fragment.
    Expect_File_Stop("MQTT_Set_Topic.xml", GetParam());
}

// Rows are counted from 1 in the messages. A leading comment before the root is reported as a
// missing "MQTT_Publish". An empty QoS names "integer", while a QoS that is not an integer is
// quoted, as "high" is.
INSTANTIATE_TEST_SUITE_P(
    Bank3, MQTT_Stops,
    ::testing::Values(
        File_Stop_Case{"no publish element",
                       "<MQTT_Set_Topic><MQTT_Subscribe/></MQTT_Set_Topic>",
                       {"\"MQTT_Publish\"", "missing"}},
        File_Stop_Case{"no subscribe element",
                       "<MQTT_Set_Topic><MQTT_Publish/></MQTT_Set_Topic>",
                       {"\"MQTT_Subscribe\"", "missing"}},
        File_Stop_Case{"root is a comment",
                       "<!--x--><MQTT_Set_Topic><MQTT_Publish/><MQTT_Subscribe/></MQTT_Set_Topic>",
                       {"\"MQTT_Publish\"", "missing"}},
        File_Stop_Case{"publish without topic",
                       MQTT_Set_Topic_Xml({Publish_Row({}), Publish_Row({{"Topic", "<absent>"}})}, {}),
                       {"publish row 2", "\"Topic\"", "missing"}},
        File_Stop_Case{"publish without retained",
                       MQTT_Set_Topic_Xml({Publish_Row({{"Retained", "<absent>"}})}, {}),
                       {"publish row 1", "\"Retained\""}},
        File_Stop_Case{"publish without QoS",
                       MQTT_Set_Topic_Xml({Publish_Row({{"QoS", "<absent>"}})}, {}),
                       {"publish row 1", "\"QoS\""}},
        File_Stop_Case{"publish with empty QoS",
                       MQTT_Set_Topic_Xml({Publish_Row({{"QoS", ""}})}, {}),
                       {"publish row 1", "\"QoS\"", "integer"}},
        File_Stop_Case{"publish without mnemonic",
                       MQTT_Set_Topic_Xml({Publish_Row({{"Mnemonic", "<absent>"}})}, {}),
                       {"publish row 1", "\"Mnemonic\""}},
        File_Stop_Case{"subscribe without topic",
                       MQTT_Set_Topic_Xml({}, {Subscribe_Row({{"Topic", "<absent>"}})}),
                       {"subscribe row 1", "\"Topic\""}},
        File_Stop_Case{"subscribe QoS no integer",
                       MQTT_Set_Topic_Xml({}, {Subscribe_Row({}), Subscribe_Row({{"QoS", "high"}})}),
                       {"subscribe row 2", "\"QoS\"", "\"high\""}},
        File_Stop_Case{"not well-formed", "<MQTT_Set_Topic>", {"well-formed"}}),
    [](const auto& info) { return Case_Name(info.param.name); });

TEST(MQTT_Section, SubscribeRowNeedsNoRetainedNorMnemonic) {
    const QByteArray b =
        Bank3({}, {Subscribe_Row({{"Retained", "<absent>"}, {"Mnemonic", "<absent>"}, {"Topic", "x"}})});
    // The row is accepted without Retained and Mnemonic, and the subscribe count at offset 97 is
    // 1.
    EXPECT_EQ(U32_At(b, 97), 1u);
}

TEST(MQTT_Section, LimitOf131071Bytes) {
    Project p;
    // Fixed part 174, one publish record 49, mnemonic "m" 2, topic "t" 2, template and its zero.
    const int room = 131071 - 174 - 49 - 2 - 2 - 1;
    // room is 131071 - 228 = 130843 characters, so the template, its zero and everything else fill
    // bank 3 exactly.
    p.write("MQTT_Set_Topic.xml", MQTT_Set_Topic_Xml({Publish_Row({{"Template", QString(room, 'x')}})}, {}));
    // A bank of exactly 131071 bytes is still accepted.
    EXPECT_EQ(p.build().bank3.size(), 131071);
    // One more template character makes 131072 bytes. The error must name bank 3, the size reached
    // and the one byte of excess.
    p.write("MQTT_Set_Topic.xml",
            MQTT_Set_Topic_Xml({Publish_Row({{"Template", QString(room + 1, 'x')}})}, {}));
    const QString error = p.build_error();
    EXPECT_TRUE(error.contains("bank 3")) << error.toStdString();
    EXPECT_TRUE(error.contains("131072")) << error.toStdString();
    EXPECT_TRUE(error.contains("1 more")) << error.toStdString();
}

TEST(MQTT_Section, InitGivesTagsAndVersion) {
    image::TMQTT m;
    // Nonzero state is set first, so the checks show that Init_MQTT overwrites it rather than only
    // relying on construction defaults.
    m.Mode = 9;
    m.Publish_Data.append(image::TMQTT_Publish_Data{});
    image::Init_MQTT(m);
    EXPECT_EQ(m.Mode, 0u);
    EXPECT_TRUE(m.Publish_Data.isEmpty());
    // The tags set here are the "MQTC" and "MQTW" seen in the fixed part of bank 3.
    EXPECT_EQ(QByteArray(m.Connect_Data.Struct_ID.data(), 4), "MQTC");
    EXPECT_EQ(QByteArray(m.Connect_Data.Will.Struct_ID.data(), 4), "MQTW");
    EXPECT_EQ(m.Connect_Data.MQTTVersion, 4);
}

} // namespace
