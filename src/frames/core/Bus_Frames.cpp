#include "frames/core/Bus_Frames.h"

#include "shell/core/Convert.h"

namespace quillon::frames {

namespace {

// The texts of one editor, in the same layout for all four: caption, description, six buttons
// and their hints, the row number header, then one header and one hint per column, the row
// prefix of the check's messages and the question before a row is deleted.
struct TBus_Texts {
    int first;          // caption; description, buttons and button hints follow
    int firstHeader;    // header of column 1 (the row number's header stands before it)
    int firstHint;      // hint of column 1
    int errorRow;       // "Error in row "
    int deleteQuestion; // "Are you sure to delete the Row number "
};

constexpr TBus_Texts J1939_Receive_Texts{2500, 2515, 2525, 2535, 2547};
constexpr TBus_Texts J1939_Transmit_Texts{2600, 2615, 2625, 2635, 2643};
constexpr TBus_Texts NMEA_Receive_Texts{2700, 2715, 2723, 2731, 2743};
constexpr TBus_Texts NMEA_Transmit_Texts{2800, 2815, 2825, 2835, 2842};

// Transport protocol frames may name any byte of a multi-packet message.
constexpr int Transport_Bytes = 1785;
// Fast packet frames carry at most 223 bytes.
constexpr int Fast_Packet_Bytes = 223;
// A single frame carries 8 bytes; a frame without a byte window takes all of them.
constexpr int Single_Frame_Bytes = 8;

const QString Yes = QStringLiteral("Y");

bool Is_Set(const QStringList& row, int column) {
    return row.value(column - 1).trimmed().compare(Yes, Qt::CaseInsensitive) == 0;
}

bool Is_Blank(const QStringList& row, int column) {
    return row.value(column - 1).trimmed().isEmpty();
}

std::optional<int> Int(const QStringList& row, int column) {
    return Str_To_Int(row.value(column - 1));
}

// A column as the file stores it: its attribute, what a missing one loads as, its grid cell.
struct TColumn_Def {
    const char* attribute;
    TColumn_Kind kind;
    int width;
    const char* def = "";
    bool dataPage = false; // a list of the two data pages
};

TTable_Rule When(TTable_Rule rule, int column) {
    rule.whenColumn = column;
    rule.whenValues = {Yes};
    return rule;
}

// The total of the bytes the rows take, reported without the row prefix.
TTable_Rule Total(int column, int bytes, int message,
                  std::function<std::optional<long long>(const QStringList&)> amount = {}) {
    TTable_Rule r = Range_Rule(column, 0, bytes, message);
    r.kind = TRule_Kind::Running_Total;
    r.tail = QString::number(bytes);
    r.rowPrefix = false;
    r.amount = std::move(amount);
    return r;
}

// The messages of a receive editor's byte window.
struct TWindow_Texts {
    int tpStart, tpSum;     // transport protocol: start byte, start plus count
    int fpStart, fpSum;     // fast packet (NMEA 2000 only, else -1)
    int both, start, count; // single frame: both or none, start 1..8, count 1..8
    int sum;                // single frame: start plus count within the frame
};

// The checks of a receive row's byte window, and what the row reserves of the data array. A
// frame with transport protocol (or fast packet) reserves its count; a single frame without a
// window reserves its 8 bytes, with a window its count plus 8.
void Window_Rules(QList<TTable_Rule>& rules, int tp, int fp, int startColumn, int countColumn,
                  const TWindow_Texts& t, int bytes, int totalText) {
    const auto window = [=](const QStringList& row, int limit) {
        const std::optional<int> count = Int(row, countColumn);
        return count && *count >= 0 && Int(row, startColumn).value_or(0) + *count <= limit;
    };
    rules << When(Range_Rule(startColumn, 0, Transport_Bytes, t.tpStart), tp)
          << When(Callback_Rule(countColumn, t.tpSum,
                                [=](const QStringList& row) { return window(row, Transport_Bytes); }),
                  tp);
    if (fp > 0) {
        const auto fast = [=](const QStringList& row) { return Is_Set(row, fp) && !Is_Set(row, tp); };
        rules << Callback_Rule(startColumn, t.fpStart, [=](const QStringList& row) {
            if (!fast(row)) return true;
            const std::optional<int> start = Int(row, startColumn);
            return start && *start >= 0 && *start <= Fast_Packet_Bytes;
        }) << Callback_Rule(countColumn, t.fpSum, [=](const QStringList& row) {
            return !fast(row) || window(row, Fast_Packet_Bytes);
        });
    }
    const auto single = [=](const QStringList& row) {
        return !Is_Set(row, tp) && (fp == 0 || !Is_Set(row, fp));
    };
    const auto empty = [=](const QStringList& row) {
        return Is_Blank(row, startColumn) && Is_Blank(row, countColumn);
    };
    const auto in_frame = [=](const QStringList& row, int column) {
        const std::optional<int> n = Int(row, column);
        return n && *n >= 1 && *n <= Single_Frame_Bytes;
    };
    rules << Callback_Rule(startColumn, t.both, [=](const QStringList& row) {
        return !single(row) || Is_Blank(row, startColumn) == Is_Blank(row, countColumn);
    }) << Callback_Rule(startColumn, t.start, [=](const QStringList& row) {
        return !single(row) || empty(row) || in_frame(row, startColumn);
    }) << Callback_Rule(countColumn, t.count, [=](const QStringList& row) {
        return !single(row) || empty(row) || in_frame(row, countColumn);
    }) << Callback_Rule(countColumn, t.sum, [=](const QStringList& row) {
        return !single(row) || empty(row) ||
               *Int(row, startColumn) + *Int(row, countColumn) <= Single_Frame_Bytes;
    });
    rules << Total(countColumn, bytes, totalText, [=](const QStringList& row) -> std::optional<long long> {
        if (single(row) && empty(row)) return Single_Frame_Bytes;
        const std::optional<int> count = Int(row, countColumn);
        if (!count) return std::nullopt;
        return single(row) ? *count + Single_Frame_Bytes : *count;
    });
}

TTable_Description Bus_Description(const char* file, const char* root, const char* version,
                                   const char* window, int width, const TBus_Texts& t, int rows,
                                   int keyColumn, int checkKeyColumn, const QList<TColumn_Def>& columns,
                                   QList<TTable_Rule> rules, const char* gridName) {
    TTable_Section s;
    s.rowElement = QLatin1String("row");
    s.keyColumn = keyColumn;
    s.checkKeyColumn = checkKeyColumn;
    s.rows = rows;
    s.tooMany = TIf_Too_Many::Keep_First;
    s.rowPrefixText = t.errorRow;
    s.pageName = QStringLiteral("TS_Frames");
    s.gridName = QString::fromLatin1(gridName);
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const TColumn_Def& d = columns[i];
        TTable_Column c;
        c.attribute = QLatin1String(d.attribute);
        c.missing = TIf_Missing::Use_Default;
        c.def = QLatin1String(d.def);
        c.grid.titleText = t.firstHeader + int(i);
        c.grid.hintText = t.firstHint + int(i);
        c.grid.kind = d.kind;
        c.grid.width = d.width;
        // A row the user starts holds what a row read without attributes holds.
        c.grid.newRowValue = QString::fromLatin1(d.def);
        if (d.dataPage) c.grid.items = {QStringLiteral("0"), QStringLiteral("1")};
        s.columns << c;
    }
    s.rules = std::move(rules);

