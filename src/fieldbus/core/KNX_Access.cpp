/*
 * Builds the single table description for KNX_SetAccess.xml: eighteen columns in the order of
 * TKNX_Column, and the rules each row must pass. The rules read cells through small helpers that
 * index the row by column number minus one, where a missing cell reads as an empty string. The
 * Length and data-array fit rules rely on Knx_Max_Length and Knx_Bytes_Used, which are also
 * public. The description is built once, on first use, and cached.
 */
#include "fieldbus/core/KNX_Access.h"

#include "shell/core/Convert.h"
#include "shell/core/Text_Helpers.h"

namespace quillon::fieldbus {

namespace {

// Matching against this list is case-sensitive, both in the priority normaliser and in the
// priority rule.
const QStringList Priorities{QStringLiteral("System"), QStringLiteral("Urgent"), QStringLiteral("Normal"),
                             QStringLiteral("Low")};
const QString Normal = QStringLiteral("Normal");

QString Blanks_Removed(const QString& text) {
    QString t = text;
    t.remove(QLatin1Char(' '));
    return t;
}

// Text that does not parse gives -1, so range tests such as length >= 1 fail for it.
int Int_Of(const QString& text) {
    return Str_To_Int(text).value_or(-1);
}

// Every value except "NO" (in any case) counts as bit mode, including an empty cell.
bool Bit_Mode(const QStringList& row) {
    return row.value(Knx_Bit_Mode - 1).toUpper() != QLatin1String("NO");
}

bool Extended(const QStringList& row) {
    // Only "Y" counts as extended; case and blanks are ignored, so " y " qualifies.
    return Blanks_Removed(row.value(Knx_Extended - 1)).toUpper() == QLatin1String("Y");
}

QStringList Numbers(int first, int last) {
    QStringList items;
    items.reserve(last - first + 1);
    for (int n = first; n <= last; ++n) items << QString::number(n);
    return items;
}

// By default a missing attribute refuses the row and the default text is empty.
TTable_Column Column(const char* attribute, TColumn_Kind kind, int title, int hint, int width,
                     TIf_Missing missing = TIf_Missing::Refuse, const char* def = "") {
    TTable_Column c;
    c.attribute = QLatin1String(attribute);
    c.missing = missing;
    c.def = QLatin1String(def);
    c.grid.titleText = title;
    c.grid.hintText = hint;
    c.grid.kind = kind;
    c.grid.width = width;
    return c;
}

TTable_Column List(const char* attribute, int title, int hint, int width, QStringList items,
                   TIf_Missing missing = TIf_Missing::Refuse, const char* def = "") {
    TTable_Column c = Column(attribute, TColumn_Kind::Combo, title, hint, width, missing, def);
    c.grid.items = std::move(items);
    return c;
}

// The Length rule of one mode: the row passes when it is of another mode.
TTable_Rule Length_Rule(bool bitMode, bool extended) {
    const int high = Knx_Max_Length(bitMode, extended);
    // All four mode rules share message 3058; tail supplies the bound that applies, e.g. "112" for
    // bit mode without extended.
    TTable_Rule r = Callback_Rule(Knx_Length, 3058, [=](const QStringList& row) {
        // A row matches exactly one of the four bitMode/extended pairs, so exactly one Length rule
        // applies to it.
        if (Bit_Mode(row) != bitMode || Extended(row) != extended) return true;
        const int length = Int_Of(row.value(Knx_Length - 1));
        return length >= 1 && length <= high;
    });
    r.tail = QString::number(high);
    return r;
}

TTable_Description Make_Description() {
    TTable_Section s;
    s.element = QLatin1String("KNX_in_Write");
    s.rowElement = QLatin1String("row");
    s.required = true;
    s.keyColumn = Knx_Source;
    s.rows = Knx_Rows;
    s.tooMany = TIf_Too_Many::Keep_First;
    s.enableColumn = Knx_Enable;
    s.rowPrefixText = 3048;
    s.pageName = QStringLiteral("TS_KNX_in_Write");
    s.gridName = QStringLiteral("ACG_KNX_in_Write");
    s.insertPreset = true;

    TTable_Column enable =
        Column("Enable", TColumn_Kind::Check, 3015, 3031, 56, TIf_Missing::Use_Default, "Y");
    enable.resetValue = QStringLiteral("Y");
    TTable_Column apci = List("APCI", 3018, 3034, 70, {QStringLiteral("Read"), QStringLiteral("Write")});
    apci.grid.freeText = true; // a service code 0 to 1023 may be typed too
    TTable_Column priority = List("Priority", 3019, 3035, 80, Priorities, TIf_Missing::Use_Default, "Normal");
    // Any text outside the list becomes Normal; because the match is case-sensitive, "urgent" also
    // becomes "Normal".
    priority.normalise = [](const QString& cell) { return Priorities.contains(cell) ? cell : Normal; };
    TTable_Column factor =
        Column("MultiplicationFactor", TColumn_Kind::Edit, 3061, 3063, 80, TIf_Missing::Use_Default);
    factor.normalise = &Knx_Stored_Factor;
    // The order must match TKNX_Column, because the rules find cells by enum value minus one.
    s.columns << enable << Column("Source_Address", TColumn_Kind::Edit, 3016, 3032, 90)
              << Column("Destination_Address", TColumn_Kind::Edit, 3017, 3033, 90) << apci << priority
              << List("Format", 3020, 3036, 140,
                      {"None", "Swap16", "Swap32", "Swap All", "Int to Float", "Float to Int",
                       "Float16 to Float32", "Float16 to Int", "Float16 to Int * 10", "Float16 to Int * 100"},
                      TIf_Missing::Use_Default, "None")
              << factor << Column("Extended", TColumn_Kind::Check, 3021, 3037, 64)
              << Column("ReTest", TColumn_Kind::Check, 3022, 3038, 56)
              << Column("On_Command", TColumn_Kind::Check, 3023, 3040, 60, TIf_Missing::Use_Default, "N")
              << Column("On_Change", TColumn_Kind::Check, 3024, 3041, 70)
              << Column("On_Timer", TColumn_Kind::Check, 3025, 3042, 64, TIf_Missing::Use_Default, "N")
              << Column("Poll_Time", TColumn_Kind::Edit, 3026, 3043, 70)
              << List("Position", 3027, 3044, 64, Numbers(0, Knx_Data_Bytes - 1))
              << List("Bit_Mode", 3028, 3045, 64, QStringList{QStringLiteral("No")} + Numbers(0, 7))
              << Column("Length", TColumn_Kind::Edit, 3029, 3046, 56)
              << Column("TimeOut", TColumn_Kind::Edit, 3062, 3064, 70, TIf_Missing::Use_Default, "0")
              << Column("Mnemonic", TColumn_Kind::Edit, 3030, 3047, 160);

    // The poll time is checked only on rows whose On_Timer cell is "Y".
    TTable_Rule poll = Range_Rule(Knx_Poll_Time, 1, 100000000, 3055);
    poll.whenColumn = Knx_OnTimer;
    poll.whenValues = {QStringLiteral("Y")};
    TTable_Rule position = Range_Rule(Knx_Position, 0, Knx_Data_Bytes - 1, 3056);
    position.tail = QString::number(Knx_Data_Bytes - 1);
    // Bit_Mode is either a start bit from 0 to 7 or the pass value NO.
    TTable_Rule bitMode = Range_Rule(Knx_Bit_Mode, 0, 7, 3057);
    bitMode.passValues = {QStringLiteral("NO")};
    TTable_Rule apciRule = Range_Rule(Knx_APCI, 0, 1023, 3052);
    // The service is either Read or Write, or a typed number from 0 to 1023.
    apciRule.passValues = {QStringLiteral("READ"), QStringLiteral("WRITE")};
    // For example, in bit mode with start bit 5 and Length 20, the rule takes (20+5+7)/8 = 4
    // bytes, so Position 1497 fails (1501 > 1500). In byte mode, Length 14 at Position 1486 ends
    // exactly at 1500 and passes.
    TTable_Rule fits = Callback_Rule(Knx_Length, 3059, [](const QStringList& row) {
        const bool bits = Bit_Mode(row);
        const int used = Knx_Bytes_Used(Int_Of(row.value(Knx_Length - 1)),
                                        bits ? Int_Of(row.value(Knx_Bit_Mode - 1)) : 0, bits);
        return Int_Of(row.value(Knx_Position - 1)) + used <= Knx_Data_Bytes;
    });
    fits.tail = QString::number(Knx_Data_Bytes);

    s.rules << Callback_Rule(Knx_Source, 3049,
                             [](const QStringList& row) {
                                 // The source address is accepted only when Check_KNX_Address
                                 // returns 0 for it with both flags false.
                                 return Check_KNX_Address(Blanks_Removed(row.value(Knx_Source - 1)), false,
                                                          false) == 0;
                             })
            // The group form holds no ".", the physical form does.
            << Callback_Rule(Knx_Destination, 3051,
                             [](const QStringList& row) {
                                 const QString d = Blanks_Removed(row.value(Knx_Destination - 1));
                                 // Each destination rule lets the other form pass, so a row gets
                                 // at most one destination message.
                                 return !Has_No_Dot(d) || Check_KNX_Address(d, true, true) == 0;
                             })
            << Callback_Rule(Knx_Destination, 3050,
                             [](const QStringList& row) {
                                 const QString d = Blanks_Removed(row.value(Knx_Destination - 1));
                                 return Has_No_Dot(d) || Check_KNX_Address(d, false, false) == 0;
                             })
            << apciRule
            << Callback_Rule(
                   Knx_Priority, 3053,
                   [](const QStringList& row) { return Priorities.contains(row.value(Knx_Priority - 1)); })
            << Callback_Rule(Knx_Format, 3054,
                             [](const QStringList& row) {
                                 // Blanks alone count as no format.
                                 return !Blanks_Removed(row.value(Knx_Format - 1)).isEmpty();
                             })
            << Callback_Rule(Knx_Mul_Factor, 3065,
                             [](const QStringList& row) {
                                 const QString f = Blanks_Removed(row.value(Knx_Mul_Factor - 1));
                                 double value = 0;
                                 // An empty factor passes; otherwise it must parse as a real
                                 // number with "." as the separator, and the parsed value itself
                                 // is not used.
                                 return f.isEmpty() || Str_To_Real(f, QLatin1Char('.'), value);
                             })
            << poll << position << bitMode << Length_Rule(false, false) << Length_Rule(false, true)
            << Length_Rule(true, false) << Length_Rule(true, true) << fits
            << Range_Rule(Knx_TimeOut, 0, 100000000, 3066);

    TTable_Description description;
    description.fileName = QStringLiteral("KNX_SetAccess.xml");
    // The root element name differs from the file name.
    description.root = QLatin1String("BACnet_to_KNX");
    description.versionComment = QLatin1String("SW_VERSION = 1.000");
    description.sections << s;
    description.windowName = QStringLiteral("TFKNXAccess");
    description.width = 1205;
    description.height = 337;
    description.captionText = 3000;
    description.descriptionText = 3001;
    description.firstButtonText = 3002;
    description.firstButtonHintText = 3008;
    description.deleteQuestionText = 3060;
    // Called last, after every section and window field has been set.
    description.Finish();
    return description;
}

} // namespace

int Knx_Max_Length(bool bitMode, bool extended) {
    // Extended allows 2040 bits or 255 bytes; otherwise the limits are 112 bits or 14 bytes.
    if (bitMode) return extended ? 2040 : 112;
    return extended ? 255 : 14;
}

int Knx_Bytes_Used(int length, int startBit, bool bitMode) {
    // For example, Length 12 bits from start bit 6 gives (12+6+7)/8 = 3 bytes; the +7 rounds any
    // partial byte up.
    return bitMode ? (length + startBit + 7) / 8 : length;
}

QString Knx_Stored_Factor(const QString& text) {
    QString t = text;
    // For example, "1,5" is stored as "1.5"; other text passes through unchanged.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t;
}

const TTable_Description& Knx_Description() {
    // Same once-only, thread-safe static initialisation as the other description getters.
    static const TTable_Description description = Make_Description();
    return description;
}

} // namespace quillon::fieldbus
