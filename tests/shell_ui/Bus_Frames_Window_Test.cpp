// The J1939 and NMEA 2000 frame editors driven through their real widgets offscreen: their
// texts and grids, cells typed and check boxes toggled as their column editors say, the check
// on OK with the failing cell focused (a byte total without the row prefix), the older J1939
// sending type, and transmit lists that end at an empty priority when saved.
#include "frames/core/Bus_Frames.h"
#include "lang/core/Text_Table.h"
#include "shell/ui/TGridView.h"
#include "shell/ui/TTable_Window.h"
#include "support/ScriptedMessages.h"
#include "support/TestUtil.h"
#include "support/Window_Fixture.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace quillon {
namespace {

using namespace frames;
using test::Read_All;
using test::Write_All;

// Fixture around one TTable_Window. Open creates the window over a project and a description, and
// the helpers drive its first grid through keys and clicks.
class Bus_Window : public test::Window_Fixture<TTable_Window> {
protected:
    void Open(const TTable_Description& description) {
        Open_Project();
        // The file callback captures description by reference, so the object passed in must
        // outlive the window. The tests pass the references that the description functions return.
        w = std::make_unique<TTable_Window>(program, platform, description,
                                            [this, &description] { return File(description); });
    }
    // Gives the description's file in the project directory; File() without an argument asks the
    // open window for its description.
    QString File(const TTable_Description& description) const {
        return program.Dir_Project + QLatin1Char('/') + description.fileName;
    }
    QString File() const { return File(w->Description()); }
    TGrid& Grid() const { return w->Grid(0); }
    TGridView& View() const { return w->View(0); }
    int Run(const std::function<void()>& body) { return test::Run_Modal(*w, body); }
    void Ok() { QTest::mouseClick(w->Btn_OK, Qt::LeftButton); }
    void Cancel() { QTest::mouseClick(w->Btn_Cancel, Qt::LeftButton); }
    // Types into a text cell, or picks from a list cell, through its editor as a user does after F2.
    void Type_Into(int row, int col, const QString& text) {
        View().setFocus();
        View().Set_Current(row, col);
        QTest::keyClick(&View(), Qt::Key_F2);
        // A visible combo box means the cell edits by list. The text must be one of its entries,
        // and Return commits the pick.
        for (QComboBox* list : View().findChildren<QComboBox*>()) {
            if (!list->isVisible()) continue;
            ASSERT_GE(list->findText(text), 0) << text.toStdString();
            list->setCurrentIndex(list->findText(text));
            QTest::keyClick(list, Qt::Key_Return);
            return;
        }
        QLineEdit* editor = nullptr; // closed editors linger hidden until deleted
        for (QLineEdit* e : View().findChildren<QLineEdit*>())
            if (e->isVisible()) editor = e;
        ASSERT_NE(editor, nullptr) << row << " " << col;
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
    }
    // Toggles a check box cell with the space bar.
    void Toggle(int row, int col) {
        View().setFocus();
        View().Set_Current(row, col);
        // Space on the current cell toggles a check box column; the editor test expects an empty
        // box to read Y afterwards.
        QTest::keyClick(&View(), Qt::Key_Space);
    }
};

struct Editor_Case {
    const char* name;
    const TTable_Description& (*description)();
    const char* window;
    const char* title;
    const char* okHint;
    int rows;
    const char* firstHeader;
    QList<std::pair<int, const char*>> typed; // text cells of row 1
    QList<int> toggled;                       // check boxes of row 1
    const char* saved;                        // the file's beginning after OK
};

class Bus_Editors : public Bus_Window, public ::testing::WithParamInterface<Editor_Case> {};

TEST_P(Bus_Editors, Show_Their_Texts_And_Save_What_Was_Typed) {
    const Editor_Case& c = GetParam();
    Open(c.description());
    Run([&] {
        EXPECT_EQ(w->objectName(), c.window);
        EXPECT_EQ(w->windowTitle(), c.title);
        EXPECT_EQ(w->L_SW_Desc->text(), c.title);
        EXPECT_EQ(w->Btn_OK->toolTip(), c.okHint);
        EXPECT_EQ(w->Btn_InsRow->text(), "Insert Row");
        EXPECT_EQ(View().objectName(), "sga");
        EXPECT_EQ(Grid().RowCount(), c.rows + 1);
        EXPECT_EQ(Grid().headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), c.firstHeader);
        EXPECT_EQ(Grid().Row_Cells(c.rows), QStringList(Grid().Data_Columns())); // reset to empty cells
        // Cells are filled through their editors one by one, and only row 1 is touched, so the
        // saved file holds one row.
        for (const auto& [col, text] : c.typed) Type_Into(1, col, QString::fromLatin1(text));
        for (int col : c.toggled) Toggle(1, col);
        for (int col : c.toggled) EXPECT_EQ(Grid().Cell(1, col), "Y") << col;
        Ok();
        // A successful OK closes the window; on failure the last message explains why.
        EXPECT_FALSE(w->isVisible()) << messages.last().toStdString();
    });
    const QByteArray saved = Read_All(File());
    // Only the start of the file is compared, so columns after the ones listed may hold anything.
    EXPECT_TRUE(saved.startsWith(c.saved)) << saved.constData();
    EXPECT_EQ(saved.count("<row "), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Four, Bus_Editors,
    ::testing::Values(
        Editor_Case{
            "j1939_receive",
            &J1939_Receive_Description,
            "FReceiveJ1939",
            "Receive J1939 Frames",
            "Confirm and save the J1939 Receive Frames List",
            512,
            "Data Page",
            {{J1939_Rec_DP, "1"},
             {J1939_Rec_PGN, "0xFEF1"},
             {J1939_Rec_SA, "0"},
             {J1939_Rec_Start, "0"},
             {J1939_Rec_NByte, "20"},
             {J1939_Rec_Time, "250"}},
            {J1939_Rec_TP, J1939_Rec_OnRequest},
            "<Receive_J1939><row DP=\"1\" PGN=\"0xFEF1\" SA=\"0\" TP=\"Y\" TP_Start=\"0\" TP_NByte=\"20\" "
            "Delete=\"N\" OnRequest=\"Y\" OnReq_Time=\"250\" Mnemonic=\"\"/></Receive_J1939>"},
        Editor_Case{"j1939_transmit",
                    &J1939_Transmit_Description,
                    "FTransmitJ1939",
                    "Transmit J1939 Frames",
                    "Confirm and save the J1939 Transmit Frames List",
                    512,
                    "Priority",
                    {{J1939_Send_Priority, "6"},
                     {J1939_Send_DP, "0"},
                     {J1939_Send_PGN, "0xFF00"},
                     {J1939_Send_SA, "128"},
                     {J1939_Send_NByte, "8"},
                     {J1939_Send_Timer, "100"}},
                    {J1939_Send_OnTimer},
                    "<Transmit_J1939><row Priority=\"6\" DP=\"0\" PGN=\"0xFF00\" SA=\"128\" TP_NByte=\"8\" "
                    "On_Request=\"N\" On_Data_Change=\"N\" On_Timer=\"Y\" SendTimer=\"100\""},
        Editor_Case{
            "nmea_receive",
            &NMEA_Receive_Description,
            "FReceiveNMEA",
            "Receive NMEA 2000 Frames",
            "Confirm and save the NMEA 2000 Receive Frames List",
            62,
            "PGN",
            {{NMEA_Rec_PGN, "127489"}, {NMEA_Rec_SA, "0"}, {NMEA_Rec_Start, "200"}, {NMEA_Rec_NByte, "23"}},
            {NMEA_Rec_FP},
            "<Receive_NMEA_2000><row PGN=\"127489\" SA=\"0\" TP=\"N\" FP=\"Y\" TP_Start=\"200\" "
            "TP_NByte=\"23\""},
        Editor_Case{"nmea_transmit",
                    &NMEA_Transmit_Description,
                    "FTransmitNMEA",
                    "Transmit NMEA 2000 Frames",
                    "Confirm and save the J1939 Receive Frames List",
                    62,
                    "Priority",
                    {{NMEA_Send_Priority, "2"},
                     {NMEA_Send_PGN, "127501"},
                     {NMEA_Send_SA, "10"},
                     {NMEA_Send_NByte, "8"}},
                    {NMEA_Send_OnDataChange},
                    "<Receive_NMEA_2000><row Priority=\"2\" PGN=\"127501\" SA=\"10\" FP=\"N\" TP_NByte=\"8\" "
                    "On_Request=\"N\" On_Data_Change=\"Y\""}),
    [](const ::testing::TestParamInfo<Editor_Case>& info) { return std::string(info.param.name); });

TEST_F(Bus_Window, A_Byte_Total_Fails_Without_The_Row_Prefix_And_Focuses_The_Row_That_Exceeds_It) {
    Open(J1939_Receive_Description());
    // The 187 rows carry only DP, PGN and SA, and the other cells take their defaults when loaded.
    QByteArray bytes = "<Receive_J1939>";
    for (int i = 0; i < 187; ++i) bytes += "<row DP='0' PGN='1' SA='1'/>";
    bytes += "</Receive_J1939>";
    Write_All(File(), bytes);
    Run([&] {
        EXPECT_TRUE(messages.shown.isEmpty()) << messages.last().toStdString();
        Ok(); // 187 frames of 8 bytes: 1496
        EXPECT_FALSE(w->isVisible()) << messages.last().toStdString();
    });
    Run([&] {
        // With 8 bytes like the rest, a 188th frame brings the total to 1496 + 8 = 1504, past the
        // 1500 the message names.
        Type_Into(188, J1939_Rec_DP, "0");
        Type_Into(188, J1939_Rec_PGN, "2");
        Type_Into(188, J1939_Rec_SA, "3");
        Ok();
        EXPECT_TRUE(w->isVisible());
        // The byte total's message has no row prefix, yet focus moves to the byte count cell of
        // row 188.
        EXPECT_EQ(messages.last(), "Error!! Too many bytes of data, the max number is 1500");
        EXPECT_EQ(View().Current_Row(), 188);
        EXPECT_EQ(View().Current_Col(), J1939_Rec_NByte);
        // Checked on request, a time of 1 ms is refused with the bound it has to respect.
        Type_Into(1, J1939_Rec_Time, "1");
        Toggle(1, J1939_Rec_OnRequest);
        Ok();
        // Per-row checks name their row, and focus goes to the offending cell.
        EXPECT_EQ(messages.last(), "Error in row 1!! Time(ms) must be at least 2");
        EXPECT_EQ(View().Current_Row(), 1);
        EXPECT_EQ(View().Current_Col(), J1939_Rec_Time);
        messages.answers = {TMsg_Answer::Yes};
        Cancel();
    });
}

TEST_F(Bus_Window, An_Older_J1939_Transmit_File_Loads_Its_Sending_Type_And_Saves_The_Three_Flags) {
    Open(J1939_Transmit_Description());
    // The older file states its sending type in a single T_Type attribute and leaves TP_NByte
    // empty.
    Write_All(File(),
              "<Transmit_J1939><row Priority='6' DP='0' PGN='0xFF00' SA='1' TP_NByte='' T_Type='On Timer' "
              "SendTimer='100'/></Transmit_J1939>");
    Run([&] {
        // Model indexes count from 0, so grid row 1 and column J1939_Send_OnTimer are index(0,
        // J1939_Send_OnTimer - 1). On Timer loads as this box checked and the others unchecked.
        EXPECT_EQ(Grid().data(Grid().index(0, J1939_Send_OnTimer - 1), Qt::CheckStateRole).toInt(),
                  Qt::Checked);
        EXPECT_EQ(Grid().data(Grid().index(0, J1939_Send_OnDataChange - 1), Qt::CheckStateRole).toInt(),
                  Qt::Unchecked);
        // The empty TP_NByte loads as 8.
        EXPECT_EQ(Grid().Cell(1, J1939_Send_NByte), "8");
        Ok();
        EXPECT_FALSE(w->isVisible()) << messages.last().toStdString();
    });
    // The save writes the three flags instead of T_Type and ends with its own version comment.
    EXPECT_EQ(
        Read_All(File()),
        QByteArray("<Transmit_J1939><row Priority=\"6\" DP=\"0\" PGN=\"0xFF00\" SA=\"1\" TP_NByte=\"8\" "
                   "On_Request=\"N\" On_Data_Change=\"N\" On_Timer=\"Y\" SendTimer=\"100\" Mnemonic=\"\"/>"
                   "</Transmit_J1939><!--SW_VERSION = 1.001-->"));
}

TEST_F(Bus_Window, A_Transmit_Frame_Without_Priority_Is_Checked_And_The_Rows_After_It_Are_Asked_About) {
    Open(NMEA_Transmit_Description());
    // A complete frame placed after the faulty row in both files.
    const QByteArray third = "<row Priority='3' PGN='2' SA='0' TP_NByte='8'/>";
    // The check reaches up to the first empty PGN: the frame without priority fails it.
    Write_All(File(),
              "<Receive_NMEA_2000><row PGN='1' SA='0' TP_NByte='8'/>" + third + "</Receive_NMEA_2000>");
    Run([&] {
        Ok();
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(messages.last(), "Error in row 1!! Priority must be between 0 and 7");
        EXPECT_EQ(View().Current_Col(), NMEA_Send_Priority);
        messages.answers = {TMsg_Answer::Yes};
        Cancel();
    });
    // A row without priority and PGN ends both lists: the two rows below it would be lost.
    Write_All(File(), "<Receive_NMEA_2000><row Mnemonic='spare'/>" + third + "</Receive_NMEA_2000>");
    Run([&] {
        // Drops the earlier run's messages so that last() belongs to this run.
        messages.clear();
        // Answering No to the question about the rows below keeps the window open with row 1
        // current; Yes on the second OK saves.
        messages.answers = {TMsg_Answer::No};
        Ok();
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(messages.last(), T(Txt_Rows_Below_Gap).arg(2).arg(1));
        EXPECT_EQ(View().Current_Row(), 1);
        messages.answers = {TMsg_Answer::Yes};
        Ok();
        EXPECT_FALSE(w->isVisible());
    });
    // Yes saves only up to the gap, and with the gap in row 1 the root is written alone.
    EXPECT_EQ(Read_All(File()), QByteArray("<Receive_NMEA_2000/><!--SW_VERSION = 1.000-->"));
}

TEST_F(Bus_Window, Spreadsheet_Rows_Paste_Into_The_J1939_Grid_And_Undo_As_One_Step) {
    Open(J1939_Receive_Description());
    Run([&] {
        View().setFocus();
        // Pasting starts at the current cell, the first data column of row 1.
        View().Set_Current(1, J1939_Rec_DP);
        // Two frames from a spreadsheet: the list cells take their entries, the check boxes Y or N.
        QGuiApplication::clipboard()->setText(QStringLiteral(
            "1\t0xFEF1\t0\tY\t0\t20\tN\tY\t500\tspeed\n0\t0xFEEE\t3\tN\t\t\tY\tN\t1000\ttemp\n"));
        QTest::keyClick(&View(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(Grid().Row_Cells(1),
                  QStringList({"1", "0xFEF1", "0", "Y", "0", "20", "N", "Y", "500", "speed"}));
        EXPECT_EQ(Grid().Cell(2, J1939_Rec_Mnemonic), "temp");
        // Y in a check box column shows as checked; model indexes count from 0.
        EXPECT_EQ(Grid().data(Grid().index(0, J1939_Rec_TP - 1), Qt::CheckStateRole).toInt(), Qt::Checked);
        // One undo removes both pasted rows, and one redo brings them back.
        QTest::keyClick(&View(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Grid().Cell(1, J1939_Rec_PGN), "");
        EXPECT_EQ(Grid().Cell(2, J1939_Rec_Mnemonic), "");
        QTest::keyClick(&View(), Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(Grid().Cell(2, J1939_Rec_PGN), "0xFEEE");
        // A data page the list does not offer is refused and marked.
        View().Set_Current(3, J1939_Rec_DP);
        QGuiApplication::clipboard()->setText(QStringLiteral("2"));
        // 2 is not an entry of the data page list, so the cell stays empty and is marked with an
        // error.
        QTest::keyClick(&View(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(Grid().Cell(3, J1939_Rec_DP), "");
        EXPECT_TRUE(Grid().Has_Cell_Error(3, J1939_Rec_DP));
        messages.answers = {TMsg_Answer::Yes};
        Ok();
        EXPECT_FALSE(w->isVisible()) << messages.last().toStdString();
    });
    // The file starts with the first pasted row.
    EXPECT_TRUE(Read_All(File()).startsWith("<Receive_J1939><row DP=\"1\" PGN=\"0xFEF1\" SA=\"0\" TP=\"Y\""));
}

} // namespace
} // namespace quillon
