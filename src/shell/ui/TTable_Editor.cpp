/*
 * Builds a dialog of tabbed pages, each holding one TGrid shown in a TGridView, with its
 * bookkeeping in a TPage record. The row buttons act on the active page's current row, row 1 when
 * none, through Delete_Row, Insert_Row, Copy_Row and Paste_Row. Copied rows go to the program's
 * shared Copy_Buffer, and copyValid lets paste happen only on the page the row came from.
 * Remember_Loaded snapshots each page's list rows, Changed compares against that snapshot, and
 * reject asks before discarding while m_watching is set; Close_Saved ends the watching.
 * Show_Failure reports an error and marks the cell it names.
 */
#include "shell/ui/TTable_Editor.h"

#include "lang/core/Text_Table.h"
#include "shell/core/Program.h"
#include "shell/core/Shared_Texts.h"
#include "shell/core/Table_Description.h"
#include "shell/ui/Style.h"
#include "shell/ui/TGridView.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace quillon {

namespace {
enum : int {
    Txt_Pasted_Partly = 3595,
    Txt_Save_Anyway = 3597,
};
} // namespace

TTable_Editor::TTable_Editor(TProgram& program, TPlatform& platform, QWidget* parent)
    : TDialog(program, platform, parent) {
    auto* body = new QVBoxLayout(P_Body);
    body->setContentsMargins(8, 8, 8, 4);
    Page_Control = new QTabWidget(P_Body);
    body->addWidget(Page_Control);

    // Row buttons on the left of the button panel, OK and Cancel on the right.
    int at = 0;
    // Each pair binds a member pointer to its object name. The buttons take positions 0..3, ahead
    // of the widgets already in the button layout. Without auto-default, focus on them does not
    // make Enter click them.
    for (auto [button, name] :
         {std::pair{&Btn_DelRow, "Btn_DelRow"}, std::pair{&Btn_InsRow, "Btn_InsRow"},
          std::pair{&Btn_CopyRow, "Btn_CopyRow"}, std::pair{&Btn_PasteRow, "Btn_PasteRow"}}) {
        *button = style::Make_Button(P_Button, QString::fromLatin1(name), Button_Width, Button_Height);
        (*button)->setAutoDefault(false);
        m_buttonLayout->insertWidget(at++, *button);
    }
    connect(Btn_DelRow, &QPushButton::clicked, this, &TTable_Editor::Btn_DelRowClick);
    connect(Btn_InsRow, &QPushButton::clicked, this, &TTable_Editor::Btn_InsRowClick);
    connect(Btn_CopyRow, &QPushButton::clicked, this, &TTable_Editor::Btn_CopyRowClick);
    connect(Btn_PasteRow, &QPushButton::clicked, this, &TTable_Editor::Btn_PasteRowClick);
    // Enter saves where no table takes it; the grids keep Enter for their cells.
    Btn_OK->setDefault(true);
}

TTable_Editor::~TTable_Editor() = default;

int TTable_Editor::Add_Page(const QString& pageName, const QString& gridName, QList<TGrid_Column> columns,
                            int keyColumn, int rows, bool insertPreset) {
    auto* page = new QWidget(Page_Control);
    page->setObjectName(pageName);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    // One row more than `rows`, so data rows 1..rows fit the RowCount()-1 limit that the view and
    // the loops use.
    auto* grid = new TGrid(std::move(columns), rows + 1, page);
    auto* view = new TGridView(m_program, page);
    view->setObjectName(gridName);
    view->Set_Grid(grid);
    layout->addWidget(view);
    Page_Control->addTab(page, QString());
    connect(view, &TGridView::Pasted, this, [this](int marked, int cut) {
        // Warns only when cells were marked or lines were cut; the text receives the marked count
        // first, then the cut count.
        if (marked > 0 || cut > 0) m_platform.messages.Warning(T(Txt_Pasted_Partly).arg(marked).arg(cut));
    });
    // Pages start without copy permission; the index returned is the page's position in m_pages
    // and in the tab control.
    m_pages.append(TPage{grid, view, keyColumn, insertPreset, false});
    return Page_Count() - 1;
}

TGrid& TTable_Editor::Grid(int page) const {
    return *m_pages[page].grid;
}

TGridView& TTable_Editor::View(int page) const {
    return *m_pages[page].view;
}

int TTable_Editor::Active_Page() const {
    return Page_Control->currentIndex();
}

bool TTable_Editor::Copy_Valid(int page) const {
    return m_pages[page].copyValid;
}

int TTable_Editor::Selected_Row(int page) const {
    const int row = View(page).Current_Row();
    // Without a current cell, row 1 is used.
    return row > 0 ? row : 1;
}

void TTable_Editor::Btn_DelRowClick() {
    const int page = Active_Page();
    const int row = Selected_Row(page);
    if (!m_platform.messages.Confirm(Delete_Question(row))) return;
    Delete_Row(row, Grid(page));
}

