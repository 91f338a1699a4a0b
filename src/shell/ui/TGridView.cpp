/*
 * Shows a TGrid in a table view and edits its cells in place. A private delegate gives drop-down
 * columns a combo box, limits typed text to the column's length, and tints cells whose
 * Cell_Error_Role is set. The view translates Qt's 0-based indices to the grid's 1-based rows and
 * columns; data rows run from 1 to RowCount()-1 in every loop here. keyPressEvent handles keys in
 * a fixed order: the Enter-jump option, then undo and redo, copy, fill down, paste, Enter to edit,
 * and finally the default handling. eventFilter records the current column before a row-number
 * press, and Select_Row uses it once.
 */
#include "shell/ui/TGridView.h"

#include "lang/core/Text_Table.h"
#include "shell/core/Program.h"

#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace quillon {

namespace {

// Edits drop-down columns with a combo box of their entries and limits text lengths;
// colours cells marked faulty.
class TGrid_Delegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        const auto* grid = qobject_cast<const TGrid*>(index.model());
        // Grid columns are numbered from 1, so the view's column is shifted by one.
        const TGrid_Column& c = grid->Column(index.column() + 1);
        if (c.kind == TColumn_Kind::Combo) {
            auto* box = new QComboBox(parent);
            // Translated entries come first and literal items after them; setEditorData finds an
            // entry by its shown text in this combined list.
            for (int t : c.itemTexts) box->addItem(T(t));
            box->addItems(c.items);
            // An editable box also takes values that are not in the list; the length limit only
            // matters then, because fixed entries cannot be typed.
            box->setEditable(c.freeText);
            if (c.freeText && c.maxLength > 0) box->lineEdit()->setMaxLength(c.maxLength);
            return box;
        }
        // Other columns get the default editor; the length limit applies only when that editor is
        // a line edit.
        QWidget* w = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(w); line && c.maxLength > 0)
            line->setMaxLength(c.maxLength);
        return w;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* box = qobject_cast<QComboBox*>(editor)) {
            const QString text = index.data(Qt::EditRole).toString();
            // A free-text box shows the stored text as it is; a fixed list selects the matching
            // entry, and findText gives -1 for no match, which leaves no entry selected.
            if (box->isEditable())
                box->setCurrentText(text);
            else
                box->setCurrentIndex(box->findText(text));
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        if (auto* box = qobject_cast<QComboBox*>(editor)) {
            // The shown text is stored, not the index, so the model gets back the same kind of
            // value that setEditorData read.
            model->setData(index, box->currentText(), Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The tint is filled before the base paint, so the text and any selection highlight are
        // drawn over it.
        if (index.data(Cell_Error_Role).toBool()) painter->fillRect(option.rect, QColor(255, 214, 214));
        QStyledItemDelegate::paint(painter, option, index);
    }
};

} // namespace

TGridView::TGridView(const TProgram& program, QWidget* parent) : QTableView(parent), m_program(program) {
    // The view is the parent and owns the delegate.
    setItemDelegate(new TGrid_Delegate(this));
    // Ranges: Shift+click, Shift+arrows, a click on a column header or a row number.
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    verticalHeader()->setDefaultSectionSize(20);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    // The header's section is 0-based, so it becomes grid column section+1; row 0 tells
    // Header_DblClick that the click was on the header row.
    connect(horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            [this](int section) { Header_DblClick(0, section + 1); });
    // A click on a row number selects that row: the row buttons act on it.
    verticalHeader()->viewport()->installEventFilter(this);
    connect(verticalHeader(), &QHeaderView::sectionPressed, this,
            [this](int section) { Select_Row(section + 1); });
}

bool TGridView::eventFilter(QObject* watched, QEvent* event) {
    // The column of the cell before a row number is pressed (the view moves it while selecting).
    if (watched == verticalHeader()->viewport() && event->type() == QEvent::MouseButtonPress)
        m_columnBeforeRowClick = Current_Col();
    // The press is only observed and is always passed on.
    return QTableView::eventFilter(watched, event);
}

void TGridView::Select_Row(int row) {
    // Without a grid, and for rows outside 1..RowCount()-1, nothing happens.
    if (!m_grid || row < 1 || row >= m_grid->RowCount()) return;
    int col = m_columnBeforeRowClick > 0 ? m_columnBeforeRowClick : Current_Col();
    // Reset after one use, so a call that no press caused falls back to the current column.
    m_columnBeforeRowClick = 0;
    // With no column, or a hidden one, the first visible data column is taken instead.
    if (col < 1 || isColumnHidden(col - 1)) {
        col = 1;
        while (col <= m_grid->Data_Columns() && isColumnHidden(col - 1)) ++col;
    }
    // The row stays selected (the view selected it): only the current cell moves.
    selectionModel()->setCurrentIndex(model()->index(row - 1, col - 1), QItemSelectionModel::NoUpdate);
    scrollTo(currentIndex());
}

