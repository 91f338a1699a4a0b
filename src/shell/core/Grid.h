#pragma once
// The table behind every grid editor of the program. Rows and columns are addressed the way
// the editors think of them: row 0 is the header, column 0 the row number; records sit in
// rows 1..RowCount()-1 and data columns 1..Data_Columns(), hidden columns included. The
// model exposes the data rows and columns to views (model row r is grid row r + 1, model
// column c is grid column c + 1). Check-box cells hold the text "Y" or "N".
#include "shell/core/Platform.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <QVector>

namespace quillon {

enum class TColumn_Kind { Edit, Combo, Check, Read_Only };

struct TGrid_Column {
    int titleText = -1; // text index of the header, -1 for none
    TColumn_Kind kind = TColumn_Kind::Edit;
    int width = 80;
    bool hidden = false;
    QList<int> itemTexts;  // text indexes of the entries of a Combo column
    int maxLength = 0;     // 0: no limit
    int hintText = -1;     // text index of the header's hint, -1 for none
    QStringList items;     // entries of a Combo column that are stored as shown (never translated)
    bool freeText = false; // a Combo column whose entries are suggestions: any text may be typed
    QString newRowValue;   // what the cell takes when the user starts a new row (an empty one)
};

// Model role that tells whether a cell is marked faulty (the view colours it).
inline constexpr int Cell_Error_Role = Qt::UserRole + 1;

class TGrid : public QAbstractTableModel {
    Q_OBJECT
public:
    // `rowCount` counts the header row, as the editors do.
    TGrid(QList<TGrid_Column> columns, int rowCount, QObject* parent = nullptr);

    int RowCount() const { return static_cast<int>(m_rows.size()) + 1; }
    int Data_Columns() const { return static_cast<int>(m_columns.size()); }
    const TGrid_Column& Column(int col) const { return m_columns[col - 1]; }

    QString Cell(int row, int col) const;
    void Set_Cell(int row, int col, const QString& text);
    QStringList Row_Cells(int row) const;
    void Set_Row_Cells(int row, const QStringList& cells);
    void Clear();
    // Clears the grid and fills its first rows, as one change.
    void Load_Rows(const QList<QStringList>& rows);
    // The same, the grid taking `dataRows` rows first (a grid whose row count the project sets).
    void Load_Rows(const QList<QStringList>& rows, int dataRows);
    // Rows in use: the list ends at the first row whose key column, blanks removed, is empty.
    int Used_Rows(int keyColumn) const;
    QList<QStringList> Used_Row_Cells(int keyColumn) const;

    // Per-cell marking of a faulty value (shown by the view in place). A mark belongs to its
    // row: it moves when rows are deleted or inserted, and goes when the cell is edited.
    void Set_Cell_Error(int row, int col, const QString& message);
    void Clear_Cell_Errors();
    bool Has_Cell_Error(int row, int col) const;

    // Puts tab-separated lines (as spreadsheets copy them) into the grid from (row, col) on,
    // field by field into the visible columns, as typing would: a list column takes only one
    // of its entries, a check box Y or N (also 1/0, X, true/false), read-only columns are
    // skipped, texts are cut at their column's limit. A value a cell cannot take leaves the
    // cell as it was and marks it. Returns the number of marked cells; `cut` counts the
    // lines that fell below the last row.
    int Paste_Text(int row, int col, const QString& text, int* cut = nullptr);

    // Range operations, each one change: `text` into every visible cell of rows r1..r2 and
    // columns c1..c2 (as a paste of it into each would do); and, per visible column of the
    // range, the top row's value into the rows below it. Return the number of marked cells.
    int Fill_Range(int r1, int c1, int r2, int c2, const QString& text);
    int Fill_Down(int r1, int c1, int r2, int c2);
    // The range's visible cells as tab-separated lines, as spreadsheets copy them.
    QString Range_Text(int r1, int c1, int r2, int c2) const;

    // Row moves as one change each: rows below `row` move up (the last row ends empty), or
    // rows from `row` move down (the last row's content is lost) and `row` gets `cells`.
    void Remove_Row(int row);
    void Insert_Row_Cells(int row, const QStringList& cells);

    // QAbstractTableModel
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Re-reads the header texts from the text table (after a language change).
    void Retranslate();

    // Undo and redo of the changes since the grid was last loaded or cleared: cell edits,
    // pastes and row moves, each one step. True when there was a step to take.
    bool Undo();
    bool Redo();
    bool Can_Undo() const { return !m_undo.isEmpty(); }
    bool Can_Redo() const { return !m_redo.isEmpty(); }
    void Clear_Undo();

private:
    struct TRow {
        QStringList cells;          // [col - 1]
        QHash<int, QString> errors; // column -> message
    };
    QList<TGrid_Column> m_columns;
    QVector<TRow> m_rows; // [row - 1]
    int m_errorCount = 0;
    // Each step keeps the cells as they were (the lists share their texts with the grid).
    using TCells = QList<QStringList>;
    QList<TCells> m_undo;
    QList<TCells> m_redo;
    int m_changeDepth = 0;
    // A change of the cells: the outermost one remembers the cells before it, and forgets them
    // again when nothing changed.
    class TChange {
    public:
        explicit TChange(TGrid& grid);
        ~TChange();
        TChange(const TChange&) = delete;
        TChange& operator=(const TChange&) = delete;

    private:
        TGrid& m_grid;
        bool m_outer;
    };
    TCells Cells() const;
    void Restore(const TCells& cells);

    TRow Empty_Row() const { return TRow{QStringList(Data_Columns(), QString()), {}}; }
    // A row the user starts typing into gets the columns' new-row values first.
    void Start_Row_If_Empty(int row);
    void Rows_Changed(int first, int last);
};

// Row operations shared by every grid editor.
void Delete_Row(int row, TGrid& grid);
void Insert_Row(int row, TGrid& grid, bool preset);
void Copy_Row(const TGrid& grid, int row, QStringList& copyBuffer);
// Returns true when the row was pasted.
bool Paste_Row(TGrid& grid, int row, bool copyValid, const QStringList& copyBuffer, IMessages& messages);

enum : int {
    Txt_Row_Overwrite = 1100,
    Txt_Copy_Mismatch = 1101,
    Txt_Copy_First = 1102,
};

} // namespace quillon
