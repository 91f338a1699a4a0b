#include "shell/core/Grid.h"

#include "lang/core/TextTable.h"

namespace quillon {

namespace {
quint64 cellKey(int row, int col) {
    return (quint64(quint32(row)) << 32) | quint32(col);
}
const QString Yes = QStringLiteral("Y");
} // namespace

TGrid::TGrid(QList<TGrid_Column> columns, int rowCount, QObject* parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns)) {
    const int dataRows = rowCount > 1 ? rowCount - 1 : 0;
    m_cells.resize(dataRows);
    for (QStringList& r : m_cells) r = QStringList(Data_Columns(), QString());
}

QString TGrid::Cell(int row, int col) const {
    if (row < 1 || row >= RowCount() || col < 1 || col > Data_Columns()) return {};
    return m_cells[row - 1][col - 1];
}

void TGrid::Set_Cell(int row, int col, const QString& text) {
    if (row < 1 || row >= RowCount() || col < 1 || col > Data_Columns()) return;
    QString& cell = m_cells[row - 1][col - 1];
    if (cell == text) return;
    cell = text;
    const QModelIndex i = index(row - 1, col - 1);
    Q_EMIT dataChanged(i, i);
}

QStringList TGrid::Row_Cells(int row) const {
    if (row < 1 || row >= RowCount()) return {};
    return m_cells[row - 1];
}

void TGrid::Set_Row_Cells(int row, const QStringList& cells) {
    if (row < 1 || row >= RowCount()) return;
    QStringList& r = m_cells[row - 1];
    for (int c = 0; c < Data_Columns(); ++c) r[c] = c < cells.size() ? cells[c] : QString();
    Q_EMIT dataChanged(index(row - 1, 0), index(row - 1, Data_Columns() - 1));
}

void TGrid::Clear() {
    beginResetModel();
    for (QStringList& r : m_cells) r = QStringList(Data_Columns(), QString());
    m_errors.clear();
    endResetModel();
}

int TGrid::Used_Rows(int keyColumn) const {
    int n = 0;
    while (n < m_cells.size() && !m_cells[n][keyColumn - 1].isEmpty()) ++n;
    return n;
}

void TGrid::Set_Cell_Error(int row, int col, const QString& message) {
    m_errors.insert(cellKey(row, col), message);
    const QModelIndex i = index(row - 1, col - 1);
    Q_EMIT dataChanged(i, i);
}

void TGrid::Clear_Cell_Errors() {
    if (m_errors.isEmpty()) return;
    m_errors.clear();
    if (!m_cells.isEmpty()) Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int TGrid::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_cells.size());
}

int TGrid::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Data_Columns();
}

QVariant TGrid::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int row = index.row() + 1;
    const int col = index.column() + 1;
    const QString& text = m_cells[index.row()][index.column()];
    const bool check = Column(col).kind == Column_Kind::Check;
    switch (role) {
    case Qt::DisplayRole:
        return check ? QVariant() : QVariant(text);
    case Qt::EditRole:
        return text;
    case Qt::CheckStateRole:
        if (check) return text == Yes ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::ToolTipRole: {
        const auto it = m_errors.find(cellKey(row, col));
        if (it != m_errors.end()) return *it;
        return {};
    }
    case Cell_Error_Role:
        return m_errors.contains(cellKey(row, col));
    default:
        return {};
    }
}

bool TGrid::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid()) return false;
    const int row = index.row() + 1;
    const int col = index.column() + 1;
    if (role == Qt::CheckStateRole && Column(col).kind == Column_Kind::Check) {
        Set_Cell(row, col, value.toInt() == Qt::Checked ? Yes : QStringLiteral("N"));
        return true;
    }
    if (role != Qt::EditRole) return false;
    QString text = value.toString();
    if (Column(col).maxLength > 0) text.truncate(Column(col).maxLength);
    Set_Cell(row, col, text);
    m_errors.remove(cellKey(row, col));
    return true;
}

QVariant TGrid::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section + 1;
    if (section < 0 || section >= Data_Columns()) return {};
    const int t = m_columns[section].titleText;
    return t >= 0 ? T(t) : QString();
}

Qt::ItemFlags TGrid::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    switch (Column(index.column() + 1).kind) {
    case Column_Kind::Check:
        f |= Qt::ItemIsUserCheckable;
        break;
    case Column_Kind::Read_Only:
        break;
    default:
        f |= Qt::ItemIsEditable;
    }
    return f;
}

void TGrid::Retranslate() {
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, Data_Columns() - 1);
}

void Delete_Row(int row, TGrid& grid) {
    if (row < 1 || row >= grid.RowCount()) return;
    for (int r = row; r <= grid.RowCount() - 2; ++r) grid.Set_Row_Cells(r, grid.Row_Cells(r + 1));
    grid.Set_Row_Cells(grid.RowCount() - 1, {});
}

void Insert_Row(int row, TGrid& grid, bool preset) {
    if (row < 1 || row >= grid.RowCount()) return;
    for (int r = grid.RowCount() - 2; r >= row; --r) grid.Set_Row_Cells(r + 1, grid.Row_Cells(r));
    QStringList cells(grid.Data_Columns(), QString());
    if (preset && !cells.isEmpty()) cells[0] = Yes;
    grid.Set_Row_Cells(row, cells);
}

void Copy_Row(const TGrid& grid, int row, QStringList& copyBuffer) {
    copyBuffer.clear();
    for (int c = 1; c <= grid.Data_Columns(); ++c) copyBuffer.append(grid.Cell(row, c));
}

bool Paste_Row(TGrid& grid, int row, bool copyValid, const QStringList& copyBuffer, IMessages& messages) {
    if (!copyValid) {
        messages.error(T(Txt_Copy_First));
        return false;
    }
    if (grid.Data_Columns() != copyBuffer.size()) {
        messages.error(T(Txt_Copy_Mismatch));
        return false;
    }
    bool inUse = false;
    for (int c = 1; c <= grid.Data_Columns() && !inUse; ++c)
        if (grid.Column(c).kind != Column_Kind::Check && !grid.Cell(row, c).trimmed().isEmpty()) inUse = true;
    if (inUse && !messages.confirm(T(Txt_Row_Overwrite))) return false;
    grid.Set_Row_Cells(row, copyBuffer);
    return true;
}

} // namespace quillon