// Gives the bounding box of all selection ranges, in 1-based terms. Example: 0-based ranges rows
// 2-4 column 1 and rows 3-6 columns 2-3 give r1=3, c1=2, r2=7, c2=4. r2=-1 marks that no range has
// been seen yet.
bool TGridView::Selected_Range(int& r1, int& c1, int& r2, int& c2) const {
    r1 = c1 = 0;
    r2 = c2 = -1;
    // Before a model is set there is no selection model, and an empty selection is used.
    const QItemSelection selection = selectionModel() ? selectionModel()->selection() : QItemSelection();
    for (const QItemSelectionRange& range : selection) {
        if (r2 < 0) {
            r1 = range.top() + 1;
            c1 = range.left() + 1;
            r2 = range.bottom() + 1;
            c2 = range.right() + 1;
            continue;
        }
        r1 = std::min(r1, range.top() + 1);
        c1 = std::min(c1, range.left() + 1);
        r2 = std::max(r2, range.bottom() + 1);
        c2 = std::max(c2, range.right() + 1);
    }
    if (r2 >= 0) return true;
    // Without a selection the current cell is the range; false when there is no current cell
    // either (0).
    r1 = r2 = Current_Row();
    c1 = c2 = Current_Col();
    return r1 > 0 && c1 > 0;
}

// `grid` is dereferenced and must not be null. Width and hidden state are applied only to data
// columns 1..Data_Columns().
void TGridView::Set_Grid(TGrid* grid) {
    m_grid = grid;
    setModel(grid);
    for (int c = 1; c <= grid->Data_Columns(); ++c) {
        setColumnWidth(c - 1, grid->Column(c).width);
        setColumnHidden(c - 1, grid->Column(c).hidden);
    }
}

int TGridView::Current_Row() const {
    // 0 is the agreed "no current cell" value that callers test with > 0.
    return currentIndex().isValid() ? currentIndex().row() + 1 : 0;
}
int TGridView::Current_Col() const {
    return currentIndex().isValid() ? currentIndex().column() + 1 : 0;
}

void TGridView::Set_Current(int row, int col) {
    // Converts grid terms to the model's 0-based index; there is no range check here.
    setCurrentIndex(model()->index(row - 1, col - 1));
}

bool TGridView::Header_DblClick(int row, int col) {
    // Returns false, leaving Qt's own handling alone, when the option is off, the click was not on
    // the header row, or the column is not a data column.
    if (!m_program.Double_Click_Auto_Size || row != 0 || !m_grid || col < 1 || col > m_grid->Data_Columns())
        return false;
    const QFontMetrics fm(font());
    // The header text is measured with the header's font and the cells with the view's font.
    // Example: header 40 px and widest cell 55 px give width 55; never below 8.
    int widest = horizontalHeader()->fontMetrics().horizontalAdvance(
        m_grid->headerData(col - 1, Qt::Horizontal, Qt::DisplayRole).toString());
    for (int r = 1; r < m_grid->RowCount(); ++r)
        widest = std::max(widest, fm.horizontalAdvance(m_grid->Cell(r, col)));
    setColumnWidth(col - 1, std::max(widest, 8));
    return true;
}

bool TGridView::Enter_Key_Next_Cell(int key) {
    // Enter is consumed whenever the option is on, even with no current cell, so keyPressEvent's
    // Enter-to-edit branch is then never reached.
    if (!m_program.Enable_Jump_Field_Tables || (key != Qt::Key_Return && key != Qt::Key_Enter)) return false;
    const int row = Current_Row();
    const int col = Current_Col();
    if (row > 0 && col > 0) {
        int lastVisible = 0;
        // Finds the rightmost visible column, where the row ends.
        for (int c = 1; c <= m_grid->Data_Columns(); ++c)
            if (!isColumnHidden(c - 1)) lastVisible = c;
        if (col < lastVisible) {
            int next = col + 1;
            while (next < lastVisible && isColumnHidden(next - 1)) ++next;
            Set_Current(row, next);
        } else {
            // Past the last visible column the cursor goes to column 1 of the next row, and from
            // the last data row back to row 1.
            Set_Current(row < m_grid->RowCount() - 1 ? row + 1 : 1, 1);
        }
    }
    return true;
}

