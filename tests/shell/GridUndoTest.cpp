// Undo and redo of a grid: every kind of change is one step, undone and redone exactly, back
// to the rows the grid was loaded with; loading starts a new history.
#include "shell/core/Grid.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <functional>

using namespace quillon;

namespace {

// Four columns: a plain key, a check box, a combo limited to A and B, and one with a
// `newRowValue`. The last gives the "typed_into_a_new_row" and "insert_row" cases a column whose
// fresh-row content differs from blank.
QList<TGrid_Column> Columns() {
    TGrid_Column key;
    TGrid_Column check;
    check.kind = TColumn_Kind::Check;
    TGrid_Column list;
    list.kind = TColumn_Kind::Combo;
    list.items = {"A", "B"};
    TGrid_Column fresh;
    fresh.newRowValue = "new";
    return {key, check, list, fresh};
}

// Rows 1 to `RowCount()`-1, each as its list of cell texts.
QList<QStringList> All(const TGrid& g) {
    QList<QStringList> rows;
    for (int r = 1; r < g.RowCount(); ++r) rows << g.Row_Cells(r);
    return rows;
}

struct Undo_Case {
    const char* name;
    std::function<void(TGrid&)> change;
};

class Grid_Undo : public ::testing::TestWithParam<Undo_Case> {};

} // namespace

// The `ASSERT_NE` makes sure the change did something, so the undo check that follows cannot pass
// by doing nothing.
TEST_P(Grid_Undo, Each_Change_Is_One_Step_Back_And_Forth) {
    TGrid g(Columns(), 6);
    g.Load_Rows({{"a", "Y", "A", "1"}, {"b", "N", "B", "2"}, {"c", "Y", "", "3"}});
    EXPECT_FALSE(g.Can_Undo());
    const auto before = All(g);
    GetParam().change(g);
    const auto after = All(g);
    ASSERT_NE(after, before);
    ASSERT_TRUE(g.Undo());
    EXPECT_EQ(All(g), before);
    EXPECT_FALSE(g.Can_Undo());
    ASSERT_TRUE(g.Redo());
    EXPECT_EQ(All(g), after);
    // After the one redo nothing is left to redo.
    EXPECT_FALSE(g.Redo());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Grid_Undo,
    ::testing::Values(
        Undo_Case{"typed_cell", [](TGrid& g) { g.setData(g.index(1, 0), "typed", Qt::EditRole); }},
        Undo_Case{"typed_into_a_new_row", [](TGrid& g) { g.setData(g.index(4, 0), "fresh", Qt::EditRole); }},
        Undo_Case{"check_box", [](TGrid& g) { g.setData(g.index(0, 1), Qt::Unchecked, Qt::CheckStateRole); }},
        Undo_Case{"set_cell", [](TGrid& g) { g.Set_Cell(3, 4, "x"); }},
        Undo_Case{"paste_text", [](TGrid& g) { g.Paste_Text(2, 1, "p\tY\tB\nq\tN\tA\n"); }},
        Undo_Case{"delete_row", [](TGrid& g) { Delete_Row(1, g); }},
        Undo_Case{"insert_row", [](TGrid& g) { Insert_Row(2, g, true); }},
        Undo_Case{"paste_row",
                  [](TGrid& g) {
                      QStringList buffer;
                      Copy_Row(g, 1, buffer);
                      test::ScriptedMessages messages;
                      Paste_Row(g, 3, true, buffer, messages);
                  }}),
    [](const ::testing::TestParamInfo<Undo_Case>& info) { return std::string(info.param.name); });

TEST(Grid_Undo_History, Goes_Back_To_The_Loaded_Rows_And_Starts_Again_On_Loading) {
    // 600 rows leave room for the 512 loaded ones. Undoing all 512 deletions proves the history
    // keeps at least that many steps.
    TGrid g(Columns(), 600);
    QList<QStringList> rows;
    for (int r = 0; r < 512; ++r) rows << QStringList{QString::number(r), "Y", "A", "x"};
    g.Load_Rows(rows);
    const auto loaded = All(g);
    for (int r = 0; r < 512; ++r) Delete_Row(1, g);
    // After every loaded row is deleted, row 1 is blank.
    EXPECT_EQ(g.Cell(1, 1), "");
    int steps = 0;
    while (g.Undo()) ++steps;
    EXPECT_EQ(steps, 512);
    EXPECT_EQ(All(g), loaded);
    // An edit after an undo drops the steps that could have been redone.
    g.Set_Cell(1, 4, "changed");
    EXPECT_FALSE(g.Can_Redo());
    // A change that changes nothing is no step.
    g.Set_Cell(1, 4, "changed");
    g.setData(g.index(0, 3), "changed", Qt::EditRole);
    // The repeated `Set_Cell` and the `setData` of the same text added no steps, so one undo
    // empties the history.
    ASSERT_TRUE(g.Undo());
    EXPECT_FALSE(g.Can_Undo());
    // Loading again clears both undo and redo.
    g.Load_Rows(rows);
    EXPECT_FALSE(g.Can_Undo());
    EXPECT_FALSE(g.Can_Redo());
}
