#pragma once
// The view of every grid editor: shows a TGrid with its header row and row numbers, edits
// cells in place (drop-down and check-box columns included), and offers the two program
// options: Enter moves to the next cell, a header double click fits the column.
#include "shell/core/Grid.h"

#include <QTableView>

#include <functional>

namespace quillon {

class TProgram;

class TGridView : public QTableView {
    Q_OBJECT
public:
    TGridView(const TProgram& program, QWidget* parent = nullptr);

    // Sets the model and applies its column widths and hidden columns.
    void Set_Grid(TGrid* grid);
    TGrid* Grid() const { return m_grid; }

    // Current cell in grid terms (row >= 1, column >= 1), 0 when none.
    int Current_Row() const;
    int Current_Col() const;
    void Set_Current(int row, int col);
    // Makes `row` the current row (a click on its number), keeping the current column.
    void Select_Row(int row);

    // Fits a column to its widest text when the option is on and the click was on the
    // header row (row 0). Returns true when it resized.
    bool Header_DblClick(int row, int col);
    // Moves to the next cell on Enter when the option is on; returns true when the key was
    // consumed.
    bool Enter_Key_Next_Cell(int key);

    // A double click on a data cell goes here first; true when it was taken (the cell's
    // in-place editor then does not open).
    std::function<bool(int row, int col)> On_Double_Click;

    // The selected range (the current cell when nothing is selected) in grid terms; false when
    // there is neither.
    bool Selected_Range(int& r1, int& c1, int& r2, int& c2) const;
    // Puts the clipboard's text (tab-separated lines) into the grid from the selected range's
    // first cell on; one value into a range of cells fills each. Ctrl+C copies the range,
    // Ctrl+D fills it down from its top row.
    void Paste_Clipboard();

Q_SIGNALS:
    // After a paste: cells marked because they could not take their value, lines left out
    // below the last row.
    void Pasted(int marked, int cut);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Undo and Redo of the grid's changes (also Ctrl+Z and Ctrl+Y).
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    const TProgram& m_program;
    TGrid* m_grid = nullptr;
    int m_columnBeforeRowClick = 0;
};

} // namespace quillon
