// Language files of any content: every line is applied or skipped, the table keeps its size,
// and every entry the file changed, written back as a language-file line, reads back exactly.
#include "Fuzz_Support.h"

#include "lang/core/Text_Table.h"

#include <cstddef>
#include <cstdint>

using namespace quillon;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const TText_Table builtin; // the English table, built once
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    TText_Table table = builtin;
    table.Apply_Language_Bytes(bytes);
    fuzz::Require(table.Lang_Text_Count() == TText_Table::Builtin_Count, "the table keeps 3600 entries");

    QString written;
    for (int i = 0; i < table.Lang_Text_Count(); ++i)
        if (table.Text(i) != builtin.Text(i))
            written += TText_Table::Language_Line(i, table.Text(i)) + QLatin1Char('\n');
    TText_Table again = builtin;
    again.Apply_Language_Bytes(written.toUtf8());
    for (int i = 0; i < table.Lang_Text_Count(); ++i)
        fuzz::Require(again.Text(i) == table.Text(i), "the written entries read back exactly");
    return 0;
}
