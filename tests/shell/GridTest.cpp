/*
 * Builds a five-record grid and checks row delete, insert, copy and paste, and how the grid
 * behaves as a Qt item model. Grid rows and columns count from 1 and run up to `RowCount()`-1,
 * while a model index is one less in both. Paste questions and errors go through
 * `ScriptedMessages`, which records what was shown and replays queued answers.
 */
#include "shell/core/Grid.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

using namespace quillon;
using namespace quillon::test;

namespace {

// Five records, columns: check box, text, hidden text.
std::unique_ptr<TGrid> Five_Rows() {
    QList<TGrid_Column> cols{
        {-1, TColumn_Kind::Check}, {-1, TColumn_Kind::Edit}, {-1, TColumn_Kind::Edit, 80, true}};
    // With 6 rows the grid holds rows 1 to 5, one per record.
    auto g = std::make_unique<TGrid>(cols, 6);
    for (int r = 1; r <= 5; ++r)
        g->Set_Row_Cells(r,
                         {QStringLiteral("Y"), QStringLiteral("r%1").arg(r), QStringLiteral("h%1").arg(r)});
    return g;
}

// Reads rows 1 to `RowCount()`-1; for this grid that gives five entries.
QStringList Column(const TGrid& g, int col) {
    QStringList c;
    for (int r = 1; r < g.RowCount(); ++r) c.append(g.Cell(r, col));
    return c;
}

} // namespace

TEST(Grid_Rows, DeleteMovesLaterRowsUpWithHiddenColumns) {
    auto g = Five_Rows();
    // Rows 4 and 5 move up into 3 and 4, and row 5 is left blank, hidden column included. The row
    // count stays 6.
    Delete_Row(3, *g);
    EXPECT_EQ(Column(*g, 2), (QStringList{"r1", "r2", "r4", "r5", ""}));
    EXPECT_EQ(Column(*g, 3), (QStringList{"h1", "h2", "h4", "h5", ""}));
    EXPECT_EQ(g->RowCount(), 6);
    // Row 5 is already blank, so deleting it changes nothing that shows.
    Delete_Row(5, *g);
    EXPECT_EQ(Column(*g, 2), (QStringList{"r1", "r2", "r4", "r5", ""}));
}

TEST(Grid_Rows, InsertMovesRowsDownAndLosesTheLast) {
    auto g = Five_Rows();
    // Rows 2 to 4 move down, and the old row 5 ("r5") falls off the end.
    Insert_Row(2, *g, false);
    EXPECT_EQ(Column(*g, 2), (QStringList{"r1", "", "r2", "r3", "r4"}));
    EXPECT_EQ(Column(*g, 3), (QStringList{"h1", "", "h2", "h3", "h4"}));
    EXPECT_EQ(g->Cell(2, 1), QString());
    // With true the new row's check cell reads "Y"; with false it stays empty.
    Insert_Row(1, *g, true);
    EXPECT_EQ(g->Row_Cells(1), (QStringList{"Y", "", ""}));
}

TEST(Grid_Rows, CopyThenPasteIntoEmptyRowAsksNothing) {
    auto g = Five_Rows();
    ScriptedMessages m;
    QStringList buffer;
    Copy_Row(*g, 2, buffer);
    EXPECT_EQ(buffer, (QStringList{"Y", "r2", "h2"}));
    g->Set_Row_Cells(5,
                     {QStringLiteral("N"), QString(), QStringLiteral("  ")}); // only a check box and blanks
    // A row holding only a check box and blank text counts as unused, so the paste goes ahead
    // without a question.
    EXPECT_TRUE(Paste_Row(*g, 5, true, buffer, m));
    EXPECT_TRUE(m.shown.isEmpty());
    EXPECT_EQ(g->Row_Cells(5), buffer);
}

