#pragma once
// Project files of the table editors: one element per grid row, every value in an attribute.
// A format is described once as data (root, sections, the columns that are stored and what a
// missing attribute means); one reader and one writer serve every such file.
//
// In memory a section is a list of rows, each row the texts of the grid's data columns 1..N
// (hidden columns included) at indexes 0..N-1.
#include "shell/core/Message.h"
#include "shell/core/Xml_Tree.h"

#include <QByteArray>
#include <QLatin1String>
#include <QList>
#include <QStringList>

#include <optional>
#include <span>

namespace quillon {

// What the reader does when a row lacks the attribute of a column.
enum class TIf_Missing {
    Refuse,        // the file cannot be loaded
    Use_Default,   // the column takes `def`
    Use_Default_If // the column takes `def` when the row's cell `dependsOn`, blanks removed and
                   // upper-cased, is `dependsValue`, and `otherDef` otherwise
};

struct TRow_Column {
    int column = 0;            // the grid's own column number (1..N), hidden columns included
    QLatin1String attribute{}; // attribute in the file, in writing order; empty: not stored
    TIf_Missing missing = TIf_Missing::Use_Default;
    QLatin1String def{}; // value when missing, and the load value of unstored columns
    int dependsOn = 0;   // Use_Default_If: the column whose cell chooses the default
    QLatin1String dependsValue{};
    QLatin1String otherDef{};
};

// What the reader does with a file that holds more rows than the grid.
enum class TIf_Too_Many {
    Refuse,    // the file cannot be loaded
    Keep_First // the grid's rows are loaded; the others are counted as left out
};

struct TRow_Section {
    QLatin1String element;    // child of the root holding the rows ("MQTT_Publish"); empty: the
                              // rows stand directly under the root
    QLatin1String rowElement; // name of a written row; on reading every child element is a row
    int columnCount = 0;      // N
    int keyColumn = 1;        // the list ends at the first row whose key, blanks removed, is empty
    int maxRows = 1024;       // rows of the grid
    int placeText = -1;       // text "... row %1" naming a row in messages
    std::span<const TRow_Column> columns;
    bool writeAll = false; // every row of the grid is written, not only those up to the list's end
    TIf_Too_Many tooMany = TIf_Too_Many::Refuse;
};

struct TRow_File_Format {
    QLatin1String fileName;
    QLatin1String root;
    QLatin1String versionComment; // top-level comment after the root ("SW_VERSION = 1.005"), or empty
    std::span<const TRow_Section> sections;
};

using TRow_List = QList<QStringList>;

// Rows in use: those before the first row whose key column holds only blanks.
qsizetype Used_Rows(const TRow_List& rows, int keyColumn);
// The rows a section writes: those in use, or every row for a section that writes them all.
qsizetype Written_Rows(const TRow_List& rows, const TRow_Section& section);

// What is wrong with a format so that a writer could not produce its files or a reader would
// not find its rows (an empty element name, a section named like the root, a column outside
// the section, an attribute stored twice); empty when it is sound. Each problem is one line
// naming the file and the section.
QStringList Format_Problems(const TRow_File_Format& format);

// A file of `format` as it stands, before anyone's rules apply: for each section of the format
// whether the root holds it, and the attributes of each of its rows in document order. The
// editor and the image compiler read the same document and take from it what their rules say.
struct TRow_Document {
    struct TSection {
        bool present = false;
        QList<TXml_Attributes> rows;
    };
    QList<TSection> sections; // one per section of the format, in its order
};

// Parses a document of `format`. The first top-level node is the root whatever its name (a
// document that starts otherwise has no section); sections are found by name among its
// children, rows are their child elements whatever their name.
std::optional<TFailure> Parse_Row_Document(const QByteArray& bytes, const TRow_File_Format& format,
                                           TRow_Document& document);

// The editor's rows of a parsed document: the stored columns from the attributes, missing
// ones as their column says, at most `maxRows` rows per section. `leftOut`, when given,
// receives per section the rows beyond the grid that a Keep_First section did not load.
std::optional<TFailure> Rows_From_Document(const TRow_Document& document, const TRow_File_Format& format,
                                           QList<TRow_List>& sections, QList<int>* leftOut = nullptr);

// Reads a document of `format`. The first top-level node is the root whatever its name;
// sections are found by name among its children, rows are their child elements in document
// order. On success `sections` holds one list per section of the format (empty for a section
// the file lacks); on failure it is left empty and the failure names file, row and attribute.
std::optional<TFailure> Read_Row_File(const QByteArray& bytes, const TRow_File_Format& format,
                                      QList<TRow_List>& sections);

// The document of `format` for the rows in use of each section: no declaration, no
// indentation, attributes in column-table order, cell texts unchanged. Fails, writing nothing,
// when a cell holds a character that XML cannot carry.
std::optional<TFailure> Write_Row_File(const TRow_File_Format& format, const QList<TRow_List>& sections,
                                       QByteArray& bytes);

} // namespace quillon
