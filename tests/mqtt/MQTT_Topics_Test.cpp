// MQTT_Set_Topic.xml as the topic editor keeps it: loading, saving and the checks before a save.
#include "image/core/MQTT_Section.h"
#include "mqtt/core/MQTT_Topics.h"
#include "support/TestUtil.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quillon;
using namespace quillon::mqtt;
using namespace quillon::test;

namespace {

// Builds a publish row with Pub_Column_Count cells. The Pub_ column constants count from 1, so
// each index subtracts 1. Columns not set here stay empty strings. Retained is "N" and QoS is "0".
// By default the template is "$VALUE$", the row does not run on a timer, and no time is given.
QStringList Pub_Row(const QString& topic, const QString& type, const QString& dim, const QString& pos,
                    const QString& templ = QStringLiteral("$VALUE$"),
                    const QString& onTimer = QStringLiteral("N"), const QString& time = {}) {
    QStringList row(Pub_Column_Count);
    row[Pub_Topic - 1] = topic;
    row[Pub_Retained - 1] = QStringLiteral("N");
    row[Pub_QoS - 1] = QStringLiteral("0");
    row[Pub_Data_Type - 1] = type;
    row[Pub_Dimension - 1] = dim;
    row[Pub_Position - 1] = pos;
    row[Pub_Template - 1] = templ;
    row[Pub_On_Timer - 1] = onTimer;
    row[Pub_Time - 1] = time;
    return row;
}

// Builds a subscribe row the same way, with 1-based Sub_ constants and QoS "1".
QStringList Sub_Row(const QString& topic, const QString& type, const QString& dim, const QString& pos,
                    const QString& templ = QStringLiteral("$VALUE$")) {
    QStringList row(Sub_Column_Count);
    row[Sub_Topic - 1] = topic;
    row[Sub_QoS - 1] = QStringLiteral("1");
    row[Sub_Data_Type - 1] = type;
    row[Sub_Dimension - 1] = dim;
    row[Sub_Position - 1] = pos;
    row[Sub_Template - 1] = templ;
    return row;
}

// Good_Pub (Int, 2 bytes at position 0) and Good_Sub (Float, 4 bytes at position 10 with a
// single-level wildcard) pass every rule, so a case fails only because of the row it varies.
const QStringList Good_Pub =
    Pub_Row(QStringLiteral("a/b"), QStringLiteral("Int"), QStringLiteral("2"), QStringLiteral("0"));
const QStringList Good_Sub =
    Sub_Row(QStringLiteral("a/+/c"), QStringLiteral("Float"), QStringLiteral("4"), QStringLiteral("10"));

// Cases with an empty message must pass, and for them section and column are not read. Failing
// cases name the section and the 1-based column the check must point at.
struct Check_Case {
    const char* name;
    // The case row is the second publish row, after Good_Pub, so a publish failure is always
    // reported on row 2.
    QStringList pub;     // the second publish row (the first is good)
    QStringList sub;     // the first subscribe row
    const char* message; // empty: passes
    int section, column;
};

class Topic_Check : public ::testing::TestWithParam<Check_Case> {};

TEST_P(Topic_Check, Stops_At_The_First_Failing_Rule_With_Its_Message_And_Cell) {
    const Check_Case& c = GetParam();
    TTopics topics;
    topics.publish = {Good_Pub, c.pub};
    topics.subscribe = {c.sub};
    const auto failure = Controllo_Dati(topics);
    // For a passing case, an unexpected failure is printed with its text.
    if (*c.message == '\0') {
        EXPECT_FALSE(failure) << failure->problem.Text().toStdString();
        return;
    }
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->problem.Text().toStdString(), c.message);
    EXPECT_EQ(failure->section, c.section);
    // The row is 1-based: publish failures sit on row 2 behind Good_Pub, and subscribe failures on
    // row 1.
    EXPECT_EQ(failure->row, c.section == Publish ? 2 : 1);
    EXPECT_EQ(failure->column, c.column);
}

const QString S = QStringLiteral("String"), I = QStringLiteral("Int"), F = QStringLiteral("Float");
const QString Topic = QStringLiteral("t");

