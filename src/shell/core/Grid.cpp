/*
 * Table model of string cells behind a grid view, numbering rows and columns from 1 so that grid
 * row r is m_rows[r-1] and column c is cells[c-1]. Each edit runs inside a TChange, which
 * snapshots all cells for undo, so a paste or fill counts as one undo step. Cells refused by a
 * paste keep their old text and get an error message, counted in m_errorCount and shown as the
 * tooltip. Removing and inserting rows keeps the row count fixed.
 */
#include "shell/core/Grid.h"

#include "lang/core/Text_Table.h"

#include <algorithm>
#include <optional>

namespace quillon {

namespace {
// Text a check column stores for a ticked cell; an unticked one holds "N".
const QString Yes = QStringLiteral("Y");
} // namespace

TGrid::TGrid(QList<TGrid_Column> columns, int rowCount, QObject* parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns)) {
    // The given count includes row number 0, which holds no cells: 5 gives four data rows, and 1
    // or less gives none.
    const int dataRows = rowCount > 1 ? rowCount - 1 : 0;
    m_rows.fill(Empty_Row(), dataRows);
}

QString TGrid::Cell(int row, int col) const {
    if (row < 1 || row >= RowCount() || col < 1 || col > Data_Columns()) return {};
    return m_rows[row - 1].cells[col - 1];
}

// Changes may nest; only the outermost one snapshots the cells, so inner edits join its undo step.
TGrid::TChange::TChange(TGrid& grid) : m_grid(grid), m_outer(grid.m_changeDepth++ == 0) {
    if (m_outer) m_grid.m_undo.append(m_grid.Cells());
}

TGrid::TChange::~TChange() {
    --m_grid.m_changeDepth;
    if (!m_outer) return;
    constexpr qsizetype Undo_Steps = 1000;
    // A change that left every cell as it was drops its snapshot, so it costs no undo step and
    // keeps the redo history.
    if (m_grid.m_undo.last() == m_grid.Cells()) {
        m_grid.m_undo.removeLast();
        return;
    }
    m_grid.m_redo.clear();
    // At most 1000 steps are kept; the oldest goes first.
    if (m_grid.m_undo.size() > Undo_Steps) m_grid.m_undo.removeFirst();
}

TGrid::TCells TGrid::Cells() const {
    TCells cells;
    cells.reserve(m_rows.size());
    for (const TRow& r : m_rows) cells.append(r.cells);
    return cells;
}

// Copies only the rows both sides have and drops every error mark, since the restored text was
// never checked.
void TGrid::Restore(const TCells& cells) {
    for (qsizetype r = 0; r < m_rows.size() && r < cells.size(); ++r) {
        m_rows[r].cells = cells[r];
        m_rows[r].errors.clear();
    }
    m_errorCount = 0;
    if (!m_rows.isEmpty()) Rows_Changed(1, RowCount() - 1);
}

bool TGrid::Undo() {
    if (m_undo.isEmpty()) return false;
    m_redo.append(Cells());
    Restore(m_undo.takeLast());
    return true;
}

bool TGrid::Redo() {
    if (m_redo.isEmpty()) return false;
    m_undo.append(Cells());
    Restore(m_redo.takeLast());
    return true;
}

void TGrid::Clear_Undo() {
    m_undo.clear();
    m_redo.clear();
}

void TGrid::Set_Cell(int row, int col, const QString& text) {
    // Out-of-range cells are ignored, and writing the same text adds no undo step.
    if (row < 1 || row >= RowCount() || col < 1 || col > Data_Columns()) return;
    if (m_rows[row - 1].cells[col - 1] == text) return;
    const TChange change(*this);
    // Written after the change took its copy, so that the copy keeps the old text.
    m_rows[row - 1].cells[col - 1] = text;
    const QModelIndex i = index(row - 1, col - 1);
    Q_EMIT dataChanged(i, i);
}

QStringList TGrid::Row_Cells(int row) const {
    if (row < 1 || row >= RowCount()) return {};
    return m_rows[row - 1].cells;
}

// Missing entries become empty cells and surplus entries are dropped.
void TGrid::Set_Row_Cells(int row, const QStringList& cells) {
    if (row < 1 || row >= RowCount()) return;
    const TChange change(*this);
    QStringList& r = m_rows[row - 1].cells;
    for (int c = 0; c < Data_Columns(); ++c) r[c] = c < cells.size() ? cells[c] : QString();
    Rows_Changed(row, row);
}

// Keeps the number of rows, empties every cell and forgets undo and redo, since older states are
// no longer related.
void TGrid::Clear() {
    Clear_Undo();
    beginResetModel();
    m_rows.fill(Empty_Row());
    m_errorCount = 0;
    endResetModel();
}

