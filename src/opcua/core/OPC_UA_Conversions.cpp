/*
 * Turns configuration codes into their display texts and back through the header's tables, and
 * parses and formats GUIDs and numeric node identifiers. Code-to-text lookups scan a table row by
 * row. Text-to-code goes by exact match for authorization and security, falling back to the last
 * row, or by ASCII upper-cased key for node and data types, with a fixed default. GUID text is
 * read either at fixed character positions or by splitting at dashes, and is written in the
 * canonical upper-case form that the fixed-position parse reads back.
 */
#include "opcua/core/OPC_UA_Conversions.h"

#include "shell/core/Convert.h"

namespace quillon {
namespace {

// Returns the first row whose code matches; when none does, `otherwise`, or an empty string if
// that is null.
template <std::size_t N>
QString Text_Of(const std::array<TCode_Text, N>& table, int code, const char* otherwise) {
    for (const TCode_Text& row : table)
        if (row.code == code) return QString::fromLatin1(row.text);
    return otherwise ? QString::fromLatin1(otherwise) : QString();
}

// Exact, case-sensitive match; anything else gives the table's highest code.
template <std::size_t N> int Code_Of_Exact(const std::array<TCode_Text, N>& table, const QString& text) {
    for (const TCode_Text& row : table)
        if (text == QLatin1String(row.text)) return row.code;
    // For authorization an unmatched text such as "anonymous" therefore gives 2 ("Certificate");
    // for security policy it gives 5.
    return table.back().code;
}

// Returns the whole row so callers can take its code or its byteLength; null when no key matches.
// Only the node type and data type tables, whose rows all carry keys, are passed here.
template <std::size_t N>
const TCode_Text* Row_Of_Key(const std::array<TCode_Text, N>& table, const QString& text) {
    const QString key = Ascii_Upper(text);
    for (const TCode_Text& row : table)
        if (key == QLatin1String(row.key)) return &row;
    return nullptr;
}

// A hexadecimal group; empty, not hexadecimal or wider than 32 bits gives 0.
std::uint32_t Hex_Group(QStringView group) {
    if (group.isEmpty()) return 0;
    std::uint64_t value = 0;
    for (QChar ch : group) {
        const char16_t c = ch.unicode();
        int digit;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else
            return 0;
        value = value * 16 + static_cast<std::uint64_t>(digit);
        // Checked after each digit, so a ninth significant digit returns 0 instead of wrapping;
        // leading zeros do not count.
        if (value > 0xFFFFFFFFULL) return 0;
    }
    return static_cast<std::uint32_t>(value);
}

// Characters `first` to `last`, counted from 1, as far as the text reaches.
QStringView Range(const QString& text, int first, int last) {
    const qsizetype from = first - 1;
    if (from >= text.size()) return {};
    // Clips the length to the text, so for a 35-character text the last Data4 pair (35 to 36)
    // yields only character 35, which Hex_Group reads as a single digit.
    return QStringView(text).mid(from, qMin<qsizetype>(last - first + 1, text.size() - from));
}

// Fixed character ranges of the canonical form, counted from 1.
struct TGuid_Range {
    int first;
    int last;
};
constexpr TGuid_Range Guid_Data1{1, 8};
constexpr TGuid_Range Guid_Data2{10, 13};
constexpr TGuid_Range Guid_Data3{15, 18};
constexpr std::array<TGuid_Range, 8> Guid_Data4{
    {{20, 21}, {22, 23}, {25, 26}, {27, 28}, {29, 30}, {31, 32}, {33, 34}, {35, 36}}};
// One character short of the canonical 36, so a text missing its final digit still passes the
// length check.
constexpr qsizetype Guid_Min_Length = 35;

} // namespace

QString Ascii_Upper(const QString& text) {
    QString result = text;
    for (QChar& ch : result)
        if (ch.unicode() >= u'a' && ch.unicode() <= u'z') ch = QChar(ch.unicode() - (u'a' - u'A'));
    return result;
}

// An unknown code shows as the table's last text, so code 7 displays as "Certificate"; the two
// security lists below work the same way.
QString Authorization_To_Str(int code) {
    return Text_Of(Authorization_Table, code, Authorization_Table.back().text);
}
int Str_To_Authorization(const QString& text) {
    return Code_Of_Exact(Authorization_Table, text);
}

QString Security_Type_To_Str(int code) {
    return Text_Of(Security_Type_Table, code, Security_Type_Table.back().text);
}
int Str_To_Security_Type(const QString& text) {
    return Code_Of_Exact(Security_Type_Table, text);
}

QString Security_Policy_To_Str(int code) {
    return Text_Of(Security_Policy_Table, code, Security_Policy_Table.back().text);
}
int Str_To_Security_Policy(const QString& text) {
    return Code_Of_Exact(Security_Policy_Table, text);
}

// No fallback text here: an unknown code gives an empty string.
QString Node_Type_To_Str(int code) {
    return Text_Of(Node_Type_Table, code, nullptr);
}
int Str_To_Node_Type(const QString& text) {
    // Case is ignored through the key: "guid" gives Node_Guid (4), while "uuid" gives Node_Numeric
    // (0).
    const TCode_Text* row = Row_Of_Key(Node_Type_Table, text);
    return row ? row->code : Node_Numeric;
}

QString Var_Type_To_Str(int code) {
    return Text_Of(Var_Type_Table, code, nullptr);
}
int Str_To_Var_Type(const QString& text) {
    const TCode_Text* row = Row_Of_Key(Var_Type_Table, text);
    // An unmatched text gives Var_Type_Int8 (code 1).
    return row ? row->code : Var_Type_Int8;
}

// "string" gives 20 bytes and an unknown text gives 0, so a caller can tell an unknown type from a
// known one.
int Var_Type_Byte_Length(const QString& text) {
    const TCode_Text* row = Row_Of_Key(Var_Type_Table, text);
    return row ? row->byteLength : 0;
}

// The GUID is reset first, so a false result leaves it all zero. Only the length is checked, and
// the characters between the groups are not examined.
bool Str_To_Guid(const QString& text, TOPC_UA_Guid& guid) {
    guid = TOPC_UA_Guid{};
    if (text.size() < Guid_Min_Length) return false;
    guid.data1 = Hex_Group(Range(text, Guid_Data1.first, Guid_Data1.last));
    guid.data2 = static_cast<std::uint16_t>(Hex_Group(Range(text, Guid_Data2.first, Guid_Data2.last)));
    guid.data3 = static_cast<std::uint16_t>(Hex_Group(Range(text, Guid_Data3.first, Guid_Data3.last)));
    for (std::size_t i = 0; i < Guid_Data4.size(); ++i)
        guid.data4[i] =
            static_cast<std::uint8_t>(Hex_Group(Range(text, Guid_Data4[i].first, Guid_Data4[i].last)));
    return true;
}

// For "12345678-9ABC-DEF0-1122-334455667788", the three dashed takes leave "1122-334455667788";
// Take_Pair(2) gives 0x11, Take_Pair(3) gives 0x22 and drops "22-", and the six remaining pairs
// come from "334455667788". A group that is missing or not hexadecimal gives 0.
TOPC_UA_Guid Str_To_Guid_Lenient(const QString& text) {
    TOPC_UA_Guid guid;
    QString work = text.trimmed();
    auto Take_Dashed = [&work]() {
        const qsizetype dash = work.indexOf(QLatin1Char('-'));
        QString group;
        if (dash >= 0) {
            group = work.left(dash);
            work = work.mid(dash + 1);
        } else {
            group = work;
            work.clear();
        }
        return Hex_Group(group);
    };
    // Two characters; `drop` characters are removed when more than two remain.
    auto Take_Pair = [&work](int drop) {
        QString group;
        // Two or fewer characters left: they are all taken and the text empties, so later pairs
        // read "" and give 0.
        if (work.size() <= 2) {
            group = work;
            work.clear();
        } else {
            group = work.left(2);
            work = work.mid(drop);
        }
        return static_cast<std::uint8_t>(Hex_Group(group));
    };
    guid.data1 = Take_Dashed();
    guid.data2 = static_cast<std::uint16_t>(Take_Dashed());
    guid.data3 = static_cast<std::uint16_t>(Take_Dashed());
    guid.data4[0] = Take_Pair(2);
    guid.data4[1] = Take_Pair(3); // the two digits and the separator
    for (std::size_t i = 2; i < guid.data4.size(); ++i) guid.data4[i] = Take_Pair(2);
    return guid;
}

QString Guid_To_Str(const TOPC_UA_Guid& guid) {
    auto hex = [](std::uint32_t v, int digits) {
        // Zero-padded to the field width, so data1 = 0x1A prints as "0000001A".
        return QStringLiteral("%1").arg(v, digits, 16, QLatin1Char('0')).toUpper();
    };
    QString s = hex(guid.data1, 8) + QLatin1Char('-') + hex(guid.data2, 4) + QLatin1Char('-') +
                hex(guid.data3, 4) + QLatin1Char('-') + hex(guid.data4[0], 2) + hex(guid.data4[1], 2) +
                QLatin1Char('-');
    for (std::size_t i = 2; i < guid.data4.size(); ++i) s += hex(guid.data4[i], 2);
    return s;
}

// A value of -1 from the program's integer conversion becomes 4294967295 through the cast.
bool Str_To_Node_Numeric(const QString& text, std::uint32_t& value) {
    if (const auto v = Str_To_Int(text)) {
        value = static_cast<std::uint32_t>(*v);
        return true;
    }
    // Decimal identifiers above the signed range, after optional leading blanks and "+".
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' ')) ++i;
    if (i < text.size() && text[i] == QLatin1Char('+')) ++i;
    if (i >= text.size()) return false;
    std::uint64_t v = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9') return false;
        v = v * 10 + static_cast<std::uint64_t>(c - u'0');
        // Stops at the first value above 4294967295, so "4294967296" fails and "+4294967295"
        // passes; any trailing blank or sign also fails.
        if (v > 0xFFFFFFFFULL) return false;
    }
    value = static_cast<std::uint32_t>(v);
    return true;
}

} // namespace quillon