// Several cases show the order of the rules. A blank data type is reported before the bad
// dimension, position and template of the same row. " float " with spaces and in lower case still
// gets the Float dimension rule. Positions run from 0 to 1499, and an empty position fails.
// Templates with one or three dollar signs fail, while templates with none or four pass. The timer
// is on for "Y" or "y", and times from 1 to 999999999 pass. A blank topic ends the publish list,
// so later rows go unchecked. The subscribe rows are checked only after all publish rows pass.
INSTANTIATE_TEST_SUITE_P(
    Rules, Topic_Check,
    ::testing::Values(
        Check_Case{"all_good", Good_Pub, Good_Sub, "", 0, 0},
        Check_Case{"int_dimension_3", Pub_Row(Topic, I, "3", "0"), Good_Sub,
                   "Error row 2!! [MQTT Publish] Dimension must be equal to 1 or 2 or 4 or 8", Publish,
                   Pub_Dimension},
        Check_Case{"float_dimension_2", Pub_Row(Topic, " float ", "2", "0"), Good_Sub,
                   "Error row 2!! [MQTT Publish] Dimension must be equal to 4 or 8", Publish, Pub_Dimension},
        Check_Case{"string_dimension_0", Pub_Row(Topic, S, "0", "0"), Good_Sub,
                   "Error row 2!! [MQTT Publish] Dimension must be major of 0", Publish, Pub_Dimension},
        Check_Case{"dimension_not_a_number", Pub_Row(Topic, I, "4x", "0"), Good_Sub,
                   "Error row 2!! [MQTT Publish] Dimension must be equal to 1 or 2 or 4 or 8", Publish,
                   Pub_Dimension},
        Check_Case{"base64_100_passes", Pub_Row(Topic, "Base64", "100", "0"), Good_Sub, "", 0, 0},
        Check_Case{"no_data_type_before_anything", Pub_Row(Topic, " ", "3", "9999", "$"), Good_Sub,
                   "Error row 2!! [MQTT Publish] Data Type must be selected", Publish, Pub_Data_Type},
        Check_Case{"position_1499_passes", Pub_Row(Topic, I, "1", "1499"), Good_Sub, "", 0, 0},
        Check_Case{"position_1500", Pub_Row(Topic, I, "1", "1500"), Good_Sub,
                   "Error row 2!! [MQTT Publish] Position must be beetween 0 and 1499", Publish,
                   Pub_Position},
        Check_Case{"position_empty", Pub_Row(Topic, I, "1", ""), Good_Sub,
                   "Error row 2!! [MQTT Publish] Position must be beetween 0 and 1499", Publish,
                   Pub_Position},
        Check_Case{"template_one_dollar", Pub_Row(Topic, I, "1", "0", "$VALUE"), Good_Sub,
                   "Error row 2!! [MQTT Publish] Template not Correct, Check the Keywords", Publish,
                   Pub_Template},
        Check_Case{"template_empty_passes", Pub_Row(Topic, I, "1", "0", ""), Good_Sub, "", 0, 0},
        Check_Case{"template_four_dollars_passes",
                   Pub_Row(Topic, I, "1", "0", "{\"v\":$VALUE$,\"t\":$TIME$}"), Good_Sub, "", 0, 0},
        Check_Case{"timer_999999999_passes", Pub_Row(Topic, I, "1", "0", "", "Y", "999999999"), Good_Sub, "",
                   0, 0},
        Check_Case{"timer_1000000000", Pub_Row(Topic, I, "1", "0", "", "Y", "1000000000"), Good_Sub,
                   "Error row 2!! [MQTT Publish] Time(ms) must be between 1 and 1000000000", Publish,
                   Pub_Time},
        Check_Case{"timer_0", Pub_Row(Topic, I, "1", "0", "", "y", "0"), Good_Sub,
                   "Error row 2!! [MQTT Publish] Time(ms) must be between 1 and 1000000000", Publish,
                   Pub_Time},
        Check_Case{"no_timer_empty_time_passes", Pub_Row(Topic, I, "1", "0", "", "N", ""), Good_Sub, "", 0,
                   0},
        Check_Case{
            "publish_wildcard", Pub_Row("plant/+/t", I, "1", "0"), Good_Sub,
            "Error row 2!! [MQTT Publish] Topic not valid: a publish topic holds no wildcard (+ or #) and at "
            "most 65535 bytes",
            Publish, Pub_Topic},
        Check_Case{
            "publish_too_long", Pub_Row(QString(65536, QLatin1Char('a')), I, "1", "0"), Good_Sub,
            "Error row 2!! [MQTT Publish] Topic not valid: a publish topic holds no wildcard (+ or #) and at "
            "most 65535 bytes",
            Publish, Pub_Topic},
        Check_Case{"rows_after_a_blank_topic_are_not_checked", Pub_Row("  ", "", "", ""), Good_Sub, "", 0, 0},
        Check_Case{"subscribe_after_publish", Good_Pub, Sub_Row(Topic, I, "8", "1500"),
                   "Error row 1!! [MQTT Subscribe] Position must be beetween 0 and 1499", Subscribe,
                   Sub_Position},
        Check_Case{"subscribe_no_type", Good_Pub, Sub_Row(Topic, "", "8", "1"),
                   "Error row 1!! [MQTT Subscribe] Data Type must be selected", Subscribe, Sub_Data_Type},
        Check_Case{"subscribe_float_8_passes", Good_Pub, Sub_Row("a/#", F, "8", "1"), "", 0, 0},
        Check_Case{"subscribe_template", Good_Pub, Sub_Row(Topic, I, "8", "1", "$$$"),
                   "Error row 1!! [MQTT Subscribe] Template not Correct, Check the Keywords", Subscribe,
                   Sub_Template},
        Check_Case{
            "subscribe_hash_inside", Good_Pub, Sub_Row("a/#/b", I, "8", "1"),
            "Error row 1!! [MQTT Subscribe] Topic not valid: + and # stand only as a whole level (# as the "
            "last), at most 65535 bytes",
            Subscribe, Sub_Topic},
        Check_Case{
            "subscribe_plus_in_a_level", Good_Pub, Sub_Row("a/b+", I, "8", "1"),
            "Error row 1!! [MQTT Subscribe] Topic not valid: + and # stand only as a whole level (# as the "
            "last), at most 65535 bytes",
            Subscribe, Sub_Topic}),
    [](const auto& info) { return std::string(info.param.name); });

