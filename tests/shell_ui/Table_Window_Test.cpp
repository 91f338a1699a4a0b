// The generic editor window of a table description, as the CAN receive and transmit editors,
// driven through its real widgets offscreen: loading with the editors' defaults, the check on
// OK with the failing cell focused, the atomic save up to the list's end, and the sound
// behaviours around lost rows (a file that could not be read, rows below the gap, rows left out,
// Insert Row with a used last row, a click on a row number).
#include "frames/core/CAN_Frames.h"
#include "lang/core/Text_Table.h"
#include "shell/ui/TGridView.h"
#include "shell/ui/TTable_Window.h"
#include "support/ScriptedMessages.h"
#include "support/TestUtil.h"
#include "support/Window_Fixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace quillon {
namespace {

using namespace frames;
using test::Read_All;
using test::Write_All;

// Two rows. The first is enabled, with COBID 256, Dim 2, Byte1 0 and Byte2 1. The second is
// disabled, with COBID 99999. The save test expects these bytes back with only Byte2 changed, so
// the attribute order and the trailing XML comment must survive a round trip.
const QByteArray Two_Frames =
    "<Receive_Frames><row Enable=\"Y\" COBID=\"256\" CAN_Type=\"2.0A (11 bits)\" Dim=\"2\" "
    "TimeOut=\"0\" Byte1=\"0\" Byte2=\"1\" Byte3=\"\" Byte4=\"\" Byte5=\"\" Byte6=\"\" "
    "Byte7=\"\" Byte8=\"\" Mnemonic=\"speed\"/><row Enable=\"N\" COBID=\"99999\" "
    "CAN_Type=\"2.0A (11 bits)\" Dim=\"1\" TimeOut=\"0\" Byte1=\"\" Byte2=\"\" Byte3=\"\" "
    "Byte4=\"\" Byte5=\"\" Byte6=\"\" Byte7=\"\" Byte8=\"\" Mnemonic=\"\"/></Receive_Frames>"
    "<!--SW_VERSION = 1.000-->";

// Each test builds a TTable_Window, writes its file, then drives it inside Run while it is modal.
// Rows and columns passed to Cell, Set_Cell and Set_Current are 1-based, and row 0 is the header
// row.
class CAN_Window : public test::Window_Fixture<TTable_Window> {
protected:
    // The project is opened before the window is built. The window gets its file path as a
    // callback that joins the project directory with the description's file name.
    void Open(const TTable_Description& description) {
        Open_Project();
        w = std::make_unique<TTable_Window>(program, platform, description,
                                            [this, &description] { return File(description); });
    }
    QString File(const TTable_Description& description) const {
        return program.Dir_Project + QLatin1Char('/') + description.fileName;
    }
    // Reads the description back from the open window, so Open must already have run.
    QString File() const { return File(w->Description()); }
    TGrid& Grid() const { return w->Grid(0); }
    TGridView& View() const { return w->View(0); }
    // The body runs while the window is shown modally, and the tests expect the window to be
    // hidden once Ok or Cancel has closed it.
    int Run(const std::function<void()>& body) { return test::Run_Modal(*w, body); }
    void Ok() { QTest::mouseClick(w->Btn_OK, Qt::LeftButton); }
    void Cancel() { QTest::mouseClick(w->Btn_Cancel, Qt::LeftButton); }
};

TEST_F(CAN_Window, Receive_Shows_Its_Texts_And_512_Rows_Reset_To_Enabled) {
    Open(Receive_Description());
    Run([&] {
        EXPECT_EQ(w->objectName(), "FReceiveCAN");
        EXPECT_EQ(w->windowTitle(), "Receive CAN Frames Set Access");
        EXPECT_EQ(w->L_SW_Desc->text(), "Receive CAN Frames Set Access");
        EXPECT_EQ(w->Btn_DelRow->text(), "Delete Row");
        EXPECT_EQ(w->Btn_OK->toolTip(), "Confirm and save the Receive CAN Frames List");
        EXPECT_EQ(View().objectName(), "ACG_CAN_Receive");
        // 513 rows are the header row plus 512 data rows.
        EXPECT_EQ(Grid().RowCount(), 513);
        // headerData takes the model's 0-based column, so the 1-based Rec_TimeOut needs the -1.
        EXPECT_EQ(Grid().headerData(Rec_TimeOut - 1, Qt::Horizontal, Qt::DisplayRole).toString(), "TimeOut");
        EXPECT_EQ(Grid().Cell(512, Rec_Enable), "Y");
        EXPECT_EQ(Grid().Cell(1, Rec_CobID), "");
        EXPECT_EQ(View().Current_Row(), 1);
    });
}

TEST_F(CAN_Window, Transmit_Loads_The_Defaults_Of_Missing_Attributes) {
    Open(Transmit_Description());
    // The file is written after the window is built, yet its rows show up inside Run. So the
    // window reads the file when it runs, not when it is constructed.
    Write_All(File(), "<Transmit_Frames><row COBID='5' OnTimer='Y'/><row COBID='6'/></Transmit_Frames>");
    Run([&] {
        EXPECT_EQ(w->objectName(), "FTransmitCAN");
        // Row 1 sets only COBID and OnTimer; its other first eight cells show the editor's
        // defaults. Row 2 has no send time, which stays empty. Row 3 is untouched reset grid.
        EXPECT_EQ(Grid().Row_Cells(1).mid(0, 8),
                  (QStringList{"Y", "5", "2.0A (11 bits)", "", "Y", "N", "Y", "0"}));
        EXPECT_EQ(Grid().Cell(2, Send_Time), "");
        EXPECT_EQ(Grid().Cell(3, Send_Enable), "Y"); // the reset grid below
        EXPECT_TRUE(messages.shown.isEmpty());
    });
}

// Rec_Byte1 + 1 is the Byte2 column. The value 5000 fails the range check, so OK keeps the window
// open, reports the row, and puts the cursor on the marked cell. After the value is changed to
// "None", OK saves and closes without any message.
TEST_F(CAN_Window, OK_Checks_Focuses_The_Failing_Cell_And_Saves_Up_To_The_List_End) {
    Open(Receive_Description());
    Write_All(File(), Two_Frames);
    Run([&] {
        Grid().Set_Cell(1, Rec_Byte1 + 1, "5000");
        Ok();
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(messages.last(), "Error row 1!! Byte2 must be between 0 and 1499 or None");
        EXPECT_EQ(View().Current_Row(), 1);
        EXPECT_EQ(View().Current_Col(), Rec_Byte1 + 1);
        EXPECT_TRUE(Grid().Has_Cell_Error(1, Rec_Byte1 + 1));
        Grid().Set_Cell(1, Rec_Byte1 + 1, "None");
        messages.clear();
        Ok();
        EXPECT_FALSE(w->isVisible());
        EXPECT_TRUE(messages.shown.isEmpty()) << messages.last().toStdString();
    });
    // The disabled row with its CobID out of range is kept as it was.
    const QByteArray saved = Read_All(File());
    // Only the edited enabled row differs, so the disabled row with COBID 99999 is written back as
    // read, without being checked.
    EXPECT_EQ(saved, QByteArray(Two_Frames).replace("Byte2=\"1\"", "Byte2=\"None\""));
}

TEST_F(CAN_Window, Rows_Below_The_Gap_Are_Counted_And_Saved_Only_When_The_User_Agrees) {
    Open(Receive_Description());
    Write_All(File(), Two_Frames);
    Run([&] {
        // A blank COBID in row 1 ends the list there, leaving the 99999 row below the gap.
        Grid().Set_Cell(1, Rec_CobID, " "); // the list now ends at row 1
        messages.answers = {TMsg_Answer::No};
        Ok();
        EXPECT_TRUE(w->isVisible());
        // The question is formatted with 2 and 1. Answering No keeps the window open and writes
        // nothing.
        EXPECT_EQ(messages.last(), T(Txt_Rows_Below_Gap).arg(2).arg(1));
        messages.answers = {TMsg_Answer::Yes, TMsg_Answer::Yes};
        Ok();
        EXPECT_FALSE(w->isVisible());
    });
    // Two Yes answers are queued for the questions this save asks. The file then holds no rows, so
    // the row below the gap was not written, while the trailing comment is kept.
    EXPECT_EQ(Read_All(File()), QByteArray("<Receive_Frames/><!--SW_VERSION = 1.000-->"));
}

TEST_F(CAN_Window, A_File_That_Could_Not_Be_Read_Is_Replaced_Only_On_Request) {
    Open(Receive_Description());
    // A truncated XML file. Loading reports it and falls back to the reset grid.
    Write_All(File(), "<Receive_Frames><row");
    Run([&] {
        EXPECT_TRUE(messages.last().startsWith("CAN_Rec_Frames.xml: the file is not well-formed XML"))
            << messages.last().toStdString();
        EXPECT_EQ(Grid().Cell(1, Rec_Enable), "Y"); // the reset grid
        Grid().Set_Cell(1, Rec_CobID, "1");
        Grid().Set_Cell(1, Rec_Dimension, "1");
        Grid().Set_Cell(1, Rec_TimeOut, "0");
        Grid().Set_Cell(1, Rec_Type, "2.0A (11 bits)");
        messages.answers = {TMsg_Answer::No};
        // Saving over a file that could not be read asks first. Answering No keeps the window
        // open.
        Ok();
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(messages.last().startsWith("The file could not be read ("))
            << messages.last().toStdString();
        messages.answers = {TMsg_Answer::Yes, TMsg_Answer::Yes};
        // Yes answers are queued here, yet Cancel still leaves the unreadable file exactly as it
        // was, as the next check shows.
        Cancel();
    });
    // The second Run reuses the same window. With Yes to the replace question, the table's row is
    // written in place of the broken file.
    EXPECT_EQ(Read_All(File()), QByteArray("<Receive_Frames><row"));
    // Confirmed, the table replaces it.
    Run([&] {
        Grid().Set_Cell(1, Rec_CobID, "1");
        Grid().Set_Cell(1, Rec_Dimension, "1");
        Grid().Set_Cell(1, Rec_TimeOut, "0");
        messages.answers = {TMsg_Answer::Yes};
        Ok();
        EXPECT_FALSE(w->isVisible());
    });
    EXPECT_TRUE(Read_All(File()).startsWith("<Receive_Frames><row Enable=\"Y\" COBID=\"1\""));
}

TEST_F(CAN_Window, Rows_Left_Out_Are_Named_On_Loading_And_Asked_About_On_Saving) {
    Open(Receive_Description());
    QByteArray bytes = "<Receive_Frames>";
    // 515 identical rows, three more than the table's 512.
    for (int i = 0; i < 515; ++i) bytes += "<row COBID='1' CAN_Type='2.0A (11 bits)' Dim='1'/>";
    bytes += "</Receive_Frames>";
    Write_All(File(), bytes);
    Run([&] {
        EXPECT_EQ(messages.last(),
                  "CAN_Rec_Frames.xml: the file holds 3 more rows than the table's 512; they were left out");
        messages.answers = {TMsg_Answer::No};
        Ok();
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(messages.last(), T(Txt_Save_Shortened).arg(3));
        messages.answers = {TMsg_Answer::Yes};
        Cancel();
    });
    // Cancel after the refused shortened save leaves the original 515-row file byte for byte.
    EXPECT_EQ(Read_All(File()), bytes);
}

// Insert Row at row 1 adds a preset empty row and pushes the 256 row down to row 2. Once row 512
// holds any value, a further insert would push it off the end, so it is refused with a message and
// no row moves.
TEST_F(CAN_Window, Insert_Row_Is_Refused_While_The_Last_Row_Is_In_Use) {
    Open(Receive_Description());
    Write_All(File(), Two_Frames);
    Run([&] {
        View().Set_Current(1, Rec_CobID);
        QTest::mouseClick(w->Btn_InsRow, Qt::LeftButton);
        EXPECT_EQ(Grid().Cell(1, Rec_Enable), "Y"); // preset
        EXPECT_EQ(Grid().Cell(1, Rec_CobID), "");
        EXPECT_EQ(Grid().Cell(2, Rec_CobID), "256");
        // Setting only the Mnemonic of the last row is enough for it to count as used.
        Grid().Set_Cell(512, Rec_Mnemonic, "last");
        messages.clear();
        QTest::mouseClick(w->Btn_InsRow, Qt::LeftButton);
        EXPECT_EQ(messages.last(), T(Txt_Insert_Refused).arg(512));
        EXPECT_EQ(Grid().Cell(2, Rec_CobID), "256");
        EXPECT_EQ(Grid().Cell(512, Rec_Mnemonic), "last");
        messages.answers = {TMsg_Answer::Yes};
        Cancel();
    });
}

// A click on a row number moves the current row but keeps the current column. Delete Row then acts
// on that row, asking first and naming it. The rows below it move up, so row 2 becomes empty once
// the 99999 row is gone.
TEST_F(CAN_Window, A_Click_On_A_Row_Number_Selects_The_Row_The_Row_Buttons_Act_On) {
    Open(Receive_Description());
    Write_All(File(), Two_Frames);
    Run([&] {
        View().Set_Current(1, Rec_Mnemonic);
        QHeaderView* numbers = View().verticalHeader();
        // Vertical header sections are 0-based, so section 1 is data row 2, and y is its vertical
        // middle.
        const int y = numbers->sectionViewportPosition(1) + numbers->sectionSize(1) / 2;
        QTest::mouseClick(numbers->viewport(), Qt::LeftButton, {}, QPoint(numbers->width() / 2, y));
        EXPECT_EQ(View().Current_Row(), 2);
        EXPECT_EQ(View().Current_Col(), Rec_Mnemonic);
        messages.answers = {TMsg_Answer::Yes};
        QTest::mouseClick(w->Btn_DelRow, Qt::LeftButton);
        EXPECT_EQ(messages.last(), "Are you sure to delete the Row number 2");
        EXPECT_EQ(Grid().Cell(1, Rec_CobID), "256");
        EXPECT_EQ(Grid().Cell(2, Rec_CobID), "");
        messages.answers = {TMsg_Answer::Yes};
        Cancel();
    });
}

} // namespace
} // namespace quillon

