/*
 * Describes MQTT_Set_Topic.xml as a table-driven row file and checks the topic rows before saving.
 * The column tables feed Sections and Format, which the generic row-file reader and writer use.
 * Parse_Topics and Load_Topics fill TTopics from the read sections, and Serialize_Topics writes
 * them back in the same order. Controllo_Dati and Position_Warnings apply one TGrid_Rules per grid
 * to the rows Used_Rows reports in use. The first returns the first bad cell as a failure; the
 * second collects byte-range warnings. Grid columns are 1-based throughout, so a cell is read at
 * column - 1.
 */
#include "mqtt/core/MQTT_Topics.h"

#include "shell/core/Shared_Texts.h"
#include "shell/core/Xml_Tree.h"

#include <mosquitto.h>

#include <algorithm>
#include <array>

namespace quillon::mqtt {

namespace f = mqtt_file;

namespace {

// Text numbers of the rule messages. Each rule has a publish and a subscribe variant, and
// TGrid_Rules selects between them.
enum : int {
    Txt_Error_Row = 3151,
    Txt_Pub_Data_Type = 3152,
    Txt_Pub_Dimension_Int = 3153,
    Txt_Pub_Dimension_Float = 3154,
    Txt_Pub_Dimension_Other = 3155,
    Txt_Pub_Position = 3156,
    Txt_Sub_Data_Type = 3157,
    Txt_Sub_Dimension_Int = 3158,
    Txt_Sub_Dimension_Float = 3159,
    Txt_Sub_Dimension_Other = 3160,
    Txt_Sub_Position = 3161,
    Txt_Pub_Template = 3178,
    Txt_Sub_Template = 3180,
    Txt_Pub_Time = 3189,
    Txt_Pub_Topic = 3590,
    Txt_Sub_Topic = 3591,
};

// Default for check columns: a missing attribute, and a new grid row through Check(), both read as
// unchecked.
constexpr QLatin1String Check_No = f::Check_No;

// Stored attributes in writing order; then the hidden columns that are not stored, with the
// values they take on loading.
constexpr std::array<TRow_Column, 17> Publish_Columns{{
    {Pub_Topic, f::Topic, TIf_Missing::Refuse, {}},
    {Pub_Retained, f::Retained, TIf_Missing::Refuse, {}},
    {Pub_QoS, f::QoS, TIf_Missing::Refuse, {}},
    {Pub_Data_Type, f::DataType, TIf_Missing::Use_Default, {}},
    {Pub_Dimension, f::Dimension, TIf_Missing::Use_Default, {}},
    {Pub_Position, f::Position, TIf_Missing::Use_Default, {}},
    {Pub_IP_Address, f::IPAddress, TIf_Missing::Use_Default, {}},
    {Pub_Input_Template, f::InputTemplate, TIf_Missing::Use_Default, {}},
    {Pub_Template, f::Template, TIf_Missing::Use_Default, {}},
    {Pub_On_Change, f::OnChange, TIf_Missing::Use_Default, Check_No},
    {Pub_On_Timer, f::OnTimer, TIf_Missing::Use_Default, Check_No},
    {Pub_Time, f::Time, TIf_Missing::Use_Default, {}},
    {Pub_Mnemonic, f::Mnemonic, TIf_Missing::Refuse, {}},
    {Pub_On_CMD, {}, TIf_Missing::Use_Default, {}},
    {Pub_Channel, {}, TIf_Missing::Use_Default, {}},
    {Pub_Swap, {}, TIf_Missing::Use_Default, Check_No},
    {Pub_Swap_Word, {}, TIf_Missing::Use_Default, Check_No},
}};

// Each entry carries its own grid column, so this writing order can differ from column order.
// Mnemonic, column 14, is written before the unstored swap columns 12 and 13. The entries marked
// Refuse are topic, retained, QoS and mnemonic.
constexpr std::array<TRow_Column, 14> Subscribe_Columns{{
    {Sub_Topic, f::Topic, TIf_Missing::Refuse, {}},
    {Sub_Retained, f::Retained, TIf_Missing::Refuse, {}},
    {Sub_QoS, f::QoS, TIf_Missing::Refuse, {}},
    {Sub_Data_Type, f::DataType, TIf_Missing::Use_Default, {}},
    {Sub_Dimension, f::Dimension, TIf_Missing::Use_Default, {}},
    {Sub_Position, f::Position, TIf_Missing::Use_Default, {}},
    {Sub_IP_Address, f::IPAddress, TIf_Missing::Use_Default, {}},
    {Sub_Port, f::Port, TIf_Missing::Use_Default, {}},
    {Sub_Eth_Type, f::EthType, TIf_Missing::Use_Default, {}},
    {Sub_Input_Template, f::InputTemplate, TIf_Missing::Use_Default, {}},
    {Sub_Template, f::Template, TIf_Missing::Use_Default, {}},
    {Sub_Mnemonic, f::Mnemonic, TIf_Missing::Refuse, {}},
    {Sub_Swap, {}, TIf_Missing::Use_Default, Check_No},
    {Sub_Swap_Word, {}, TIf_Missing::Use_Default, Check_No},
}};

// The order must match TSection (Publish 0, Subscribe 1). Parse_Topics picks the read sections by
// those values, and Serialize_Topics passes publish first, then subscribe.
const std::array<TRow_Section, 2> Sections{{
    {f::Publish, f::Row, Pub_Column_Count, Pub_Topic, Grid_Rows, Txt_Place_Publish_Row, Publish_Columns},
    {f::Subscribe, f::Row, Sub_Column_Count, Sub_Topic, Grid_Rows, Txt_Place_Subscribe_Row,
     Subscribe_Columns},
}};

// Joins the file name, root element, a fixed version text and both sections; File_Format() hands
// this object out.
const TRow_File_Format Format{f::File_Name, f::Root, QLatin1String("SW_VERSION = 1.005"), Sections};

// The columns and texts that one grid's rules use.
struct TGrid_Rules {
    // Grid columns, 1-based, that the rules read.
    int topic, dataType, dimension, position, templ;
    int onTimer, time; // 0: the grid has no timer
    // Size of the data array that positions index. Valid positions are 0 to byteCount - 1, which
    // is 0 to 1499 for both grids.
    int byteCount;
    // Text that names a row, given its number, in warning messages.
    int placeText;
    // Message for each rule. The dimension rule has three, chosen by the row's data type.
    int txtDataType, txtDimInt, txtDimFloat, txtDimOther, txtPosition, txtTemplate, txtTime, txtTopic;
    // Selects the publish or the subscribe topic syntax in Topic_Valid.
    bool publish;
};

constexpr TGrid_Rules Publish_Rules{Pub_Topic,
                                    Pub_Data_Type,
                                    Pub_Dimension,
                                    Pub_Position,
                                    Pub_Template,
                                    Pub_On_Timer,
                                    Pub_Time,
                                    Byte_IN,
                                    Txt_Place_Publish_Row,
                                    Txt_Pub_Data_Type,
                                    Txt_Pub_Dimension_Int,
                                    Txt_Pub_Dimension_Float,
                                    Txt_Pub_Dimension_Other,
                                    Txt_Pub_Position,
                                    Txt_Pub_Template,
                                    Txt_Pub_Time,
                                    Txt_Pub_Topic,
                                    true};
// Subscribe has no timer: onTimer, time and txtTime are 0, so Check_Row skips the timer rule.
constexpr TGrid_Rules Subscribe_Rules{Sub_Topic,
                                      Sub_Data_Type,
                                      Sub_Dimension,
                                      Sub_Position,
                                      Sub_Template,
                                      0,
                                      0,
                                      Byte_OUT,
                                      Txt_Place_Subscribe_Row,
                                      Txt_Sub_Data_Type,
                                      Txt_Sub_Dimension_Int,
                                      Txt_Sub_Dimension_Float,
                                      Txt_Sub_Dimension_Other,
                                      Txt_Sub_Position,
                                      Txt_Sub_Template,
                                      0,
                                      Txt_Sub_Topic,
                                      false};

// A cell as the rules compare it: trimmed and upper-cased.
QString Key(const QStringList& row, int column) {
    // QList::value gives an empty text past the row's end, so a short row reads as blank cells.
    return row.value(column - 1).trimmed().toUpper();
}

// Decimal value of a cell; -1 when it is not a number.
long long Number(const QStringList& row, int column) {
    bool ok = false;
    // Base 10 only: "0x10", "1.5" and an empty cell all give -1. Every caller treats -1 as
    // invalid, as it does a literal "-1".
    const long long n = row.value(column - 1).trimmed().toLongLong(&ok, 10);
    return ok ? n : -1;
}

bool Topic_Valid(const QString& topic, bool publish) {
    const QByteArray utf8 = topic.toUtf8();
    // Empty topics and topics over 65535 UTF-8 bytes fail before the library check; 65535 is the
    // largest length an MQTT string can carry.
    if (utf8.isEmpty() || utf8.size() > 65535) return false;
    // Publish topics must not hold the wildcards + or #; subscribe topics may, but only where the
    // library's filter rules allow.
    const int rc = publish ? mosquitto_pub_topic_check2(utf8.constData(), size_t(utf8.size()))
                           : mosquitto_sub_topic_check2(utf8.constData(), size_t(utf8.size()));
    return rc == MOSQ_ERR_SUCCESS;
}

// Applies the rules in a fixed order and returns the 1-based column of the first rule that fails,
// or nullopt when the row passes. `tail` is set only by the position rule. The data type rule
// comes first because the dimension rule depends on the type.
std::optional<int> Check_Row(const QStringList& row, const TGrid_Rules& g, QString& tail) {
    const QString type = Key(row, g.dataType);
    if (type.isEmpty()) return g.dataType;
    const long long dim = Number(row, g.dimension);
    // INT needs 1, 2, 4 or 8 bytes and FLOAT needs 4 or 8; any other non-blank type needs only a
    // positive size. So FLOAT with "2" fails, STRING with "2" passes, and "abc" (-1) fails for
    // every type.
    if (type == QLatin1String("INT") && dim != 1 && dim != 2 && dim != 4 && dim != 8) return g.dimension;
    if (type == QLatin1String("FLOAT") && dim != 4 && dim != 8) return g.dimension;
    if (type != QLatin1String("INT") && type != QLatin1String("FLOAT") && dim <= 0) return g.dimension;
    const long long position = Number(row, g.position);
    // Only the first byte is checked here; a range that runs past the end is just a warning in
    // Add_Position_Warnings. For example, position 1500 fails with tail "1499".
    if (position < 0 || position > g.byteCount - 1) {
        tail = QString::number(g.byteCount - 1);
        return g.position;
    }
    // An odd count of $ fails; an empty template passes.
    if (Error_In_Topic_Template(row.value(g.templ - 1))) return g.templ;
    // Time is checked only when the timer cell is Y after trimming and upper-casing; the allowed
    // range is 1 to 999999999.
    if (g.onTimer > 0 && Key(row, g.onTimer) == QLatin1String("Y")) {
        const long long time = Number(row, g.time);
        if (time < 1 || time > 999999999) return g.time;
    }
    // The topic is checked last, so a row with several faults is reported at the earliest rule in
    // this order.
    if (!Topic_Valid(row.value(g.topic - 1), g.publish)) return g.topic;
    return std::nullopt;
}

// Maps the column Check_Row returned back to its message; the dimension message depends on the
// row's data type. A column that matches none of these is the topic column and gets the topic
// message.
int Rule_Text(const TGrid_Rules& g, const QStringList& row, int column) {
    if (column == g.dataType) return g.txtDataType;
    if (column == g.dimension) {
        const QString type = Key(row, g.dataType);
        if (type == QLatin1String("INT")) return g.txtDimInt;
        if (type == QLatin1String("FLOAT")) return g.txtDimFloat;
        return g.txtDimOther;
    }
    if (column == g.position) return g.txtPosition;
    if (column == g.templ) return g.txtTemplate;
    // For subscribe, g.time is 0 and never equals a returned column, which is always at least 1.
    if (column == g.time) return g.txtTime;
    return g.txtTopic;
}

// Builds each in-use row's byte range as position to position + dimension - 1, keeping its 1-based
// row number. It warns for ranges that run past the end, then sorts by start and sweeps once for
// overlaps.
void Add_Position_Warnings(const TRow_List& rows, const TGrid_Rules& g, QList<TMessage>& out) {
    struct TRange {
        long long first, last;
        int row;
    };
    QList<TRange> ranges;
    const qsizetype used = Used_Rows(rows, g.topic);
    for (qsizetype r = 0; r < used; ++r) {
        const long long position = Number(rows[r], g.position);
        const long long size = Number(rows[r], g.dimension);
        // A row that the type rules refuse, such as INT with size 3, is still measured here.
        if (position < 0 || position >= g.byteCount || size <= 0) continue; // refused by the rules
        // For example, position 1498 with dimension 4 gives 1498..1501, which passes 1499 and
        // gives a Txt_Past_End message.
        const TRange range{position, position + size - 1, int(r) + 1};
        if (range.last >= g.byteCount)
            out.append(TMessage(Txt_Past_End, {TMessage(g.placeText, {QString::number(range.row)}).Text(),
                                               QString::number(range.first), QString::number(range.last),
                                               QString::number(g.byteCount - 1)}));
        ranges.append(range);
    }
    // Stable sorting keeps grid order among equal starts, so the same rows always give the same
    // messages in the same order.
    std::stable_sort(ranges.begin(), ranges.end(),
                     [](const TRange& a, const TRange& b) { return a.first < b.first; });
    // Each row that starts inside an earlier range is paired with the range that reaches furthest.
    const TRange* furthest = nullptr;
    for (const TRange& range : ranges) {
        // Example: row 1 at 0..9, row 2 at 5..6, row 3 at 8..12. Row 2 overlaps row 1 at 5..6, and
        // row 3 overlaps row 1 at 8..9. The lower row number is always named first.
        if (furthest && range.first <= furthest->last) {
            const int a = std::min(furthest->row, range.row), b = std::max(furthest->row, range.row);
            out.append(TMessage(Txt_Overlap, {TMessage(g.placeText, {QString::number(a)}).Text(),
                                              TMessage(g.placeText, {QString::number(b)}).Text(),
                                              QString::number(range.first),
                                              QString::number(std::min(range.last, furthest->last))}));
        }
        // Only a strictly further end replaces the current range, so on a tie the earlier range
        // stays. The pointer targets an element of `ranges`, which does not change during the
        // loop.
        if (!furthest || range.last > furthest->last) furthest = &range;
    }
}

// The three MQTT QoS levels.
const QStringList QoS_Items{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")};
// These match the display texts of MQTT_Data_Type_Table; the rules upper-case them before
// comparing.
const QStringList Data_Type_Items{QStringLiteral("Int"), QStringLiteral("Float"), QStringLiteral("String"),
                                  QStringLiteral("Base64")};

// Column builders. Title and hint are text numbers, and width is the initial width.
TGrid_Column Text(int title, int hint, int width = 80, bool hidden = false) {
    return TGrid_Column{title, TColumn_Kind::Edit, width, hidden, {}, 0, hint};
}
// Check columns have a fixed width, and new rows start unchecked.
TGrid_Column Check(int title, int hint, bool hidden = false) {
    TGrid_Column c{title, TColumn_Kind::Check, 64, hidden, {}, 0, hint};
    c.newRowValue = QString(Check_No);
    return c;
}
// A combo limited to `items`. `newRow` seeds new rows, for example QoS "0".
TGrid_Column List(int title, int hint, QStringList items, int width = 70, bool hidden = false,
                  const QString& newRow = {}) {
    TGrid_Column c{title, TColumn_Kind::Combo, width, hidden, {}, 0, hint, std::move(items)};
    c.newRowValue = newRow;
    return c;
}
// A combo that offers $VALUE$ but also accepts any typed text.
TGrid_Column Template(int title, int hint) {
    TGrid_Column c{title, TColumn_Kind::Combo, 160, false, {}, 0, hint, {QString(f::Default_Template)}};
    c.freeText = true;
    return c;
}

// Returns "0" to "63" followed by "All", 65 items in all.
QStringList Channel_Items() {
    QStringList items;
    for (int c = 0; c <= 63; ++c) items << QString::number(c);
    items << QStringLiteral("All");
    return items;
}

} // namespace

const TRow_File_Format& File_Format() {
    return Format;
}

// Entry n-1 is column n of TPub_Column, 17 entries in all. The hidden flags match the enum's
// hidden marks: IP, input template, On_CMD, channel, swap and swap word.
QList<TGrid_Column> Publish_Grid_Columns() {
    return {
        Text(3115, 3119, 220),
        Check(3116, 3120),
        List(3117, 3121, QoS_Items, 50, false, QStringLiteral("0")),
        List(3137, 3140, Data_Type_Items),
        Text(3138, 3141, 70),
        Text(3139, 3142, 70),
        Text(3162, 3164, 80, true),
        Text(3163, 3165, 80, true),
        Template(3135, 3136),
        Check(3181, 3182),
        Check(3183, 3186, true),
        Check(3184, 3187),
        Text(3185, 3188, 70),
        List(3190, 3191, Channel_Items(), 60, true),
        Check(3193, 3195, true),
        Check(3194, 3196, true),
        Text(3118, 3122, 160),
    };
}

// Entry n-1 is column n of TSub_Column, 14 entries in all. Retained, IP, port, Ethernet type,
// input template and both swap columns are hidden.
QList<TGrid_Column> Subscribe_Grid_Columns() {
    return {
        Text(3125, 3129, 220),
        Check(3126, 3130, true),
        List(3127, 3131, QoS_Items, 50, false, QStringLiteral("0")),
        List(3143, 3147, Data_Type_Items),
        Text(3144, 3148, 70),
        Text(3145, 3149, 70),
        Text(3166, 3170, 80, true),
        Text(3167, 3171, 60, true),
        List(3168, 3172, {QStringLiteral("TCP"), QStringLiteral("UDP")}, 60, true),
        Text(3169, 3173, 80, true),
        Template(3146, 3150),
        Check(3193, 3197, true),
        Check(3194, 3198, true),
        Text(3128, 3132, 160),
    };
}

// The type is matched trimmed and upper-cased, and a blank or unknown type uses the string sample.
// For example, template {"v":$VALUE$} with Float gives {"v":12.5}.
QString Sample_Payload(const QString& templateText, const QString& dataType, QString* sample) {
    const QString type = dataType.trimmed().toUpper();
    const QString value = type == QLatin1String("INT")      ? QStringLiteral("1234")
                          : type == QLatin1String("FLOAT")  ? QStringLiteral("12.5")
                          : type == QLatin1String("BASE64") ? QStringLiteral("dGV4dA==")
                                                            : QStringLiteral("text");
    if (sample) *sample = value;
    QString payload = templateText;
    // Replaces every occurrence, matching case; a template without the keyword comes back
    // unchanged.
    return payload.replace(QLatin1String(f::Default_Template), value);
}

std::optional<TFailure> Parse_Topics(const QByteArray& bytes, TTopics& topics) {
    // Resets first, so a failed read leaves `topics` empty.
    topics = {};
    QList<TRow_List> sections;
    if (auto failure = Read_Row_File(bytes, Format, sections)) return failure;
    // The read sections are picked by their TSection value, which relies on the order of Sections.
    topics.publish = std::move(sections[Publish]);
    topics.subscribe = std::move(sections[Subscribe]);
    return std::nullopt;
}

std::optional<TFailure> Load_Topics(const QString& path, TTopics& topics) {
    topics = {};
    QByteArray bytes;
    if (const auto failure = Read_Project_File(path, f::File_Name, bytes)) return failure;
    // Null bytes give empty topics and no failure; any other bytes, even empty ones, are parsed.
    return bytes.isNull() ? std::nullopt : Parse_Topics(bytes, topics);
}

std::optional<TFailure> Serialize_Topics(const TTopics& topics, QByteArray& bytes) {
    return Write_Row_File(Format, {topics.publish, topics.subscribe}, bytes);
}

// For example, "{$VALUE$}" passes with two $ signs, and "$VALUE" fails with one.
bool Error_In_Topic_Template(const QString& text) {
    return text.count(QLatin1Char('$')) % 2 != 0;
}

// Checks publish rows and then subscribe rows, stopping at the first failure, so at most one
// failure is ever reported.
std::optional<TFailure> Controllo_Dati(const TTopics& topics) {
    for (const auto& [rows, rules, section] : {std::tuple{&topics.publish, &Publish_Rules, Publish},
                                               std::tuple{&topics.subscribe, &Subscribe_Rules, Subscribe}}) {
        // Only rows up to the last one in use, judged by the topic column, are checked.
        const qsizetype used = Used_Rows(*rows, rules->topic);
        for (qsizetype r = 0; r < used; ++r) {
            QString tail;
            const std::optional<int> column = Check_Row((*rows)[r], *rules, tail);
            if (!column) continue;
            TFailure failure;
            // For example, publish row 3 with position 1600 gives "Error row", 3, the position
            // message and "1499". Section is Publish, row is 3 and column is 6.
            failure.problem.Add(Txt_Error_Row).Add_Literal(QString::number(r + 1));
            failure.problem.Add(Rule_Text(*rules, (*rows)[r], *column));
            if (!tail.isEmpty()) failure.problem.Add_Literal(tail);
            failure.section = section;
            failure.row = int(r) + 1;
            failure.column = *column;
            return failure;
        }
    }
    return std::nullopt;
}

// Each grid is checked on its own; ranges of a publish row and a subscribe row are never compared.
QList<TMessage> Position_Warnings(const TTopics& topics) {
    QList<TMessage> warnings;
    Add_Position_Warnings(topics.publish, Publish_Rules, warnings);
    Add_Position_Warnings(topics.subscribe, Subscribe_Rules, warnings);
    return warnings;
}

} // namespace quillon::mqtt