void TTable_Editor::Btn_InsRowClick() {
    const int page = Active_Page();
    // Inserting pushes the last row out of the grid: refused while that row holds anything
    // beyond its check boxes.
    const TGrid& grid = Grid(page);
    const int last = grid.RowCount() - 1;
    for (int c = 1; c <= grid.Data_Columns(); ++c) {
        // Check columns and whitespace-only cells do not count as content. Example: text in column
        // 2 of last row 50 refuses the insert and names row 50.
        if (grid.Column(c).kind == TColumn_Kind::Check || grid.Cell(last, c).trimmed().isEmpty()) continue;
        m_platform.messages.Error(T(Txt_Insert_Refused).arg(last));
        return;
    }
    Insert_Row(Selected_Row(page), Grid(page), m_pages[page].insertPreset);
}

void TTable_Editor::Btn_CopyRowClick() {
    const int page = Active_Page();
    Copy_Row(Grid(page), Selected_Row(page), m_program.Copy_Buffer);
    // The buffer lives on the program, but only the page that was copied from may paste.
    for (int p = 0; p < Page_Count(); ++p) m_pages[p].copyValid = p == page;
}

void TTable_Editor::Btn_PasteRowClick() {
    const int page = Active_Page();
    // The page's permission is passed to Paste_Row along with the buffer and the message service.
    Paste_Row(Grid(page), Selected_Row(page), m_pages[page].copyValid, m_program.Copy_Buffer,
              m_platform.messages);
}

bool TTable_Editor::Confirm_Rows_Below_Gap() {
    for (int p = 0; p < Page_Count(); ++p) {
        const TGrid& grid = Grid(p);
        // The gap is the first row after the list that the key column ends. Example: Used_Rows 7
        // gives gap 8, and rows 8..RowCount()-1 are checked; a row counts once, however many cells
        // it fills.
        const int gap = grid.Used_Rows(m_pages[p].keyColumn) + 1;
        int filled = 0;
        for (int r = gap; r < grid.RowCount(); ++r)
            for (int c = 1; c <= grid.Data_Columns(); ++c)
                if (grid.Column(c).kind != TColumn_Kind::Check && !grid.Cell(r, c).trimmed().isEmpty()) {
                    ++filled;
                    break;
                }
        if (filled == 0) continue;
        // The page is shown with the cursor on the gap's key cell before asking. No stops the
        // save; Yes goes on to later pages.
        Page_Control->setCurrentIndex(p);
        View(p).Set_Current(gap, m_pages[p].keyColumn);
        if (!m_platform.messages.Confirm(T(Txt_Rows_Below_Gap).arg(filled).arg(gap))) return false;
    }
    return true;
}

void TTable_Editor::Reset_Copy() {
    for (TPage& p : m_pages) p.copyValid = false;
}

void TTable_Editor::Show_Failure(const TFailure& failure) {
    // A failure with no place and no file shows only its problem text.
    m_platform.messages.Error(failure.place.Is_Empty() && failure.file.isEmpty() ? failure.problem.Text()
                                                                                 : failure.Detail());
    // Only a failure naming a positive row on an existing page gets its cell marked.
    if (failure.row <= 0 || failure.section < 0 || failure.section >= Page_Count()) return;
    Page_Control->setCurrentIndex(failure.section);
    TGridView& view = View(failure.section);
    // A column of 0 or less falls back to the page's key column.
    const int column = failure.column > 0 ? failure.column : m_pages[failure.section].keyColumn;
    Grid(failure.section).Set_Cell_Error(failure.row, column, failure.problem.Text());
    view.Set_Current(failure.row, column);
    view.scrollTo(view.currentIndex(), QAbstractItemView::PositionAtCenter);
    view.setFocus();
}

bool TTable_Editor::Confirm_Warnings(const QList<TMessage>& warnings) {
    if (warnings.isEmpty()) return true;
    // Example: 15 warnings show 12 lines followed by "(+3)".
    constexpr qsizetype Shown = 12;
    QStringList lines;
    for (const TMessage& w : warnings.mid(0, Shown)) lines << w.Text();
    if (warnings.size() > Shown) lines << QStringLiteral("(+%1)").arg(warnings.size() - Shown);
    return m_platform.messages.Confirm(lines.join(QLatin1Char('\n')) + QStringLiteral("\n\n") +
                                       T(Txt_Save_Anyway));
}

void TTable_Editor::Remember_Loaded() {
    m_watching = true;
    m_loaded.clear();
    // The snapshot holds only the list rows found by the key column; call it after the grids are
    // filled.
    for (const TPage& p : m_pages) m_loaded.append(p.grid->Used_Row_Cells(p.keyColumn));
}

bool TTable_Editor::Changed() const {
    for (qsizetype p = 0; p < m_pages.size(); ++p) {
        const TPage& page = m_pages[p];
        // Rows below the list's end are neither saved nor lost: only the list counts.
        if (p >= m_loaded.size() || page.grid->Used_Row_Cells(page.keyColumn) != m_loaded[p]) return true;
    }
    return false;
}

void TTable_Editor::Close_Saved() {
    // Cleared before accept, so a reject that follows does not ask.
    m_watching = false;
    accept();
}

void TTable_Editor::reject() {
    // Before Remember_Loaded, or after Close_Saved, the dialog closes without asking.
    if (m_watching && Changed() && !m_platform.messages.Confirm(T(Txt_Discard_Changes))) return;
    m_watching = false;
    TDialog::reject();
}

} // namespace quillon
