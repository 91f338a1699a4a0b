#pragma once
// One description per table editor: its file (root, sections, stored attributes and what a
// missing one means), its grids (headers, hints, kinds, widths, reset and new-row values), its
// rules (checked in order, the first failure gives the editor's message) and its window's texts.
// The reader, the writer, the check, the generic editor window and the command line all work
// from it, so an editor is one description.
#include "shell/core/Grid.h"
#include "shell/core/Message.h"
#include "shell/core/Row_File.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace quillon {

// One column of a grid, hidden ones included, with what the file stores of it.
struct TTable_Column {
    QLatin1String attribute{}; // attribute in the file; empty: not stored
    TIf_Missing missing = TIf_Missing::Use_Default;
    QLatin1String def{};        // value when missing (and load value of an unstored column)
    int dependsOn = 0;          // Use_Default_If: the column that chooses the default
    QLatin1String dependsValue; // ... `def` when that cell is this, `otherDef` otherwise
    QLatin1String otherDef;
    // A stored value's form: applied to each cell read from and written to the file (a list
    // entry that a value outside the list becomes, one decimal point); none: as it stands.
    std::function<QString(const QString& cell)> normalise;
    QString resetValue; // what every grid row holds when the window is shown
    TGrid_Column grid;  // header, hint, kind, width, hidden, list entries, new-row value
};

enum class TRule_Kind {
    Int_Range,     // an integer (decimal, or hexadecimal after "$", "x", "0x") from `low` to `high`
    One_Of,        // one of `items` (blanks removed, letter case ignored)
    Max_Length,    // at most `maxLength` characters
    Allowed_Chars, // only characters of `allowedChars`
    Unique,        // no earlier row in use holds the same value (blanks removed, case ignored)
    Running_Total, // the integers of the column, summed over the rows in use, stay at most `high`
    Callback,      // `callback` says whether the row passes
};

// One rule of a section, applied to each row in use that its conditions select.
struct TTable_Rule {
    TRule_Kind kind = TRule_Kind::Int_Range;
    int column = 0; // the cell that is checked, and marked when the rule fails
    long long low = 0;
    long long high = 0;
    int messageText = -1; // the check's message
    QString tail;         // literal after the message (a number the message ends with)
    int tailText = -1;    // text after the tail (" or None")
    // Conditions: the rule applies only when every condition that is set holds.
    int whenColumn = 0;     // this cell, blanks removed and upper-cased, ...
    QStringList whenValues; // ... is one of these (or, with `whenNot`, none of them)
    bool whenNot = false;
    int upToColumn = 0; // the integer of this cell is at least `ordinal` (byte k up to the dimension)
    int ordinal = 0;
    QStringList passValues; // values (blanks removed, upper-cased) that pass unchecked ("", "NONE")
    QStringList items;      // One_Of
    int maxLength = 0;      // Max_Length
    QString allowedChars;   // Allowed_Chars
    std::function<bool(const QStringList& row)> callback;
    // Running_Total: what the row adds (empty: the cell is not a number), instead of the cell.
    std::function<std::optional<long long>(const QStringList& row)> amount;
    bool rowPrefix = true; // the message starts with the section's row prefix and the row number
};

// The two rules most descriptions are made of: an integer range of a cell, and a rule of the
// description's own over the whole row.
TTable_Rule Range_Rule(int column, long long low, long long high, int message);
TTable_Rule Callback_Rule(int column, int message, std::function<bool(const QStringList& row)> passes);

struct TTable_Section {
    QLatin1String element{};    // child of the root holding the rows; empty: the rows stand under the root
    QLatin1String rowElement{}; // name of a written row
    int keyColumn = 1;          // the list ends at the first row whose key is empty
    int checkKeyColumn = 0;     // the check ends at the first row whose this cell is empty (0: keyColumn)
    int rows = 1024;            // rows of the grid
    int placeText = -1;         // "... row %1" naming a row in load failures, or -1
    bool required = false;      // a file without the section's element cannot be loaded
    bool writeAll = false;      // every row is written, not only the list up to its end
    TIf_Too_Many tooMany = TIf_Too_Many::Refuse;
    QList<TTable_Column> columns; // grid columns 1..N
    // Checks: rows in use whose `enableColumn` cell (blanks removed, upper-cased) is not "Y" are
    // skipped (0: every row is checked); a failure reads `rowPrefixText` + the row number + the
    // rule's message.
    int enableColumn = 0;
    int rowPrefixText = -1;
    QList<TTable_Rule> rules;
    // The window's page: object names of the page and of its grid, tab caption text (-1: none).
    QString pageName;
    QString gridName;
    int pageText = -1;
    bool insertPreset = false; // Insert Row puts "Y" into column 1
    // The grid's row count read from another project file (0 or less: `rows`).
    std::function<int(const QString& dirProject)> rowsFromProject;
    // Adjusts a row read from a file with what its attributes say beyond one column each (an
    // older attribute standing for several cells, an empty value meaning the default).
    std::function<void(const TXml_Attributes& attributes, QStringList& row)> adjustRow;