// Row 1 covers bytes 0–3 and row 3 covers bytes 2–5, so they overlap at 2–3. Row 2 covers bytes
// 10–11 and touches nothing. Row 4 at 1498 with 4 bytes reaches byte 1501, past the last byte
// 1499. Row 5 has an unusable dimension and position and adds no warning. The past-the-end warning
// comes before the overlap warning. The subscribe row at 0 is in a separate array.
TEST(Topic_Warnings, Overlaps_And_Rows_Past_The_End_Are_Named) {
    TTopics topics;
    topics.publish = {Pub_Row("a", I, "4", "0"), Pub_Row("b", I, "2", "10"), Pub_Row("c", I, "4", "2"),
                      Pub_Row("d", I, "4", "1498"), Pub_Row("e", I, "9", "x")};
    topics.subscribe = {Sub_Row("s", I, "4", "0")}; // the other grid's array: no overlap with publish
    QStringList texts;
    for (const TMessage& m : Position_Warnings(topics)) texts << m.Text();
    EXPECT_EQ(
        texts,
        (QStringList{
            "Warning: publish row 4 reaches past the end of the internal data array (bytes 1498 to "
            "1501; the last byte is 1499).",
            "Warning: publish row 1 and publish row 3 overlap in the internal data array (bytes 2 to 3).",
        }));
    // Warnings do not refuse: without the invalid last row the table passes.
    topics.publish.removeLast();
    EXPECT_FALSE(Controllo_Dati(topics));
    EXPECT_EQ(Position_Warnings(topics).size(), 2);
}

