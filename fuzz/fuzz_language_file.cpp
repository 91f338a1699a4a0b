// Language files of any content: every line is applied or skipped, the table keeps its size,
// and the table written back as a language file reproduces itself exactly.
#include "Fuzz_Support.h"

#include "lang/core/TextTable.h"

#include <cstddef>
#include <cstdint>

using namespace quillon;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const TextTable builtin; // the English table, built once
    static const TextTable blank = [] {
        TextTable t;
        for (int i = 0; i < t.Lang_Text_Count(); ++i) t.setText(i, QStringLiteral("x"));
        return t;
    }();
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    TextTable table = builtin;
    table.Apply_Language_Bytes(bytes);
    fuzz::Require(table.Lang_Text_Count() == TextTable::Builtin_Count, "the table keeps 3600 entries");

    TextTable again = blank;
    again.Apply_Language_Bytes(table.toLanguageFile());
    for (int i = 0; i < table.Lang_Text_Count(); ++i)
        fuzz::Require(again.text(i) == table.text(i), "the written table reloads exactly");
    return 0;
}
