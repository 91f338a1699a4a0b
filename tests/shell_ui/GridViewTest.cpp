/*
 * Tests for TGridView over a small TGrid whose second column is marked hidden. With
 * Enable_Jump_Field_Tables set, Enter moves to the next visible cell and wraps from the last cell
 * back to the first data row. With it clear, Enter is not taken over, and neither is Tab with it
 * set. A double-click on the header row sets a column to the width of its text only when
 * Double_Click_Auto_Size is set.
 */
#include "shell/core/Program.h"
#include "shell/ui/TGridView.h"

#include <QHeaderView>
#include <QTest>
#include <gtest/gtest.h>

using namespace quillon;

namespace {
struct Fixture {
    TProgram program;
    // Three edit columns, each 40 wide, with the middle one flagged `true`. The Enter test treats
    // row 3 as the last data row, so Enter at (3,3) wraps to (1,1).
    TGrid grid{
        {{-1, TColumn_Kind::Edit, 40}, {-1, TColumn_Kind::Edit, 40, true}, {-1, TColumn_Kind::Edit, 40}}, 4};
    TGridView view{program};
    Fixture() {
        view.Set_Grid(&grid);
        view.resize(300, 200);
        view.show();
    }
};
} // namespace

// Trace: (1,1) goes to (1,3) because column 2 is skipped. Enter on the last column goes to (2,1).
// Keypad Enter at (3,3) wraps to (1,1).
TEST(Grid_View, EnterWalksVisibleCellsAndWrapsToTheFirstRow) {
    Fixture f;
    f.program.Enable_Jump_Field_Tables = true;
    f.view.Set_Current(1, 1);
    QTest::keyClick(&f.view, Qt::Key_Return);
    EXPECT_EQ(f.view.Current_Col(), 3); // the hidden column 2 is skipped
    QTest::keyClick(&f.view, Qt::Key_Return);
    EXPECT_EQ(f.view.Current_Row(), 2);
    EXPECT_EQ(f.view.Current_Col(), 1);
    f.view.Set_Current(3, 3);
    QTest::keyClick(&f.view, Qt::Key_Enter);
    EXPECT_EQ(f.view.Current_Row(), 1);
    EXPECT_EQ(f.view.Current_Col(), 1);
}

TEST(Grid_View, EnterKeepsItsNormalMeaningWithTheOptionOff) {
    Fixture f;
    f.view.Set_Current(1, 1);
    EXPECT_FALSE(f.view.Enter_Key_Next_Cell(Qt::Key_Return));
    f.program.Enable_Jump_Field_Tables = true;
    EXPECT_FALSE(f.view.Enter_Key_Next_Cell(Qt::Key_Tab));
}

TEST(Grid_View, HeaderDoubleClickFitsOnlyWithTheOption) {
    Fixture f;
    f.grid.Set_Cell(2, 1, QStringLiteral("a rather long text in the first column"));
    EXPECT_FALSE(f.view.Header_DblClick(0, 1));
    EXPECT_EQ(f.view.columnWidth(0), 40);
    f.program.Double_Click_Auto_Size = true;
    EXPECT_FALSE(f.view.Header_DblClick(1, 1)); // not the header row
    EXPECT_TRUE(f.view.Header_DblClick(0, 1));
    // The expected width is exactly the text's advance in the view's font, with no padding added.
    EXPECT_EQ(f.view.columnWidth(0), f.view.fontMetrics().horizontalAdvance(f.grid.Cell(2, 1)));
}