    TTable_Description description;
    description.fileName = QString::fromLatin1(file);
    description.root = QLatin1String(root);
    description.versionComment = QLatin1String(version);
    description.sections << s;
    description.windowName = QString::fromLatin1(window);
    description.width = width;
    description.height = 337;
    description.captionText = t.first;
    description.descriptionText = t.first + 1;
    description.firstButtonText = t.first + 2;
    description.firstButtonHintText = t.first + 8;
    description.deleteQuestionText = t.deleteQuestion;
    description.Finish();
    return description;
}

constexpr auto Edit = TColumn_Kind::Edit;
constexpr auto Check = TColumn_Kind::Check;
constexpr auto Combo = TColumn_Kind::Combo;

// The data page must be given; its list offers 0 and 1.
TTable_Rule Data_Page(int column, int message) {
    return Callback_Rule(column, message,
                         [column](const QStringList& row) { return !Is_Blank(row, column); });
}

TTable_Description Make_J1939_Receive_Description() {
    QList<TTable_Rule> rules;
    rules << Data_Page(J1939_Rec_DP, 2536) << Range_Rule(J1939_Rec_PGN, 0, 0xFFFF, 2537)
          << Range_Rule(J1939_Rec_SA, 0, 239, 2538);
    Window_Rules(rules, J1939_Rec_TP, 0, J1939_Rec_Start, J1939_Rec_NByte,
                 TWindow_Texts{2539, 2540, -1, -1, 2541, 2542, 2543, 2544}, J1939_Receive_Bytes, 2545);
    // An on-request frame is asked for at most every 2 ms: above the range the editor's own
    // message, below it one that names the lower bound.
    rules << When(Range_Rule(J1939_Rec_Time, 0, 10000000, 2546), J1939_Rec_OnRequest)
          << When(Range_Rule(J1939_Rec_Time, 2, 10000000, Txt_Request_Time_Too_Short), J1939_Rec_OnRequest);
    return Bus_Description("J1939_Rec_Frames.xml", "Receive_J1939", "SW_VERSION = 1.001", "FReceiveJ1939",
                           876, J1939_Receive_Texts, J1939_Rows, J1939_Rec_PGN, 0,
                           {{"DP", Combo, 72, "", true},
                            {"PGN", Edit, 62},
                            {"SA", Edit, 100},
                            {"TP", Check, 118, "N"},
                            {"TP_Start", Edit, 70},
                            {"TP_NByte", Edit, 56},
                            {"Delete", Check, 80, "N"},
                            {"OnRequest", Check, 78, "N"},
                            {"OnReq_Time", Edit, 66, "1000"},
                            {"Mnemonic", Edit, 110}},
                           rules, "sga");
}

// Older transmit files say when a frame is sent in one attribute instead of three flags.
void Read_Sending_Type(const TXml_Attributes& attributes, QStringList& row) {
    static const QLatin1String type("T_Type");
    if (attributes.Has_Attribute(type)) {
        const QString kind = attributes.Value(type).toUpper();
        row[J1939_Send_OnRequest - 1] = QStringLiteral("N");
        row[J1939_Send_OnDataChange - 1] =
            kind == QLatin1String("ON DATA CHANGE") ? Yes : QStringLiteral("N");
        row[J1939_Send_OnTimer - 1] = kind == QLatin1String("ON TIMER") ? Yes : QStringLiteral("N");
    }
    // A frame without its byte count is a single frame of 8 bytes.
    if (row[J1939_Send_NByte - 1].isEmpty()) row[J1939_Send_NByte - 1] = QString::number(Single_Frame_Bytes);
}

TTable_Description Make_J1939_Transmit_Description() {
    QList<TTable_Rule> rules;
    TTable_Rule count = Range_Rule(J1939_Send_NByte, 0, J1939_Transmit_Bytes, 2640);
    count.tail = QString::number(J1939_Transmit_Bytes);
    rules << Range_Rule(J1939_Send_Priority, 0, 7, 2636) << Data_Page(J1939_Send_DP, 2637)
          << Range_Rule(J1939_Send_PGN, 0, 0x1FFFF, 2638) << Range_Rule(J1939_Send_SA, 0, 255, 2639) << count
          << Total(J1939_Send_NByte, J1939_Transmit_Bytes, 2641)
          << When(Range_Rule(J1939_Send_Timer, 1, 65535, 2642), J1939_Send_OnTimer);
    TTable_Description description =
        Bus_Description("J1939_Send_Frames.xml", "Transmit_J1939", "SW_VERSION = 1.001", "FTransmitJ1939",
                        800, J1939_Transmit_Texts, J1939_Rows, J1939_Send_Priority, J1939_Send_PGN,
                        {{"Priority", Edit, 56},
                         {"DP", Combo, 72, "", true},
                         {"PGN", Edit, 62},
                         {"SA", Edit, 100},
                         {"TP_NByte", Edit, 60, "8"},
                         {"On_Request", Check, 62, "N"},
                         {"On_Data_Change", Check, 88, "N"},
                         {"On_Timer", Check, 68, "N"},
                         {"SendTimer", Edit, 80},
                         {"Mnemonic", Edit, 84}},
                        rules, "sga");
    description.sections[0].adjustRow = Read_Sending_Type;
    return description;
}

TTable_Description Make_NMEA_Receive_Description() {
    QList<TTable_Rule> rules;
    rules << Range_Rule(NMEA_Rec_PGN, 0, 0x1FFFF, 2732) << Range_Rule(NMEA_Rec_SA, 0, 239, 2733);
    Window_Rules(rules, NMEA_Rec_TP, NMEA_Rec_FP, NMEA_Rec_Start, NMEA_Rec_NByte,
                 TWindow_Texts{2734, 2735, 2736, 2737, 2738, 2739, 2740, 2741}, NMEA_Bytes, 2742);
    return Bus_Description("NMEA_Rec_Frames.xml", "Receive_NMEA_2000", "SW_VERSION = 1.000", "FReceiveNMEA",
                           810, NMEA_Receive_Texts, NMEA_Rows, NMEA_Rec_PGN, 0,
                           {{"PGN", Edit, 62},
                            {"SA", Edit, 100},
                            {"TP", Check, 118, "N"},
                            {"FP", Check, 82, "N"},
                            {"TP_Start", Edit, 70},
                            {"TP_NByte", Edit, 56},
                            {"Delete", Check, 80, "N"},
                            {"Mnemonic", Edit, 176}},
                           rules, "sga");
}

TTable_Description Make_NMEA_Transmit_Description() {
    QList<TTable_Rule> rules;
    TTable_Rule count = Range_Rule(NMEA_Send_NByte, 0, NMEA_Bytes, 2839);
    count.tail = QString::number(NMEA_Bytes);
    rules << Range_Rule(NMEA_Send_Priority, 0, 7, 2836) << Range_Rule(NMEA_Send_PGN, 0, 0x1FFFF, 2837)
          << Range_Rule(NMEA_Send_SA, 0, 239, 2838) << count << Total(NMEA_Send_NByte, NMEA_Bytes, 2840)
          << When(Range_Rule(NMEA_Send_Timer, 1, 65535, 2841), NMEA_Send_OnTimer);
    // Both NMEA 2000 files carry the same root; reading does not look at it.
    return Bus_Description("NMEA_Send_Frames.xml", "Receive_NMEA_2000", "SW_VERSION = 1.000", "FTransmitNMEA",
                           810, NMEA_Transmit_Texts, NMEA_Rows, NMEA_Send_Priority, NMEA_Send_PGN,
                           {{"Priority", Edit, 56},
                            {"PGN", Edit, 62},
                            {"SA", Edit, 100},
                            {"FP", Check, 82, "N"},
                            {"TP_NByte", Edit, 70},
                            {"On_Request", Check, 62, "N"},
                            {"On_Data_Change", Check, 88, "N"},
                            {"On_Timer", Check, 68, "N"},
                            {"SendTimer", Edit, 80},
                            {"Mnemonic", Edit, 76}},
                           rules, "sga");
}

} // namespace

const TTable_Description& J1939_Receive_Description() {
    static const TTable_Description description = Make_J1939_Receive_Description();
    return description;
}

const TTable_Description& J1939_Transmit_Description() {
    static const TTable_Description description = Make_J1939_Transmit_Description();
    return description;
}

const TTable_Description& NMEA_Receive_Description() {
    static const TTable_Description description = Make_NMEA_Receive_Description();
    return description;
}

const TTable_Description& NMEA_Transmit_Description() {
    static const TTable_Description description = Make_NMEA_Transmit_Description();
    return description;
}

} // namespace quillon::frames