void TGridView::keyPressEvent(QKeyEvent* event) {
    if (Enter_Key_Next_Cell(event->key())) {
        event->accept();
        return;
    }
    // Undo and redo are taken only outside editing, so an open cell editor keeps its own undo.
    // Ctrl+Y also counts as redo.
    if (m_grid && state() != EditingState &&
        (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo) ||
         (event->modifiers() == Qt::ControlModifier && event->key() == Qt::Key_Y))) {
        // Both the Redo sequence and Ctrl+Y end up in the else branch.
        if (event->matches(QKeySequence::Undo))
            m_grid->Undo();
        else
            m_grid->Redo();
        event->accept();
        return;
    }
    if (m_grid && state() != EditingState && event->matches(QKeySequence::Copy)) {
        int r1, c1, r2, c2;
        // Nothing is copied when there is neither a selection nor a current cell; the key is still
        // accepted.
        if (Selected_Range(r1, c1, r2, c2))
            QGuiApplication::clipboard()->setText(m_grid->Range_Text(r1, c1, r2, c2));
        event->accept();
        return;
    }
    if (m_grid && state() != EditingState && event->modifiers() == Qt::ControlModifier &&
        event->key() == Qt::Key_D) {
        int r1, c1, r2, c2;
        if (Selected_Range(r1, c1, r2, c2)) {
            // Ctrl+D reports the count of marked cells through the same signal as a paste, with no
            // lines cut.
            const int marked = m_grid->Fill_Down(r1, c1, r2, c2);
            Q_EMIT Pasted(marked, 0);
        }
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste) && state() != EditingState) {
        Paste_Clipboard();
        event->accept();
        return;
    }
    // Enter on a cell that is not being edited edits it; it never reaches the dialog's
    // default button, so that Enter in a table does not save and close the editor.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && state() != EditingState) {
        // Only editable cells open an editor; the key is accepted either way.
        if (currentIndex().isValid() && (model()->flags(currentIndex()) & Qt::ItemIsEditable))
            edit(currentIndex());
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

// The menu lives on the stack, and exec blocks until it closes. The shortcuts only label the
// entries; the keys themselves are handled in keyPressEvent.
void TGridView::contextMenuEvent(QContextMenuEvent* event) {
    if (!m_grid) return;
    enum : int { Txt_Undo = 3497, Txt_Redo = 3498 };
    QMenu menu(this);
    QAction* undo = menu.addAction(T(Txt_Undo), [this] { m_grid->Undo(); });
    undo->setShortcut(QKeySequence::Undo);
    // Entries are enabled from the grid's undo and redo state at the moment the menu opens.
    undo->setEnabled(m_grid->Can_Undo());
    QAction* redo = menu.addAction(T(Txt_Redo), [this] { m_grid->Redo(); });
    redo->setShortcut(QKeySequence(Qt::ControlModifier | Qt::Key_Y));
    redo->setEnabled(m_grid->Can_Redo());
    menu.exec(event->globalPos());
}

void TGridView::mouseDoubleClickEvent(QMouseEvent* event) {
    const QModelIndex i = indexAt(event->position().toPoint());
    if (i.isValid() && On_Double_Click) {
        // The cell becomes current before the callback, so the callback sees it as the current
        // cell.
        setCurrentIndex(i);
        if (On_Double_Click(i.row() + 1, i.column() + 1)) {
            event->accept();
            return;
        }
    }
    // When there is no callback, or it declines, Qt's handling runs, and it may open the editor
    // through the DoubleClicked trigger.
    QTableView::mouseDoubleClickEvent(event);
}

void TGridView::Paste_Clipboard() {
    if (!m_grid) return;
    const QString text = QGuiApplication::clipboard()->text();
    int r1, c1, r2, c2;
    // Without a selection or a current cell, the paste starts at row 1, column 1.
    if (!Selected_Range(r1, c1, r2, c2)) r1 = r2 = c1 = c2 = 1;
    // One value into a range of cells fills every one of them.
    QString single = text;
    // One trailing line break (LF, CRLF or a lone CR) is removed. Spreadsheet copies end with one,
    // and it would otherwise make a single value look like several lines.
    if (single.endsWith(QLatin1Char('\n'))) single.chop(1);
    if (single.endsWith(QLatin1Char('\r'))) single.chop(1);
    // Taken only for a range of more than one cell and a text with no tab or inner line break.
    // Example: "42\r\n" over rows 2-5 of column 3 fills all four cells with "42".
    if ((r2 > r1 || c2 > c1) && !single.contains(QLatin1Char('\t')) && !single.contains(QLatin1Char('\n'))) {
        Q_EMIT Pasted(m_grid->Fill_Range(r1, c1, r2, c2, single), 0);
        return;
    }
    int cut = 0;
    // The full text, line breaks included, is laid out from r1,c1; `cut` receives the count of
    // lines that did not fit below the last row.
    const int marked = m_grid->Paste_Text(r1, c1, text, &cut);
    Q_EMIT Pasted(marked, cut);
}

} // namespace quillon
