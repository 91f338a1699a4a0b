// The collapsible category panel and the group that stacks and scrolls them.
#include "shell/ui/TCategory_Panel.h"

#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace quillon {
namespace {

class CategoryPanel : public ::testing::Test {
protected:
    void SetUp() override {
        // The group is 120 pixels high, less than the 230 the three panels stack to, so the wheel
        // test below has a range to scroll.
        group = new TCategory_Panel_Group(QStringLiteral("CPG"));
        group->resize(300, 120);
        for (int i = 0; i < 3; ++i) {
            panels[i] = new TCategory_Panel(QStringLiteral("CP_%1").arg(i));
            panels[i]->Set_Caption(QStringLiteral("%1. Panel").arg(i + 1));
            group->Add_Panel(panels[i]);
        }
        // The full heights are set after all three panels are added, and each change restacks the
        // group: the tops become 0, 100 and 150, the running sums of 100 and 50.
        panels[0]->Set_Full_Height(100);
        panels[1]->Set_Full_Height(50);
        panels[2]->Set_Full_Height(80);
        group->show();
        // Processing the pending events lets the show and the layout take effect before any test
        // reads a geometry.
        QApplication::processEvents();
    }
    // Only the group is deleted; the panels are never deleted on their own here.
    void TearDown() override { delete group; }

    // Returns each panel's y position in the group's content, in the order the panels were added.
    std::vector<int> Tops() const {
        std::vector<int> t;
        for (auto* p : panels) t.push_back(p->y());
        return t;
    }

    TCategory_Panel_Group* group = nullptr;
    TCategory_Panel* panels[3] = {};
};

TEST_F(CategoryPanel, PanelsStandOneBelowTheOther) {
    EXPECT_EQ(Tops(), (std::vector<int>{0, 100, 150}));
    // The content is as high as the sum of the full heights: 100 + 50 + 80 = 230.
    EXPECT_EQ(group->widget()->height(), 230);
    for (auto* p : panels) EXPECT_EQ(p->width(), group->viewport()->width());
}

TEST_F(CategoryPanel, CollapsingLeavesTheHeaderAndMovesTheOthersUp) {
    QSignalSpy collapsed(panels[1], &TCategory_Panel::On_Collapse);
    QSignalSpy expanded(panels[1], &TCategory_Panel::On_Expand);
    panels[1]->Collapse();
    EXPECT_FALSE(panels[1]->Expanded());
    // A collapsed panel keeps only its header. The top of the third panel moves from 150 to 124,
    // which is 100 + 24, so the header is 24 pixels high. Full_Height still remembers 50 for the
    // next Expand.
    EXPECT_EQ(panels[1]->height(), TCategory_Panel::Header_Height);
    EXPECT_EQ(panels[1]->Full_Height(), 50);
    EXPECT_TRUE(panels[1]->Client()->isHidden());
    EXPECT_EQ(Tops(), (std::vector<int>{0, 100, 124}));
    EXPECT_EQ(collapsed.count(), 1);
    // Collapsing a panel that is already collapsed emits no second On_Collapse.
    panels[1]->Collapse(); // no change, no signal
    EXPECT_EQ(collapsed.count(), 1);
    panels[1]->Expand();
    EXPECT_EQ(expanded.count(), 1);
    EXPECT_EQ(Tops(), (std::vector<int>{0, 100, 150}));
    EXPECT_FALSE(panels[1]->Client()->isHidden());
}

TEST_F(CategoryPanel, HeightChangesRestackTheGroup) {
    panels[0]->Set_Full_Height(60);
    // With the first panel at 60, the others follow at 60 and 60 + 50 = 110.
    EXPECT_EQ(Tops(), (std::vector<int>{0, 60, 110}));
    // The rows start below the 24-pixel header and fill the rest: 60 - 24 = 36 pixels high.
    EXPECT_EQ(panels[0]->Client()->geometry(), QRect(0, 24, panels[0]->width(), 36));
    panels[0]->Set_Full_Height(3); // never below the header
    EXPECT_EQ(panels[0]->Full_Height(), TCategory_Panel::Header_Height);
    panels[1]->hide();
    // A hidden panel takes no room once Stack runs: the third panel sits right under the first,
    // whose full height was clamped to the 24-pixel header.
    group->Stack();
    EXPECT_EQ(panels[2]->y(), 24);
}

TEST_F(CategoryPanel, HeaderClickTogglesOnlyAnEnabledPanel) {
    // At y 10 the click lands inside the 24-pixel header, so it toggles the panel.
    QTest::mouseClick(panels[0], Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_FALSE(panels[0]->Expanded());
    QTest::mouseClick(panels[0], Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_TRUE(panels[0]->Expanded());
    // A click below the header belongs to the panel's rows.
    QTest::mouseClick(panels[0], Qt::LeftButton, {}, QPoint(20, 60));
    EXPECT_TRUE(panels[0]->Expanded());
    // The third panel is collapsed first, so a working click would expand it; being disabled, it
    // must stay collapsed.
    panels[2]->Collapse();
    panels[2]->setEnabled(false);
    QTest::mouseClick(panels[2], Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_FALSE(panels[2]->Expanded());
}

TEST_F(CategoryPanel, KeyboardTogglesTheFocusedPanel) {
    // The keys are sent straight to the panel, as if it held the focus; Space collapses it and
    // Return expands it again.
    QTest::keyClick(panels[1], Qt::Key_Space);
    EXPECT_FALSE(panels[1]->Expanded());
    QTest::keyClick(panels[1], Qt::Key_Return);
    EXPECT_TRUE(panels[1]->Expanded());
}

TEST_F(CategoryPanel, WheelOverTheRowsScrollsTheGroupByLines) {
    // A label inside the rows gives the wheel a target below the header, whose events must reach
    // the group.
    auto* label = new QLabel(QStringLiteral("row"), panels[0]->Client());
    label->show();
    int lines = 2;
    // The lambda reads the local count on each call, so the test can change the lines per notch
    // later.
    group->Lines_Per_Notch = [&lines] { return lines; };
    QScrollBar* bar = group->verticalScrollBar();
    // Sends a wheel event with a vertical angle delta at point 5,5 of the target, synchronously,
    // and returns whether it was accepted.
    auto wheel = [&](QWidget* target, int delta) {
        QWheelEvent e(QPointF(5, 5), target->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &e);
        return e.isAccepted();
    };
    ASSERT_GT(bar->maximum(), 2 * TCategory_Panel_Group::Line_Step);
    // A delta of -120 is one notch down. With 2 lines per notch, the bar moves 2 * Line_Step.
    EXPECT_TRUE(wheel(label, -120));
    EXPECT_EQ(bar->value(), 2 * TCategory_Panel_Group::Line_Step);
    wheel(label, 0); // a delta of 0 scrolls down too
    EXPECT_EQ(bar->value(), 4 * TCategory_Panel_Group::Line_Step);
    // A notch up over another panel scrolls the same group back by two lines.
    wheel(panels[1], 120);
    EXPECT_EQ(bar->value(), 2 * TCategory_Panel_Group::Line_Step);
    lines = 0;
    // With 0 lines per notch, the event is still accepted, so it goes no further, but the value
    // stays put.
    EXPECT_TRUE(wheel(label, -120)); // handled, but nothing scrolls
    EXPECT_EQ(bar->value(), 2 * TCategory_Panel_Group::Line_Step);
}

} // namespace
} // namespace quillon
