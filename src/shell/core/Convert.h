#pragma once
// Text-to-number conversion shared by every reader of the program.
#include <QString>
#include <optional>

namespace quillon {

// Leading blanks, an optional sign, then decimal digits, or hexadecimal digits after
// "$", "x" or "0x". Nothing may follow the digits; an empty text is no integer.
// Values that do not fit a 32-bit signed integer are no integer either.
std::optional<int> Str_To_Int(const QString& text);

// As Str_To_Int, with `def` for a text that is no integer.
int Str_To_Int_Def(const QString& text, int def);

// True when the text is an integer in the closed range.
bool Int_In_Range(const QString& text, int low, int high);

} // namespace quillon