// Extra rows or columns beyond the grid are dropped; the load is no undo step.
void TGrid::Load_Rows(const QList<QStringList>& rows) {
    Clear_Undo();
    beginResetModel();
    m_rows.fill(Empty_Row());
    m_errorCount = 0;
    for (qsizetype r = 0; r < rows.size() && r < m_rows.size(); ++r)
        for (int c = 0; c < Data_Columns() && c < rows[r].size(); ++c) m_rows[r].cells[c] = rows[r][c];
    endResetModel();
}

void TGrid::Load_Rows(const QList<QStringList>& rows, int dataRows) {
    // Resizes only when the count differs; a negative count gives an empty grid.
    if (dataRows != m_rows.size()) {
        beginResetModel();
        m_rows.resize(std::max(dataRows, 0));
        endResetModel();
    }
    Load_Rows(rows);
}

// Used rows run from the top down to the first blank key cell; with key cells "A", " ", "B" only
// the first row counts, because the scan stops at the whitespace-only cell.
QList<QStringList> TGrid::Used_Row_Cells(int keyColumn) const {
    QList<QStringList> rows;
    const int used = Used_Rows(keyColumn);
    rows.reserve(used);
    for (int r = 0; r < used; ++r) rows.append(m_rows[r].cells);
    return rows;
}

int TGrid::Used_Rows(int keyColumn) const {
    int n = 0;
    while (n < m_rows.size() && !m_rows[n].cells[keyColumn - 1].trimmed().isEmpty()) ++n;
    return n;
}

void TGrid::Set_Cell_Error(int row, int col, const QString& message) {
    if (row < 1 || row >= RowCount() || col < 1 || col > Data_Columns()) return;
    auto& errors = m_rows[row - 1].errors;
    // A second error on the same cell replaces the message without counting twice.
    if (!errors.contains(col)) ++m_errorCount;
    errors.insert(col, message);
    const QModelIndex i = index(row - 1, col - 1);
    Q_EMIT dataChanged(i, i);
}

