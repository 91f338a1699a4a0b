// Every dialog gives the keyboard back to the window that opened it when it closes, however it
// closes, and not to whichever window the desktop would pick (its parent, say).
#include "lang/core/Text_Table.h"
#include "shell/core/Program.h"
#include "shell/ui/TDialog.h"
#include "support/ScriptedMessages.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

using namespace quillon;
using namespace quillon::test;

namespace {

struct Close_Case {
    const char* name;
    std::function<void(TDialog&)> close;
};

class Dialog_Focus : public ::testing::TestWithParam<Close_Case>, protected Scripted_Platform {
protected:
    TProgram program;
};

TEST_P(Dialog_Focus, The_Keyboard_Goes_Back_To_The_Opener) {
    Lang_Texts().Load_Default_Texts();
    // The parent of the dialog is another window than the one that opens it, as the main
    // window is the parent of the editors' own dialogs' owners.
    TDialog parent(program, platform);
    TDialog opener(program, platform);
    auto* field = new QLineEdit(opener.P_Body);
    auto* other = new QLineEdit(opener.P_Body);
    other->move(0, 30);
    TDialog dialog(program, platform, &parent);
    auto* inside = new QLineEdit(dialog.P_Body);
    parent.show();
    opener.show();
    opener.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&opener));
    other->setFocus();
    field->setFocus();
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    inside->setFocus();

    GetParam().close(dialog);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowActive(&opener));
    EXPECT_EQ(QApplication::activeWindow(), &opener);
    EXPECT_EQ(QApplication::focusWidget(), field);
}

INSTANTIATE_TEST_SUITE_P(
    Ways_To_Close, Dialog_Focus,
    ::testing::Values(
        Close_Case{"Escape", [](TDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        Close_Case{"Cancel", [](TDialog& d) { QTest::mouseClick(d.Btn_Cancel, Qt::LeftButton); }},
        Close_Case{"OK", [](TDialog& d) { QTest::mouseClick(d.Btn_OK, Qt::LeftButton); }},
        Close_Case{"Enter", [](TDialog&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }},
        Close_Case{"Window_Close", [](TDialog& d) { d.close(); }}),
    [](const ::testing::TestParamInfo<Close_Case>& info) { return std::string(info.param.name); });

} // namespace