// Rows from older files carry only Topic, Retained, QoS and Mnemonic. The missing flags load as
// "N", On_CMD and Template load empty, and a subscribe row's empty Retained is accepted. The
// trailing SW_VERSION comment does not disturb loading.
TEST(Topic_File, Loads_What_Older_Files_Lack_With_Defaults_And_Keeps_Hidden_Columns) {
    TTopics topics;
    // As files written before these columns existed hold their rows.
    ASSERT_FALSE(
        Parse_Topics("<MQTT_Set_Topic><MQTT_Publish><row Topic=\"plant/line3/temperature\" Retained=\"N\" "
                     "QoS=\"0\" Mnemonic=\"temp\"/><row Topic=\"plant/line3/pressure\" Retained=\"Y\" "
                     "QoS=\"1\" Mnemonic=\"press\"/></MQTT_Publish><MQTT_Subscribe><row "
                     "Topic=\"plant/line3/setpoint\" Retained=\"\" QoS=\"1\" Mnemonic=\"setpoint\"/>"
                     "</MQTT_Subscribe></MQTT_Set_Topic><!--SW_VERSION = 1.005-->",
                     topics));
    ASSERT_EQ(topics.publish.size(), 2);
    ASSERT_EQ(topics.subscribe.size(), 1);
    const QStringList& p = topics.publish[1];
    EXPECT_EQ(p[Pub_Topic - 1], QStringLiteral("plant/line3/pressure"));
    EXPECT_EQ(p[Pub_Retained - 1], QStringLiteral("Y"));
    EXPECT_EQ(p[Pub_On_Change - 1], QStringLiteral("N"));
    EXPECT_EQ(p[Pub_On_Timer - 1], QStringLiteral("N"));
    EXPECT_EQ(p[Pub_Swap - 1], QStringLiteral("N"));
    EXPECT_EQ(p[Pub_Swap_Word - 1], QStringLiteral("N"));
    EXPECT_EQ(p[Pub_On_CMD - 1], QString());
    EXPECT_EQ(p[Pub_Template - 1], QString()); // the editor shows no template; the compiler uses $VALUE$
    EXPECT_EQ(topics.subscribe[0][Sub_Swap - 1], QStringLiteral("N"));

    // An attribute the editor has no column for (Port="99") survives loading and saving. The
    // serializer writes subscribe attributes in a fixed order, writes empty strings for the ones
    // it never had, and appends the SW_VERSION comment.
    TTopics hidden;
    ASSERT_FALSE(
        Parse_Topics("<MQTT_Set_Topic><MQTT_Publish/><MQTT_Subscribe><row Topic='x' Retained='Y' QoS='2' "
                     "Mnemonic='m' Port='99'/></MQTT_Subscribe></MQTT_Set_Topic>",
                     hidden));
    QByteArray bytes;
    ASSERT_FALSE(Serialize_Topics(hidden, bytes));
    EXPECT_EQ(bytes,
              QByteArray("<MQTT_Set_Topic><MQTT_Publish/><MQTT_Subscribe><row Topic=\"x\" Retained=\"Y\" "
                         "QoS=\"2\" DataType=\"\" Dimension=\"\" Position=\"\" IPAddress=\"\" Port=\"99\" "
                         "EthType=\"\" InputTemplate=\"\" Template=\"\" Mnemonic=\"m\"/></MQTT_Subscribe>"
                         "</MQTT_Set_Topic><!--SW_VERSION = 1.005-->"));
}

// A Mnemonic that is present but empty counts as present, while the second row's missing Mnemonic
// is refused. The detail names the file, the section, the 1-based row and the attribute. The list
// starts with Good_Pub, so the empty result shows that a failed parse clears the rows instead of
// keeping old ones.
TEST(Topic_File, A_Row_Without_A_Required_Attribute_Cannot_Be_Loaded) {
    TTopics topics;
    topics.publish = {Good_Pub};
    const auto failure =
        Parse_Topics("<MQTT_Set_Topic><MQTT_Publish><row Topic='a' Retained='N' QoS='0' Mnemonic=''/>"
                     "<row Topic='b' Retained='N' QoS='0'/></MQTT_Publish></MQTT_Set_Topic>",
                     topics);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Detail().toStdString(),
              "MQTT_Set_Topic.xml, publish row 2, attribute \"Mnemonic\": the attribute is missing");
    EXPECT_TRUE(topics.publish.isEmpty());
}

// A file that does not exist is no error and gives an empty table. A path that names a folder is
// refused, and the detail starts with the file name.
TEST(Topic_File, A_Missing_File_Has_No_Topics_And_What_Is_Not_A_File_Is_Refused) {
    QTemporaryDir dir;
    TTopics topics;
    EXPECT_FALSE(Load_Topics(dir.filePath(QStringLiteral("MQTT_Set_Topic.xml")), topics));
    EXPECT_TRUE(topics.publish.isEmpty());
    const auto failure = Load_Topics(dir.path(), topics);
    ASSERT_TRUE(failure);
    EXPECT_TRUE(failure->Detail().startsWith(QStringLiteral("MQTT_Set_Topic.xml: it is not a regular file")))
        << failure->Detail().toStdString();
}

