/*
 * Builds the table descriptions of the two CAN frame editors, one for received and one for
 * transmitted frames, from one shared builder. Frame_Description lays out the columns and
 * validation rules both grids have in common and inserts each editor's own columns and rules in
 * the middle. Each editor passes in its own block of text ids, file, XML root, window and grid
 * names. Receive_Description and Transmit_Description each build their description once, on first
 * call, and hand out the same object afterwards.
 */
#include "frames/core/CAN_Frames.h"

#include <array>

namespace quillon::frames {

namespace {

// The texts of one editor: the receive and the transmit editor keep the same set in two blocks.
struct TFrame_Texts {
    int caption, description, firstButton, firstButtonHint, deleteQuestion;
    int errorRow, cobId11, cobId29, dimension;
    int time;       // TimeOut (receive) or Time (transmit)
    int byteFirst;  // "!! Byte1 must be between 0 and "
    int orNone;     // " or None"
    int byteOthers; // "!! Byte2 ..." to "!! Byte8 ..."
};

// Values follow the field order of TFrame_Texts, from caption (1900) to byteOthers (1951).
constexpr TFrame_Texts Receive_Texts{1900, 1901, 1902, 1923, 1958, 1944, 1945,
                                     1946, 1947, 1948, 1949, 1950, 1951};
constexpr TFrame_Texts Transmit_Texts{2000, 2001, 2002, 2025, 2061, 2047, 2048,
                                      2049, 2050, 2051, 2052, 2053, 2054};

// Index k holds the attribute of data byte k + 1.
constexpr std::array<const char*, 8> Byte_Attributes{"Byte1", "Byte2", "Byte3", "Byte4",
                                                     "Byte5", "Byte6", "Byte7", "Byte8"};
// Rules compare against the upper-cased form of this text.
const QString Type_11_Bits = QStringLiteral("2.0A (11 bits)");
const QString Type_29_Bits = QStringLiteral("2.0B (29 bits)");
const QString Yes = QStringLiteral("Y");
const QString None = QStringLiteral("None");

// Items of a data byte combo: "None" first, then "0" to "1499", so Data_Bytes + 1 = 1501 entries;
// built afresh for each of the eight byte columns.
QStringList Byte_Items() {
    QStringList items{None};
    items.reserve(Data_Bytes + 1);
    for (int b = 0; b < Data_Bytes; ++b) items << QString::number(b);
    return items;
}

// Every column falls back to `def` (empty unless given) when its attribute is missing from the
// file.
TTable_Column Column(const char* attribute, TColumn_Kind kind, int title, int hint, int width,
                     const char* def = "") {
    TTable_Column c;
    c.attribute = QLatin1String(attribute);
    c.missing = TIf_Missing::Use_Default;
    c.def = QLatin1String(def);
    c.grid.titleText = title;
    c.grid.hintText = hint;
    c.grid.kind = kind;
    c.grid.width = width;
    return c;
}

TTable_Column Check(const char* attribute, int title, int hint, const char* def) {
    return Column(attribute, TColumn_Kind::Check, title, hint, 64, def);
}

TTable_Column List(const char* attribute, int title, int hint, int width, QStringList items) {
    TTable_Column c = Column(attribute, TColumn_Kind::Combo, title, hint, width);
    c.grid.items = std::move(items);
    return c;
}

// The columns and rules both editors share, around the ones of their own: Enable, CobID, Type,
// Dimension, then `middle`, then Byte1..Byte8 and Mnemonic.
TTable_Description Frame_Description(const char* file, const char* root, const char* window, int width,
                                     const TFrame_Texts& t, int firstColumnText, int firstHintText,
                                     int byteHintText, int mnemonicText, int mnemonicHint,
                                     const char* typeDefault, QList<TTable_Column> middle,
                                     QList<TTable_Rule> middleRules, const char* gridName) {
    TTable_Section s;
    s.rowElement = QLatin1String("row");
    // Column numbers are 1-based: the key is column 2 (COBID) and the enable flag is column 1.
    s.keyColumn = 2;
    s.rows = Frame_Rows;
    s.tooMany = TIf_Too_Many::Keep_First;
    s.enableColumn = 1;
    s.rowPrefixText = t.errorRow;
    s.pageName = QStringLiteral("TS_Frames");
    s.gridName = QString::fromLatin1(gridName);
    s.insertPreset = true;

    TTable_Column enable = Check("Enable", firstColumnText, firstHintText, "Y");
    enable.resetValue = Yes;
    s.columns << enable << Column("COBID", TColumn_Kind::Edit, firstColumnText + 1, firstHintText + 1, 90)
              << List("CAN_Type", firstColumnText + 2, firstHintText + 2, 110, {Type_11_Bits, Type_29_Bits})
              << Column("Dim", TColumn_Kind::Edit, firstColumnText + 3, firstHintText + 3, 70);
    // Index 2 of the zero-based list is CAN_Type. List created it with an empty default, so the
    // editor's type default is set here: empty for receive, "2.0A (11 bits)" for transmit.
    s.columns[2].def = QLatin1String(typeDefault);
    s.columns << middle;
    // 1-based number of the Byte1 column: 4 shared columns plus 1 middle column give 6 for receive
    // (Rec_Byte1), and plus 4 give 9 for transmit (Send_Byte1).
    const int byte1 = s.Column_Count() + 1;
    // The byte headers stand just before the Mnemonic header.
    for (int k = 0; k < 8; ++k)
        s.columns << List(Byte_Attributes[size_t(k)], mnemonicText - 8 + k, byteHintText + k, 60,
                          Byte_Items());
    s.columns << Column("Mnemonic", TColumn_Kind::Edit, mnemonicText, mnemonicHint, 160);

    // 1. CobID by Type: the 11-bit range for "2.0A (11 bits)", the 29-bit range for any other.
    TTable_Rule cob11 = Range_Rule(2, 0, 2047, t.cobId11);
    cob11.whenColumn = 3;
    cob11.whenValues = {Type_11_Bits.toUpper()};
    // Same condition with whenNot set, so it covers the 29-bit type and an empty Type alike, with
    // a limit of 2^29 − 1.
    TTable_Rule cob29 = Range_Rule(2, 0, 0x1FFFFFFF, t.cobId29);
    cob29.whenColumn = 3;
    cob29.whenValues = {Type_11_Bits.toUpper()};
    cob29.whenNot = true;
    // 2. Dimension; 3. the editor's own time rule; 4. each data byte up to the dimension.
    s.rules << cob11 << cob29 << Range_Rule(4, 1, 8, t.dimension) << middleRules;
    for (int k = 0; k < 8; ++k) {
        // Byte1 uses byteFirst; Byte(k+1) for k ≥ 1 uses byteOthers + k − 1. For receive, Byte3 (k
        // = 2) takes text 1952.
        TTable_Rule b = Range_Rule(byte1 + k, 0, Data_Bytes - 1, k == 0 ? t.byteFirst : t.byteOthers + k - 1);
        b.upToColumn = 4;
        b.ordinal = k + 1;
        // An empty cell or "NONE" passes without a range check.
        b.passValues = {QString(), None.toUpper()};
        // The message is built as byte text + "1499" + orNone, e.g. "… between 0 and 1499 or
        // None".
        b.tail = QString::number(Data_Bytes - 1);
        b.tailText = t.orNone;
        s.rules << b;
    }

    TTable_Description description;
    description.fileName = QString::fromLatin1(file);
    description.root = QLatin1String(root);
    description.versionComment = QLatin1String("SW_VERSION = 1.000");
    description.sections << s;
    description.windowName = QString::fromLatin1(window);
    description.width = width;
    // Both editors share this height; only the width differs (1010 for receive, 1100 for
    // transmit).
    description.height = 337;
    description.captionText = t.caption;
    description.descriptionText = t.description;
    description.firstButtonText = t.firstButton;
    description.firstButtonHintText = t.firstButtonHint;
    description.deleteQuestionText = t.deleteQuestion;
    description.Finish();
    return description;
}

// Receive adds a single TimeOut column (column 5, default "0", 0 to 100000000) and leaves Type
// without a default.
TTable_Description Make_Receive_Description() {
    TTable_Column timeOut = Column("TimeOut", TColumn_Kind::Edit, 1913, 1934, 80, "0");
    return Frame_Description("CAN_Rec_Frames.xml", "Receive_Frames", "FReceiveCAN", 1010, Receive_Texts, 1909,
                             1929, 1935, 1922, 1943, "", {timeOut},
                             {Range_Rule(Rec_TimeOut, 0, 100000000, Receive_Texts.time)}, "ACG_CAN_Receive");
}

TTable_Description Make_Transmit_Description() {
    TTable_Column time = Column("Time", TColumn_Kind::Edit, 2015, 2037, 80);
    // A missing Time is "0" for a frame sent on its timer, empty otherwise.
    time.missing = TIf_Missing::Use_Default_If;
    time.def = QLatin1String("0");
    time.dependsOn = Send_OnTimer;
    time.dependsValue = QLatin1String("Y");
    TTable_Rule timeRule = Range_Rule(Send_Time, 0, 100000000, Transmit_Texts.time);
    // The Time range applies only to rows whose OnTimer column holds "Y".
    timeRule.whenColumn = Send_OnTimer;
    timeRule.whenValues = {Yes};
    // The middle columns land on columns 5 to 8 in this order, matching Send_OnChange to
    // Send_Time.
    return Frame_Description("CAN_Send_Frames.xml", "Transmit_Frames", "FTransmitCAN", 1100, Transmit_Texts,
                             2009, 2031, 2038, 2024, 2046, "2.0A (11 bits)",
                             {Check("OnChange", 2013, 2035, "Y"), Check("OnCMD", 2062, 2063, "N"),
                              Check("OnTimer", 2014, 2036, "N"), time},
                             {timeRule}, "ACG_CAN_Transmit");
}

} // namespace

const TTable_Description& Receive_Description() {
    // A function-local static is built on first call, with initialization the language makes
    // thread-safe, and lives until program exit.
    static const TTable_Description description = Make_Receive_Description();
    return description;
}

const TTable_Description& Transmit_Description() {
    static const TTable_Description description = Make_Transmit_Description();
    return description;
}

} // namespace quillon::frames
