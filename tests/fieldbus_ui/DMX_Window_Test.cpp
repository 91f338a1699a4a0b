// The DMX default values window, driven through its real widgets offscreen: one row per channel
// as the project's parameters count them, only OK and Cancel, the check on OK with the failing
// channel focused, every channel saved, and the questions before defaults beyond the channels
// are dropped.
#include "fieldbus/core/DMX_Default_Values.h"
#include "lang/core/Text_Table.h"
#include "shell/ui/TGridView.h"
#include "shell/ui/TTable_Window.h"
#include "support/ScriptedMessages.h"
#include "support/TestUtil.h"
#include "support/Window_Fixture.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace quillon {
namespace {

using namespace fieldbus;
using test::Read_All;
using test::Write_All;

// Builds only the repeated rows, with no root or version comment, which callers add; for example
// Rows(2, "A=\"1\"") gives "<Row A=\"1\"/><Row A=\"1\"/>".
QByteArray Rows(int count, const QByteArray& attributes) {
    QByteArray rows;
    for (int i = 0; i < count; ++i) rows += "<Row " + attributes + "/>";
    return rows;
}

// Every helper below goes through w, so each test calls Open before any other helper or Run.
class DMX_Window : public test::Window_Fixture<TTable_Window> {
protected:
    // A project whose parameters give `channels` channels.
    void Open(const char* channels) {
        Open_Project();
        // Written before the window is built, since the grid sizes the tests check follow from
        // this count: 24 gives 25 rows, 3 gives 4, and 600 gives 513.
        Write_All(program.Dir_Project + QStringLiteral("/ParGen.xml"),
                  QByteArray("<ParGen><DMX_Num_Channels>") + channels + "</DMX_Num_Channels></ParGen>");
        // The file path is handed over as a function, so it is computed from program.Dir_Project
        // whenever the window asks for it.
        w = std::make_unique<TTable_Window>(program, platform, Dmx_Default_Description(),
                                            [this] { return File(); });
    }
    QString File() const { return program.Dir_Project + QStringLiteral("/DMX_Default_Values.xml"); }
    // Section 0 is the window's only grid here; View(0) is its matching view.
    TGrid& Grid() const { return w->Grid(0); }
    TGridView& View() const { return w->View(0); }
    // Code in body runs while the window is open modally; checks placed after Run see what closing
    // left on disk.
    int Run(const std::function<void()>& body) { return test::Run_Modal(*w, body); }
    // A real mouse click on OK, so the check, the messages and the save follow the user's path.
    void Ok() { QTest::mouseClick(w->Btn_OK, Qt::LeftButton); }
};

TEST_F(DMX_Window, Shows_One_Row_Per_Channel_And_Only_OK_And_Cancel) {
    Open("24");
    Run([&] {
        EXPECT_EQ(w->objectName(), "TFDMXDefVal");
        EXPECT_EQ(w->windowTitle(), "DMX Default Value");
        EXPECT_EQ(View().objectName(), "ACG_DMX_Def_Val");
        EXPECT_TRUE(w->Btn_OK->isVisible());
        EXPECT_TRUE(w->Btn_Cancel->isVisible());
        for (QPushButton* b : {w->Btn_DelRow, w->Btn_InsRow, w->Btn_CopyRow, w->Btn_PasteRow})
            EXPECT_FALSE(b->isVisible()) << b->objectName().toStdString();
        // One row more than the channel count; the channels sit in rows 1 to 24, and Row_Cells(24)
        // below reads the last of them.
        EXPECT_EQ(Grid().RowCount(), 25);
        EXPECT_EQ(Grid().headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Default Value");
        EXPECT_EQ(Grid().headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Mnemonic");
        // A channel the file does not supply shows value 0 and an empty mnemonic; with no data
        // file yet, opening shows no message.
        EXPECT_EQ(Grid().Row_Cells(24), (QStringList{"0", ""}));
        EXPECT_TRUE(messages.shown.isEmpty());
    });
}

TEST_F(DMX_Window, OK_Names_The_Failing_Channel_Then_Saves_Every_Channel) {
    Open("3");
    // The file supplies only channel 1; channels 2 and 3 come from the defaults.
    Write_All(File(), "<DMX_Default_Values><Row Default_Value='5' Mnemonic='dim'/></DMX_Default_Values>");
    Run([&] {
        EXPECT_EQ(Grid().Row_Cells(1), (QStringList{"5", "dim"}));
        // 256 is one past the top of the 0 to 255 range.
        Grid().Set_Cell(3, Dmx_Default_Value, "256");
        Ok();
        // A failing check leaves the window open.
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(messages.last(), "Error row 3!! Default Value must be between 0 and 255");
        // Row 3 and the value column, the cell that failed, become current.
        EXPECT_EQ(View().Current_Row(), 3);
        EXPECT_EQ(View().Current_Col(), Dmx_Default_Value);
        // An emptied value is no number either.
        Grid().Set_Cell(3, Dmx_Default_Value, "");
        Ok();
        EXPECT_EQ(messages.last(), "Error row 3!! Default Value must be between 0 and 255");
        // Undo brings back the last value typed; a valid one saves.
        ASSERT_TRUE(Grid().Undo());
        EXPECT_EQ(Grid().Cell(3, Dmx_Default_Value), "256");
        Grid().Set_Cell(3, Dmx_Default_Value, "255");
        // Cleared so the check below sees only what this last click shows.
        messages.clear();
        Ok();
        EXPECT_FALSE(w->isVisible());
        EXPECT_TRUE(messages.shown.isEmpty()) << messages.last().toStdString();
    });
    // Untouched channel 2 is written with its defaults too, attributes in double quotes and a
    // version comment after the root.
    EXPECT_EQ(Read_All(File()), QByteArray("<DMX_Default_Values><Row Default_Value=\"5\" Mnemonic=\"dim\"/>"
                                           "<Row Default_Value=\"0\" Mnemonic=\"\"/>"
                                           "<Row Default_Value=\"255\" Mnemonic=\"\"/>"
                                           "</DMX_Default_Values><!--SW_VERSION = 1.000-->"));
}

TEST_F(DMX_Window, Defaults_Beyond_The_Channels_Are_Named_And_Dropped_Only_When_The_User_Agrees) {
    Open("24");
    // 512 stored rows against 24 channels: 512 - 24 = 488 rows beyond the table, the number both
    // messages carry.
    const QByteArray full = "<DMX_Default_Values>" + Rows(512, "Default_Value=\"1\" Mnemonic=\"\"") +
                            "</DMX_Default_Values><!--SW_VERSION = 1.000-->";
    Write_All(File(), full);
    Run([&] {
        EXPECT_EQ(Grid().RowCount(), 25);
        ASSERT_EQ(messages.shown.size(), 1);
        EXPECT_EQ(
            messages.last(),
            "DMX_Default_Values.xml: the file holds 488 more rows than the table's 24; they were left out");
        // Answering No to the save question on OK keeps the window open and the question names the
        // same 488 rows.
        messages.answers = {TMsg_Answer::No};
        Ok();
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(messages.last(), T(Txt_Save_Shortened).arg(488));
        messages.answers = {TMsg_Answer::Yes};
        Ok();
        EXPECT_FALSE(w->isVisible());
    });
    // After Yes, only the first 24 rows are saved, still with value 1.
    EXPECT_EQ(Read_All(File()), "<DMX_Default_Values>" + Rows(24, "Default_Value=\"1\" Mnemonic=\"\"") +
                                    "</DMX_Default_Values><!--SW_VERSION = 1.000-->");
}

TEST_F(DMX_Window, A_Count_Beyond_A_Universe_Shows_512_Channels_With_A_Note) {
    Open("600");
    Run([&] {
        // 600 is past 512, so the table is capped at 512 channels, 512 + 1 = 513 rows, and a
        // single note explains it.
        EXPECT_EQ(Grid().RowCount(), 513);
        ASSERT_EQ(messages.shown.size(), 1);
        EXPECT_EQ(messages.last(),
                  "DMX_Default_Values.xml: DMX_Num_Channels of ParGen.xml is 600: a DMX universe "
                  "has 1 to 512 channels, the table shows 512");
    });
}

} // namespace
} // namespace quillon