void TGrid::Clear_Cell_Errors() {
    // The count lets a grid with no errors skip the pass over all rows and the repaint.
    if (m_errorCount == 0) return;
    for (TRow& r : m_rows) r.errors.clear();
    m_errorCount = 0;
    if (!m_rows.isEmpty()) Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

bool TGrid::Has_Cell_Error(int row, int col) const {
    return row >= 1 && row < RowCount() && m_rows[row - 1].errors.contains(col);
}

void TGrid::Remove_Row(int row) {
    if (row < 1 || row >= RowCount()) return;
    const TChange change(*this);
    // The removed row's errors leave the count, and an empty row is appended so the grid keeps its
    // size.
    m_errorCount -= int(m_rows[row - 1].errors.size());
    m_rows.remove(row - 1);
    m_rows.append(Empty_Row());
    Rows_Changed(row, RowCount() - 1);
}

void TGrid::Insert_Row_Cells(int row, const QStringList& cells) {
    if (row < 1 || row >= RowCount()) return;
    const TChange change(*this);
    // The last row falls off to make room, and its errors leave the count with it.
    m_errorCount -= int(m_rows.last().errors.size());
    m_rows.removeLast();
    TRow r = Empty_Row();
    for (int c = 0; c < Data_Columns() && c < cells.size(); ++c) r.cells[c] = cells[c];
    m_rows.insert(row - 1, std::move(r));
    Rows_Changed(row, RowCount() - 1);
}

// Each cell goes through Paste_Text, so check and list columns are validated as in a paste; hidden
// and read-only columns are skipped. Returns the number of refused cells, and the outer change
// makes the fill one undo step.
int TGrid::Fill_Range(int r1, int c1, int r2, int c2, const QString& text) {
    const TChange change(*this);
    int marked = 0;
    for (int r = std::max(r1, 1); r <= r2 && r < RowCount(); ++r)
        for (int c = std::max(c1, 1); c <= c2 && c <= Data_Columns(); ++c)
            if (!m_columns[c - 1].hidden && m_columns[c - 1].kind != TColumn_Kind::Read_Only)
                marked += Paste_Text(r, c, text);
    return marked;
}

int TGrid::Fill_Down(int r1, int c1, int r2, int c2) {
    const TChange change(*this);
    int marked = 0;
    for (int c = std::max(c1, 1); c <= c2 && c <= Data_Columns(); ++c) {
        if (m_columns[c - 1].hidden || m_columns[c - 1].kind == TColumn_Kind::Read_Only) continue;
        // Row r1's value is copied to the rows under it; from r1 = 2 to r2 = 5 rows 3, 4 and 5
        // receive it.
        const QString top = Cell(r1, c);
        for (int r = r1 + 1; r <= r2 && r < RowCount(); ++r) marked += Paste_Text(r, c, top);
    }
    return marked;
}

// Tab-separated lines with a final line break, hidden columns left out; Paste_Text skips hidden
// columns too, so the copy lines up with the visible columns when pasted back.
QString TGrid::Range_Text(int r1, int c1, int r2, int c2) const {
    QStringList lines;
    for (int r = std::max(r1, 1); r <= r2 && r < RowCount(); ++r) {
        QStringList fields;
        for (int c = std::max(c1, 1); c <= c2 && c <= Data_Columns(); ++c)
            if (!m_columns[c - 1].hidden) fields << Cell(r, c);
        lines << fields.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

int TGrid::Paste_Text(int row, int col, const QString& text, int* cut) {
    enum : int { Txt_Paste_Not_An_Entry = 3594 };
    const TChange change(*this); // the whole paste is one step
    QStringList lines = text.split(QLatin1Char('\n'));
    // Without this, "a\tb\n" would also paste an empty line into the next row.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast(); // the copy's final line break
    int marked = 0, below = 0;
    int lastRow = row - 1, lastCol = col;
    for (qsizetype l = 0; l < lines.size(); ++l) {
        const int r = row + int(l);
        // Lines falling outside the grid are counted and handed back through `cut`.
        if (r < 1 || r >= RowCount()) {
            ++below;
            continue;
        }
        QString line = lines[l];
        // Accepts Windows line ends.
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        int c = col;
        for (const QString& field : line.split(QLatin1Char('\t'))) {
            while (c <= Data_Columns() && m_columns[c - 1].hidden) ++c;
            if (c > Data_Columns()) break;
            const TGrid_Column& column = m_columns[c - 1];
            std::optional<QString> value = field;
            if (column.kind == TColumn_Kind::Check) {
                const QString k = field.trimmed().toUpper();
                // Ticks accept Y, 1, X or TRUE and stores them as "Y"; N, 0, FALSE or an empty
                // field become "N", and anything else is refused.
                if (k == Yes || k == QLatin1String("1") || k == QLatin1String("X") ||
                    k == QLatin1String("TRUE"))
                    value = Yes;
                else if (k == QLatin1String("N") || k == QLatin1String("0") || k.isEmpty() ||
                         k == QLatin1String("FALSE"))
                    value = QStringLiteral("N");
                else
                    value.reset();
            } else if (column.kind == TColumn_Kind::Combo && !column.freeText) {
                // Matching ignores case and stores the entry's own spelling; an empty field clears
                // the cell.
                QStringList entries = column.items;
                for (int t : column.itemTexts) entries.append(T(t));
                value.reset();
                for (const QString& e : entries)
                    if (e.compare(field.trimmed(), Qt::CaseInsensitive) == 0) value = e;
                if (field.trimmed().isEmpty()) value = QString();
            } else if (column.kind == TColumn_Kind::Read_Only) {
                // A read-only column consumes its field without writing it.
                ++c;
                continue;
            } else if (column.maxLength > 0) {
                value->truncate(column.maxLength);
            }
            // Called for refused values too, so the defaults of a new row appear beside the error.
            Start_Row_If_Empty(r);
            TRow& target = m_rows[r - 1];
            // A refused value keeps the old text, and its message lists the allowed entries.
            if (value) {
                if (target.errors.remove(c) > 0) --m_errorCount;
                target.cells[c - 1] = *value;
            } else {
                if (!target.errors.contains(c)) ++m_errorCount;
                const QStringList entries =
                    column.kind == TColumn_Kind::Check ? QStringList{Yes, QStringLiteral("N")} : column.items;
                target.errors.insert(
                    c, T(Txt_Paste_Not_An_Entry).arg(field, entries.join(QStringLiteral(", "))));
                ++marked;
            }
            lastRow = std::max(lastRow, r);
            lastCol = std::max(lastCol, c);
            ++c;
        }
    }
    // lastRow starts at row - 1, so nothing is signalled when every line fell outside the grid.
    if (lastRow >= row) Q_EMIT dataChanged(index(row - 1, col - 1), index(lastRow - 1, lastCol - 1));
    if (cut) *cut = below;
    return marked;
}

void TGrid::Start_Row_If_Empty(int row) {
    // Only a row whose cells are all exactly empty counts as new; a single blank in any cell stops
    // the defaults.
    QStringList& cells = m_rows[row - 1].cells;
    for (const QString& cell : cells)
        if (!cell.isEmpty()) return;
    bool any = false;
    for (int c = 0; c < Data_Columns(); ++c)
        if (!m_columns[c].newRowValue.isEmpty()) {
            cells[c] = m_columns[c].newRowValue;
            any = true;
        }
    if (any) Rows_Changed(row, row);
}

void TGrid::Rows_Changed(int first, int last) {
    Q_EMIT dataChanged(index(first - 1, 0), index(last - 1, Data_Columns() - 1));
}

int TGrid::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int TGrid::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Data_Columns();
}

QVariant TGrid::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int col = index.column() + 1;
    const TRow& row = m_rows[index.row()];
    const QString& text = row.cells[index.column()];
    const bool check = Column(col).kind == TColumn_Kind::Check;
    switch (role) {
    case Qt::DisplayRole:
        // Check cells show a box instead of their "Y" or "N" text.
        return check ? QVariant() : QVariant(text);
    case Qt::EditRole:
        return text;
    case Qt::CheckStateRole:
        if (check) return text == Yes ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::ToolTipRole: {
        const auto it = row.errors.find(col);
        if (it != row.errors.end()) return *it;
        return {};
    }
    // Lets a delegate paint refused cells.
    case Cell_Error_Role:
        return row.errors.contains(col);
    default:
        return {};
    }
}

bool TGrid::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid()) return false;
    const int row = index.row() + 1;
    const int col = index.column() + 1;
    QString text;
    // A tick stores "Y", anything else "N".
    if (role == Qt::CheckStateRole && Column(col).kind == TColumn_Kind::Check) {
        text = value.toInt() == Qt::Checked ? Yes : QStringLiteral("N");
    } else if (role == Qt::EditRole) {
        text = value.toString();
        if (Column(col).maxLength > 0) text.truncate(Column(col).maxLength);
    } else {
        return false;
    }
    // Set_Cell's own change nests inside this one, so the new row's defaults and the edit undo
    // together.
    const TChange change(*this); // the new row's values and the cell are one step
    Start_Row_If_Empty(row);
    const bool hadError = m_rows[index.row()].errors.remove(col) > 0;
    if (hadError) --m_errorCount;
    // Equal text after an error was cleared still needs a repaint to remove the mark; true is
    // returned in both cases.
    if (Cell(row, col) == text) {
        if (hadError) Q_EMIT dataChanged(index, index);
    } else {
        Set_Cell(row, col, text);
    }
    return true;
}

