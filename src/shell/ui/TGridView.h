#pragma once
// The view of every grid editor: shows a TGrid with its header row and row numbers, edits
// cells in place (drop-down and check-box columns included), and offers the two program
// options: Enter moves to the next cell, a header double click fits the column.
#include "shell/core/Grid.h"

#include <QTableView>

namespace quillon {

class Program;

class TGridView : public QTableView {
    Q_OBJECT
public:
    TGridView(const Program& program, QWidget* parent = nullptr);

    // Sets the model and applies its column widths and hidden columns.
    void Set_Grid(TGrid* grid);
    TGrid* Grid() const { return m_grid; }

    // Current cell in grid terms (row >= 1, column >= 1), 0 when none.
    int Current_Row() const;
    int Current_Col() const;
    void Set_Current(int row, int col);

    // Fits a column to its widest text when the option is on and the click was on the
    // header row (row 0). Returns true when it resized.
    bool Header_DblClick(int row, int col);
    // Moves to the next cell on Enter when the option is on; returns true when the key was
    // consumed.
    bool Enter_Key_Next_Cell(int key);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    const Program& m_program;
    TGrid* m_grid = nullptr;
};

} // namespace quillon
