/*
 * Parses signed decimal or hexadecimal text into an int, with no value at all for malformed or
 * out-of-range text, and builds a default-value reader and a range test on top of it. Only spaces
 * are skipped, and only before the sign, so a trailing blank or a tab makes the text no integer.
 */
#include "shell/core/Convert.h"

namespace quillon {

std::optional<int> Str_To_Int(const QString& text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == QLatin1Char(' ')) ++i;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    int base = 10;
    if (i < n && text[i] == QLatin1Char('$')) {
        base = 16;
        ++i;
    } else if (i < n && (text[i] == QLatin1Char('x') || text[i] == QLatin1Char('X'))) {
        base = 16;
        ++i;
    } else if (i + 1 < n && text[i] == QLatin1Char('0') &&
               (text[i + 1] == QLatin1Char('x') || text[i + 1] == QLatin1Char('X'))) {
        base = 16;
        i += 2;
    }
    // A sign or prefix with no digits after it, such as "-" or "$", is no integer.
    if (i >= n) return std::nullopt;
    long long value = 0;
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        int digit;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else
            return std::nullopt;
        value = value * base + digit;
        // Hexadecimal texts may spell the full 32-bit pattern ($FFFFFFFF is -1).
        const long long limit = base == 16 ? 0xFFFFFFFFLL : 2147483648LL;
        if (value > limit) return std::nullopt;
    }
    // Wraps hexadecimal above 0x7FFFFFFF into the negative range, so "$80000000" gives
    // -2147483648; a sign then applies to the wrapped value, so "-$FFFFFFFF" gives 1.
    if (base == 16 && value > 0x7FFFFFFFLL) value -= 0x100000000LL;
    if (negative) value = -value;
    if (value > 2147483647LL || value < -2147483648LL) return std::nullopt;
    return static_cast<int>(value);
}

int Str_To_Int_Def(const QString& text, int def) {
    return Str_To_Int(text).value_or(def);
}

bool Int_In_Range(const QString& text, int low, int high) {
    const auto v = Str_To_Int(text);
    return v && *v >= low && *v <= high;
}

} // namespace quillon