QVariant TGrid::headerData(int section, Qt::Orientation orientation, int role) const {
    // Row headers show 1-based numbers, matching the grid's own row numbering.
    if (orientation == Qt::Vertical) return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    if (section < 0 || section >= Data_Columns()) return {};
    const TGrid_Column& c = m_columns[section];
    // A negative text number gives an empty title.
    if (role == Qt::DisplayRole) return c.titleText >= 0 ? T(c.titleText) : QString();
    if (role == Qt::ToolTipRole && c.hintText >= 0) return T(c.hintText);
    return {};
}

Qt::ItemFlags TGrid::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    switch (Column(index.column() + 1).kind) {
    // Check cells toggle only; they are never opened for text editing.
    case TColumn_Kind::Check:
        f |= Qt::ItemIsUserCheckable;
        break;
    case TColumn_Kind::Read_Only:
        break;
    default:
        f |= Qt::ItemIsEditable;
    }
    return f;
}

// Titles and hints are fetched from the text table when the view asks again, so this signal is
// enough after a language change.
void TGrid::Retranslate() {
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, Data_Columns() - 1);
}

void Delete_Row(int row, TGrid& grid) {
    grid.Remove_Row(row);
}

void Insert_Row(int row, TGrid& grid, bool preset) {
    QStringList cells(grid.Data_Columns(), QString());
    // A preset row gets "Y" in its first column.
    if (preset && !cells.isEmpty()) cells[0] = Yes;
    grid.Insert_Row_Cells(row, cells);
}

// Copies every data column, hidden ones included.
void Copy_Row(const TGrid& grid, int row, QStringList& copyBuffer) {
    copyBuffer.clear();
    for (int c = 1; c <= grid.Data_Columns(); ++c) copyBuffer.append(grid.Cell(row, c));
}

bool Paste_Row(TGrid& grid, int row, bool copyValid, const QStringList& copyBuffer, IMessages& messages) {
    if (!copyValid) {
        messages.Error(T(Txt_Copy_First));
        return false;
    }
    if (grid.Data_Columns() != copyBuffer.size()) {
        messages.Error(T(Txt_Copy_Mismatch));
        return false;
    }
    bool inUse = false;
    // Check columns do not count as content, so a row holding only ticks is overwritten without
    // asking.
    for (int c = 1; c <= grid.Data_Columns() && !inUse; ++c)
        if (grid.Column(c).kind != TColumn_Kind::Check && !grid.Cell(row, c).trimmed().isEmpty())
            inUse = true;
    if (inUse && !messages.Confirm(T(Txt_Row_Overwrite))) return false;
    grid.Set_Row_Cells(row, copyBuffer);
    return true;
}

} // namespace quillon