    int Column_Count() const { return int(columns.size()); }
    QList<TGrid_Column> Grid_Columns() const;
    // `rows` rows (or `count` when given) holding the columns' reset values.
    TRow_List Reset_Rows(int count = -1) const;
};

struct TTable_Description {
    QString fileName;
    QLatin1String root{};
    QLatin1String versionComment{}; // top-level comment after the root, or empty
    QList<TTable_Section> sections;
    // The window: object name, client size, caption and description, the six buttons (OK,
    // Cancel, Delete, Insert, Copy, Paste Row) and their hints as consecutive texts, the
    // question before a row is deleted (followed by the row number).
    QString windowName;
    int width = 1000;
    int height = 337;
    int captionText = -1;
    int descriptionText = -1;
    int firstButtonText = -1;
    int firstButtonHintText = -1;
    int deleteQuestionText = -1;
    bool rowOperations = true; // false: one row per item, no Delete/Insert/Copy/Paste Row buttons
    // Notes on what the project's other files make of this table (a count taken to its bound),
    // shown by the window on loading and given by `check` as warnings.
    std::function<QList<TMessage>(const QString& dirProject)> projectWarnings;
    // Likely mistakes among the rows in use (one list per section) that are warned about, never
    // refused: by the window before it saves and by `check`.
    std::function<QList<TMessage>(const QList<TRow_List>& rows)> rowWarnings;

    // Builds the file format from the columns; call once the description is complete.
    void Finish();
    const TRow_File_Format& Format() const { return m_format->format; }
    // The section whose rows stand in `element` (its list's element name), or -1.
    int Find_Section(const QString& element) const;

private:
    struct TStorage {
        std::vector<std::vector<TRow_Column>> columns;
        std::vector<TRow_Section> sections;
        QByteArray fileName;
        TRow_File_Format format;
    };
    std::shared_ptr<const TStorage> m_format;
};

// What is wrong with a description (its format's problems, a rule or condition naming a column
// the section has not got, a section without columns); empty when it is sound.
QStringList Description_Problems(const TTable_Description& description);

// The rows of the file's bytes: one list per section. `leftOut` receives per section the rows
// beyond the grid that were not loaded.
std::optional<TFailure> Parse_Table(const TTable_Description& description, const QByteArray& bytes,
                                    QList<TRow_List>& rows, QList<int>* leftOut = nullptr);
// The rows of the section's grid in the project folder `dirProject` (`rowsFromProject`, else `rows`).
int Section_Rows(const TTable_Section& section, const QString& dirProject);

// Reads the file at `path`; a missing file gives empty lists. A section whose row count comes
// from the project (the folder of `path`) keeps that many rows, the others counting as left out;
// one that writes every row is filled up to it with reset rows.
std::optional<TFailure> Load_Table(const TTable_Description& description, const QString& path,
                                   QList<TRow_List>& rows, QList<int>* leftOut = nullptr);
std::optional<TFailure> Serialize_Table(const TTable_Description& description, const QList<TRow_List>& rows,
                                        QByteArray& bytes);

// The editor's check: for each section the rows in use in order, for each row its rules in
// order; the first failure gives the message the window shows and names the cell.
std::optional<TFailure> Check_Table(const TTable_Description& description, const QList<TRow_List>& rows);

// Per section: the rows below the list's end that hold a key (lost on saving), 0 for a section
// that writes every row.
QList<int> Rows_Below_Gap(const TTable_Description& description, const QList<TRow_List>& rows);

// Warnings of a load: rows left out because the grid has no room for them.
QList<TMessage> Load_Warnings(const TTable_Description& description, const QList<int>& leftOut,
                              const QString& dirProject = QString());

enum TTable_Text : int {
    Txt_Rows_Below_Gap = 3465,     // %1 rows, %2 row of the gap
    Txt_Rows_Left_Out = 3466,      // %1 rows, %2 rows of the grid
    Txt_Insert_Refused = 3467,     // %1 last row
    Txt_Replace_Unread = 3468,     // %1 file and reason
    Txt_Save_Shortened = 3469,     // %1 rows left out
    Txt_Csv_Unknown_Column = 3491, // %1 column number, %2 header text
    Txt_Csv_Field_Count = 3492,    // %1 line, %2 fields, %3 expected
    Txt_Csv_Too_Many_Rows = 3493,  // %1 rows, %2 rows of the grid
    Txt_Csv_Open_Quote = 3494,     // %1 line
    Txt_Csv_No_Section = 3495,     // %1 file or variant, %2 name asked for, %3 the names there
    Txt_Csv_Place = 3496,          // %1 line, %2 column
    Txt_Undo = 3497,
    Txt_Redo = 3498,
    Txt_Csv_Empty_Key = 3499, // %1 key attribute
};

} // namespace quillon