TEST(Grid_Rows, PasteOverUsedRowAsksAndOnlyYesOverwrites) {
    auto g = Five_Rows();
    ScriptedMessages m;
    QStringList buffer;
    Copy_Row(*g, 1, buffer);
    // The queued No is the answer to the overwrite question, so row 4 keeps "r4".
    m.answers = {TMsg_Answer::No};
    EXPECT_FALSE(Paste_Row(*g, 4, true, buffer, m));
    EXPECT_EQ(g->Cell(4, 2), QStringLiteral("r4"));
    ASSERT_EQ(m.shown.size(), 1);
    EXPECT_EQ(m.shown[0].text, QStringLiteral("Row Already used. Do you want to overwrite the values?"));
    EXPECT_EQ(m.shown[0].icon, TMsg_Icon::Confirmation);
    m.answers = {TMsg_Answer::Yes};
    EXPECT_TRUE(Paste_Row(*g, 4, true, buffer, m));
    EXPECT_EQ(g->Cell(4, 2), QStringLiteral("r1"));
}

TEST(Grid_Rows, PasteRefusals) {
    auto g = Five_Rows();
    ScriptedMessages m;
    // Passing false refuses the paste before the buffer is looked at.
    EXPECT_FALSE(Paste_Row(*g, 1, false, {"Y", "x", "y"}, m));
    EXPECT_EQ(m.last(), QStringLiteral("Error!!! Copy a valid row before Paste it"));
    // A two-cell buffer does not match the grid's three columns, so it is refused with a different
    // error; `shown[1]` is this second message.
    EXPECT_FALSE(Paste_Row(*g, 1, true, {"Y", "x"}, m));
    EXPECT_EQ(m.last(), QStringLiteral("Error in the Copy values!!! Copy a valid row before Paste it"));
    EXPECT_EQ(m.shown[1].icon, TMsg_Icon::Error);
    EXPECT_EQ(g->Cell(1, 2), QStringLiteral("r1"));
}

TEST(Grid_Model, CheckCellsAreYesNoTextAndRowsListEndsAtFirstEmptyKey) {
    auto g = Five_Rows();
    // Model index (0, 0) is grid cell (1, 1), the check box of the first record.
    const QModelIndex check = g->index(0, 0);
    EXPECT_EQ(g->data(check, Qt::CheckStateRole).toInt(), Qt::Checked);
    g->setData(check, Qt::Unchecked, Qt::CheckStateRole);
    EXPECT_EQ(g->Cell(1, 1), QStringLiteral("N"));
    // Clearing the key in row 3 makes `Used_Rows(2)` stop after rows 1 and 2, although rows 4 and
    // 5 still hold keys.
    g->Set_Cell(3, 2, QString());
    EXPECT_EQ(g->Used_Rows(2), 2);
}

TEST(Grid_Model, Cell_Marks_Move_With_Their_Rows_And_Go_When_The_Cell_Is_Edited) {
    auto g = Five_Rows();
    g->Set_Cell_Error(4, 2, QStringLiteral("bad"));
    Delete_Row(2, *g); // row 4 becomes row 3
    EXPECT_FALSE(g->Has_Cell_Error(4, 2));
    EXPECT_TRUE(g->Has_Cell_Error(3, 2));
    EXPECT_EQ(g->data(g->index(2, 1), Qt::ToolTipRole).toString(), QStringLiteral("bad"));
    Insert_Row(1, *g, false); // and back to row 4
    EXPECT_TRUE(g->Has_Cell_Error(4, 2));
    EXPECT_EQ(g->Cell(4, 2), QStringLiteral("r4"));
    g->setData(g->index(3, 1), QStringLiteral("r4"), Qt::EditRole); // edited, even to the same text
    EXPECT_FALSE(g->Has_Cell_Error(4, 2));
    // A mark on the last row is lost with it when a row is inserted above.
    g->Set_Cell_Error(5, 1, QStringLiteral("x"));
    Insert_Row(1, *g, true);
    for (int r = 1; r <= 5; ++r) EXPECT_FALSE(g->Has_Cell_Error(r, 1)) << r;
}

TEST(Grid_Model, A_Row_Operation_Is_One_Change) {
    auto g = Five_Rows();
    int changes = 0;
    // A row operation sends one `dataChanged` covering model rows 1 to 4, which are grid rows 2 to
    // 5.
    QObject::connect(g.get(), &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex& a, const QModelIndex& b) {
                         ++changes;
                         EXPECT_EQ(a.row(), 1);
                         EXPECT_EQ(b.row(), 4);
                     });
    Delete_Row(2, *g);
    Insert_Row(2, *g, false);
    // Two operations, two signals: neither sends one signal per cell.
    EXPECT_EQ(changes, 2);
}
