#pragma once
// A list of a table file exchanged with spreadsheets as CSV (RFC 4180, UTF-8): a header line of
// the list's stored attribute names, then one line per row of the list up to its end. An import
// goes through the same defaults as reading the file, so that exporting and importing again
// leaves the file as it was.
#include "shell/core/Table_Description.h"

#include <QByteArray>
#include <optional>

namespace quillon {

// The CSV of section `section`'s rows (those the file would hold).
QByteArray Table_To_Csv(const TTable_Description& description, int section, const TRow_List& rows);

// The rows of a CSV for section `section`: each header field names a stored attribute of the
// list, every line has as many fields as the header, and the rows fit the grid; attributes the
// header leaves out take their defaults as in the file. A CSV that does not fit is refused with
// its line and column named.
std::optional<TFailure> Table_From_Csv(const TTable_Description& description, int section,
                                       const QByteArray& csv, TRow_List& rows);

} // namespace quillon
