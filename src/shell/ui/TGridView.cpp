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
        const TGrid_Column& c = grid->Column(index.column() + 1);
        if (c.kind == TColumn_Kind::Combo) {
            auto* box = new QComboBox(parent);
            for (int t : c.itemTexts) box->addItem(T(t));
            box->addItems(c.items);
            box->setEditable(c.freeText);
            if (c.freeText && c.maxLength > 0) box->lineEdit()->setMaxLength(c.maxLength);
            return box;
        }
        QWidget* w = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(w); line && c.maxLength > 0)
            line->setMaxLength(c.maxLength);
        return w;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* box = qobject_cast<QComboBox*>(editor)) {
            const QString text = index.data(Qt::EditRole).toString();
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
            model->setData(index, box->currentText(), Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        if (index.data(Cell_Error_Role).toBool()) painter->fillRect(option.rect, QColor(255, 214, 214));
        QStyledItemDelegate::paint(painter, option, index);
    }
};

} // namespace

TGridView::TGridView(const TProgram& program, QWidget* parent) : QTableView(parent), m_program(program) {
    setItemDelegate(new TGrid_Delegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    verticalHeader()->setDefaultSectionSize(20);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    connect(horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            [this](int section) { Header_DblClick(0, section + 1); });
    // A click on a row number selects that row: the row buttons act on it.
    connect(verticalHeader(), &QHeaderView::sectionPressed, this,
            [this](int section) { Select_Row(section + 1); });
}

void TGridView::Select_Row(int row) {
    if (!m_grid || row < 1 || row >= m_grid->RowCount()) return;
    int col = Current_Col();
    if (col < 1 || isColumnHidden(col - 1)) {
        col = 1;
        while (col <= m_grid->Data_Columns() && isColumnHidden(col - 1)) ++col;
    }
    Set_Current(row, col);
    scrollTo(currentIndex());
}

void TGridView::Set_Grid(TGrid* grid) {
    m_grid = grid;
    setModel(grid);
    for (int c = 1; c <= grid->Data_Columns(); ++c) {
        setColumnWidth(c - 1, grid->Column(c).width);
        setColumnHidden(c - 1, grid->Column(c).hidden);
    }
}

int TGridView::Current_Row() const {
    return currentIndex().isValid() ? currentIndex().row() + 1 : 0;
}
int TGridView::Current_Col() const {
    return currentIndex().isValid() ? currentIndex().column() + 1 : 0;
}

void TGridView::Set_Current(int row, int col) {
    setCurrentIndex(model()->index(row - 1, col - 1));
}

bool TGridView::Header_DblClick(int row, int col) {
    if (!m_program.Double_Click_Auto_Size || row != 0 || !m_grid || col < 1 || col > m_grid->Data_Columns())
        return false;
    const QFontMetrics fm(font());
    int widest = horizontalHeader()->fontMetrics().horizontalAdvance(
        m_grid->headerData(col - 1, Qt::Horizontal, Qt::DisplayRole).toString());
    for (int r = 1; r < m_grid->RowCount(); ++r)
        widest = std::max(widest, fm.horizontalAdvance(m_grid->Cell(r, col)));
    setColumnWidth(col - 1, std::max(widest, 8));
    return true;
}

bool TGridView::Enter_Key_Next_Cell(int key) {
    if (!m_program.Enable_Jump_Field_Tables || (key != Qt::Key_Return && key != Qt::Key_Enter)) return false;
    const int row = Current_Row();
    const int col = Current_Col();
    if (row > 0 && col > 0) {
        int lastVisible = 0;
        for (int c = 1; c <= m_grid->Data_Columns(); ++c)
            if (!isColumnHidden(c - 1)) lastVisible = c;
        if (col < lastVisible) {
            int next = col + 1;
            while (next < lastVisible && isColumnHidden(next - 1)) ++next;
            Set_Current(row, next);
        } else {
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
    if (m_grid && state() != EditingState &&
        (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo) ||
         (event->modifiers() == Qt::ControlModifier && event->key() == Qt::Key_Y))) {
        if (event->matches(QKeySequence::Undo))
            m_grid->Undo();
        else
            m_grid->Redo();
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
        if (currentIndex().isValid() && (model()->flags(currentIndex()) & Qt::ItemIsEditable))
            edit(currentIndex());
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void TGridView::contextMenuEvent(QContextMenuEvent* event) {
    if (!m_grid) return;
    enum : int { Txt_Undo = 3497, Txt_Redo = 3498 };
    QMenu menu(this);
    QAction* undo = menu.addAction(T(Txt_Undo), [this] { m_grid->Undo(); });
    undo->setShortcut(QKeySequence::Undo);
    undo->setEnabled(m_grid->Can_Undo());
    QAction* redo = menu.addAction(T(Txt_Redo), [this] { m_grid->Redo(); });
    redo->setShortcut(QKeySequence(Qt::ControlModifier | Qt::Key_Y));
    redo->setEnabled(m_grid->Can_Redo());
    menu.exec(event->globalPos());
}

void TGridView::mouseDoubleClickEvent(QMouseEvent* event) {
    const QModelIndex i = indexAt(event->position().toPoint());
    if (i.isValid() && On_Double_Click) {
        setCurrentIndex(i);
        if (On_Double_Click(i.row() + 1, i.column() + 1)) {
            event->accept();
            return;
        }
    }
    QTableView::mouseDoubleClickEvent(event);
}

void TGridView::Paste_Clipboard() {
    if (!m_grid) return;
    const int row = std::max(Current_Row(), 1);
    const int col = std::max(Current_Col(), 1);
    int cut = 0;
    const int marked = m_grid->Paste_Text(row, col, QGuiApplication::clipboard()->text(), &cut);
    Q_EMIT Pasted(marked, cut);
}

} // namespace quillon