// Serialize_Topics output is fed straight to the image reader. Position and timer come back as
// unsigned numbers, and the line breaks in templates (\n as well as \r\n) survive the round trip.
TEST(Topic_File, The_Compiler_Reads_What_The_Editor_Writes) {
    TTopics topics;
    topics.publish = {Pub_Row("plant/t", I, "4", "12", "{\"t\":\n$VALUE$}", "Y", "500")};
    topics.subscribe = {Sub_Row("plant/set", F, "8", "20", "line 1\r\nline 2 $VALUE$")};
    QByteArray bytes;
    ASSERT_FALSE(Serialize_Topics(topics, bytes));
    image::TMQTT mqtt;
    image::Init_MQTT(mqtt);
    image::TImage_Error error;
    ASSERT_TRUE(image::Read_MQTT_Set_Topic_Bytes(bytes, mqtt, error))
        << image::Stop_Message(error).toStdString();
    ASSERT_EQ(mqtt.Publish_Data.size(), 1);
    EXPECT_EQ(mqtt.Publish_Data[0].Publish_Topic.CString, QStringLiteral("plant/t"));
    EXPECT_EQ(mqtt.Publish_Data[0].Position, 12u);
    EXPECT_EQ(mqtt.Publish_Data[0].Timer, 500u);
    ASSERT_EQ(mqtt.Subscribe_Data.size(), 1);
    EXPECT_EQ(mqtt.Subscribe_Data[0].Input_Template,
              QStringLiteral("line 1\r\nline 2 $VALUE$")); // line breaks kept
}

// One parse, two readings: the editor's list ends at the first blank topic and refuses a row
// without a mandatory attribute; the build takes every row and needs no retained flag nor mnemonic of a
// subscribe row.
TEST(Topic_File, Editor_And_Compiler_Read_One_Parse_By_Their_Own_Rules) {
    // The image reader takes all three publish rows, including the one with a blank topic, so "c"
    // is at index 2. It accepts the subscribe row without Retained and Mnemonic and gives it the
    // input template "$VALUE$".
    const QByteArray bytes =
        "<MQTT_Set_Topic><MQTT_Publish>"
        "<row Topic=\"a\" Retained=\"N\" QoS=\"0\" Mnemonic=\"\"/>"
        "<row Topic=\" \" Retained=\"N\" QoS=\"0\" Mnemonic=\"\"/>"
        "<row Topic=\"c\" Retained=\"Y\" QoS=\"1\" Mnemonic=\"\"/>"
        "</MQTT_Publish><MQTT_Subscribe><row Topic=\"s\" QoS=\"2\"/></MQTT_Subscribe></MQTT_Set_Topic>";
    image::TMQTT mqtt;
    image::Init_MQTT(mqtt);
    image::TImage_Error error;
    ASSERT_TRUE(image::Read_MQTT_Set_Topic_Bytes(bytes, mqtt, error))
        << image::Stop_Message(error).toStdString();
    EXPECT_EQ(mqtt.Publish_Topic_Count, 3);
    EXPECT_EQ(mqtt.Publish_Data[2].Publish_Topic.CString, QStringLiteral("c"));
    EXPECT_EQ(mqtt.Topic_Filter_Count, 1);
    EXPECT_EQ(mqtt.Subscribe_Data[0].Input_Template, QStringLiteral("$VALUE$"));

    TTopics topics;
    // The editor refuses the same bytes because the subscribe row lacks Retained, which is
    // reported first even though Mnemonic is missing too. It leaves the publish list empty.
    const auto failure = Parse_Topics(bytes, topics);
    ASSERT_TRUE(failure); // the editor needs every attribute it writes
    EXPECT_EQ(failure->attribute, QStringLiteral("Retained"));
    EXPECT_TRUE(topics.publish.isEmpty());

    QByteArray complete = bytes;
    // With both attributes added the parse succeeds, yet Used_Rows counts publish rows only up to
    // the first blank topic, giving 1.
    complete.replace("QoS=\"2\"", "Retained=\"N\" QoS=\"2\" Mnemonic=\"m\"");
    ASSERT_FALSE(Parse_Topics(complete, topics));
    EXPECT_EQ(Used_Rows(topics.publish, Pub_Topic), 1);
}

} // namespace