namespace quillon {
namespace {

// Trace: deleting row 1 moves 99999 up to row 1. Inserting at the still-current row 1 pushes it
// back to row 2. Two undos reverse the insert and then the delete, so the table matches the file
// and counts as unchanged. A redo repeats the delete.
TEST_F(CAN_Window, Ctrl_Z_And_Ctrl_Y_Undo_And_Redo_Row_Operations_Back_To_The_Loaded_File) {
    Open(Receive_Description());
    Write_All(File(), Two_Frames);
    Run([&] {
        View().setFocus();
        View().Set_Current(1, Rec_CobID);
        messages.answers = {TMsg_Answer::Yes};
        QTest::mouseClick(w->Btn_DelRow, Qt::LeftButton);
        EXPECT_EQ(Grid().Cell(1, Rec_CobID), "99999");
        QTest::mouseClick(w->Btn_InsRow, Qt::LeftButton);
        EXPECT_EQ(Grid().Cell(2, Rec_CobID), "99999");
        QTest::keyClick(&View(), Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(&View(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Grid().Cell(1, Rec_CobID), "256");
        EXPECT_EQ(Grid().Cell(2, Rec_CobID), "99999");
        // Changed() being false shows that undo compares against the loaded state, not just the
        // undo stack depth.
        EXPECT_FALSE(w->Changed()); // back where it was opened: Cancel asks nothing
        QTest::keyClick(&View(), Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(Grid().Cell(1, Rec_CobID), "99999");
        messages.clear();
        messages.answers = {TMsg_Answer::Yes};
        Cancel();
        // After the redo the table is changed again, so Cancel asks a question, answered by the
        // queued Yes.
        EXPECT_EQ(messages.last(), T(3550));
    });
}

} // namespace
} // namespace quillon

namespace quillon {
namespace {

TEST_F(CAN_Window, Ranges_Are_Selected_Copied_Filled_And_Undone_As_One_Step) {
    Open(Receive_Description());
    Write_All(File(), Two_Frames);
    Run([&] {
        TGridView& view = View();
        view.setFocus();
        const auto cell = [&](int row, int col) {
            // Converts 1-based grid coordinates to the model's 0-based index, then takes the
            // centre of that cell's rect on screen to use as the click point.
            return view.visualRect(Grid().index(row - 1, col - 1)).center();
        };
        // Shift+click spans rows 1 to 3 of the Mnemonic column.
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, cell(1, Rec_Mnemonic));
        QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ShiftModifier, cell(3, Rec_Mnemonic));
        int r1, c1, r2, c2;
        ASSERT_TRUE(view.Selected_Range(r1, c1, r2, c2));
        EXPECT_EQ((QList<int>{r1, c1, r2, c2}), (QList<int>{1, Rec_Mnemonic, 3, Rec_Mnemonic}));
        // One value pasted fills each cell; one undo takes the whole fill back.
        QGuiApplication::clipboard()->setText(QStringLiteral("pump\n"));
        // A single pasted value, with its trailing newline, is repeated into every cell of the
        // three-row range. One undo restores "speed" in row 1 and the empty row 3 together.
        QTest::keyClick(&view, Qt::Key_V, Qt::ControlModifier);
        for (int r = 1; r <= 3; ++r) EXPECT_EQ(Grid().Cell(r, Rec_Mnemonic), "pump") << r;
        QTest::keyClick(&view, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Grid().Cell(1, Rec_Mnemonic), "speed");
        EXPECT_EQ(Grid().Cell(3, Rec_Mnemonic), "");
        // Ctrl+D fills down from the top row of each column of the range.
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, cell(1, Rec_Type));
        QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ShiftModifier, cell(3, Rec_Dimension));
        // The range is Rec_Type to Rec_Dimension over rows 1 to 3. Each column is filled from row
        // 1, so row 2's Dim goes from 1 to 2.
        QTest::keyClick(&view, Qt::Key_D, Qt::ControlModifier);
        EXPECT_EQ(Grid().Cell(3, Rec_Type), "2.0A (11 bits)");
        EXPECT_EQ(Grid().Cell(2, Rec_Dimension), "2");
        EXPECT_EQ(Grid().Cell(3, Rec_Dimension), "2");
        // Ctrl+C copies the range as a spreadsheet would.
        QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
        // Tab between columns and a newline after every row, including the last. This also shows
        // Rec_Type and Rec_Dimension are adjacent, with Type first.
        EXPECT_EQ(QGuiApplication::clipboard()->text(),
                  "2.0A (11 bits)\t2\n2.0A (11 bits)\t2\n2.0A (11 bits)\t2\n");
        // A value a column cannot take is marked and leaves the cells as they were.
        messages.clear();
        QGuiApplication::clipboard()->setText(QStringLiteral("maybe"));
        // "maybe" is pasted across the same 3x2 range. The Type column rejects it cell by cell,
        // keeping the old value and marking the cell, while Dimension takes it.
        QTest::keyClick(&view, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(Grid().Cell(1, Rec_Type), "2.0A (11 bits)");
        EXPECT_TRUE(Grid().Has_Cell_Error(1, Rec_Type));
        EXPECT_EQ(Grid().Cell(1, Rec_Dimension), "maybe"); // a text column takes any text
        EXPECT_EQ(messages.last(), T(3595).arg(3).arg(0));
        // A click on a column header selects the column.
        QHeaderView* header = view.horizontalHeader();
        // The click lands 5 pixels into the COBID section, at the header's vertical middle. Header
        // sections are 0-based, hence Rec_CobID - 1.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(Rec_CobID - 1) + 5, header->height() / 2));
        ASSERT_TRUE(view.Selected_Range(r1, c1, r2, c2));
        // The column selection covers data rows 1 to 512 and leaves out header row 0.
        EXPECT_EQ((QList<int>{r1, c1, r2, c2}), (QList<int>{1, Rec_CobID, 512, Rec_CobID}));
        messages.answers = {TMsg_Answer::Yes};
        Cancel();
    });
}

} // namespace
} // namespace quillon
