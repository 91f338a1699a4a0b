// The MQTT topic editor and its template dialog, driven through their real widgets offscreen.
#include "app/UQuilloneFirmWare.h"
#include "lang/core/Text_Table.h"
#include "mqtt/core/MQTT_Topics.h"
#include "mqtt/ui/UMQTT_Set_Topic.h"
#include "mqtt/ui/UTopicTemplate.h"
#include "shell/core/Program.h"
#include "shell/core/Project_Store.h"
#include "shell/ui/TGridView.h"
#include "support/ScriptedMessages.h"
#include "support/TestUtil.h"
#include "support/Window_Fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace quillon {
namespace {

using namespace mqtt;
using test::Read_All;
using test::Write_All;

const QByteArray Two_Topics =
    "<MQTT_Set_Topic><MQTT_Publish><row Topic=\"plant/t\" Retained=\"N\" QoS=\"0\" DataType=\"Int\" "
    "Dimension=\"2\" Position=\"0\" Template=\"$VALUE$\" OnChange=\"Y\" OnTimer=\"N\" Time=\"\" "
    "Mnemonic=\"temp\"/></MQTT_Publish><MQTT_Subscribe><row Topic=\"plant/set\" Retained=\"Y\" QoS=\"1\" "
    "DataType=\"Float\" Dimension=\"4\" Position=\"100\" Template=\"$VALUE$\" Mnemonic=\"sp\"/>"
    "</MQTT_Subscribe></MQTT_Set_Topic><!--SW_VERSION = 1.005-->";

class MQTT_Editor : public test::Window_Fixture<TFMQTT_Set_Topic> {
protected:
    void SetUp() override {
        Open_Project();
        Write_All(File(), Two_Topics);
        w = std::make_unique<TFMQTT_Set_Topic>(program, platform);
    }
    QString File() const { return program.Files.File_MQTT_Set_Topic; }
    TGrid& Pub() const { return w->Grid(Publish); }
    TGrid& Sub() const { return w->Grid(Subscribe); }

    int Run(const std::function<void()>& body) { return test::Run_Modal(*w, body); }
    void Ok() { QTest::mouseClick(w->Btn_OK, Qt::LeftButton); }
    void Cancel() { QTest::mouseClick(w->Btn_Cancel, Qt::LeftButton); }
    void Type_Into(TGridView* view, int row, int col, const QString& text) {
        view->setFocus();
        view->Set_Current(row, col);
        QTest::keyClick(view, Qt::Key_F2);
        // Closed editors stay among the children while hidden, so the loop keeps the last visible
        // one, which is the editor that F2 has just opened.
        QLineEdit* editor = nullptr; // closed editors linger hidden until deleted
        for (QLineEdit* e : view->findChildren<QLineEdit*>())
            if (e->isVisible()) editor = e;
        // ASSERT_NE in a void helper returns only from the helper; the calling test keeps running
        // and reports the failure.
        ASSERT_NE(editor, nullptr);
        // Selecting all first makes the typed text replace the cell's old value instead of being
        // inserted into it.
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
    }
    // Types a template into its cell (a list of templates that takes any text) and leaves it
    // with Tab, as a user does.
    void Type_Template(TGridView* view, int row, int col, const QString& text) {
        // The page that holds the view is brought to front first, because an editor on a hidden
        // page is never visible and the search below would find no combo box; index 0 is the
        // publish page and 1 the subscribe page.
        w->PageControl()->setCurrentIndex(view == w->ACG_Pub ? 0 : 1);
        view->setFocus();
        view->Set_Current(row, col);
        QTest::keyClick(view, Qt::Key_F2);
        QComboBox* box = nullptr;
        for (QComboBox* b : view->findChildren<QComboBox*>())
            if (b->isVisible()) box = b;
        ASSERT_NE(box, nullptr);
        // Only an editable combo box has a line edit; on a non-editable one lineEdit() returns
        // null and the calls below would fail.
        ASSERT_TRUE(box->isEditable());
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), text);
        // Leaving by Tab commits through the editor losing focus, which is a different path from
        // the Return that Type_Into uses.
        QTest::keyClick(box->lineEdit(), Qt::Key_Tab);
    }
};

// Cancel is pressed without any edit, so the check after Run shows that an unchanged window closes
// with no question at all.
TEST_F(MQTT_Editor, Shows_The_File_In_Two_Grids_Of_1024_Rows_With_The_Hidden_Columns_Hidden) {
    Run([&] {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("MQTT Set Topic"));
        EXPECT_EQ(w->PageControl()->currentWidget(), w->TS_MQTT_Publish);
        EXPECT_EQ(w->PageControl()->tabText(1), QStringLiteral("MQTT Subscribe"));
        // Each grid holds 1025 rows: rows 1 to 1024 hold data, so the file's single topic on each
        // page appears at row 1.
        EXPECT_EQ(Pub().RowCount(), 1025);
        EXPECT_EQ(Sub().RowCount(), 1025);
        EXPECT_EQ(Pub().Cell(1, Pub_Topic), QStringLiteral("plant/t"));
        EXPECT_EQ(Pub().Cell(1, Pub_Swap), QStringLiteral("N"));     // not in the file: its load value
        EXPECT_EQ(Sub().Cell(1, Sub_Retained), QStringLiteral("Y")); // hidden, kept
        // Grid columns are 1-based constants while the view counts from 0, hence c - 1; streaming
        // c names the failing column in the report.
        for (int c : {Pub_IP_Address, Pub_Input_Template, Pub_On_CMD, Pub_Channel, Pub_Swap, Pub_Swap_Word})
            EXPECT_TRUE(w->ACG_Pub->isColumnHidden(c - 1)) << c;
        for (int c : {Pub_Topic, Pub_Template, Pub_Time, Pub_Mnemonic})
            EXPECT_FALSE(w->ACG_Pub->isColumnHidden(c - 1));
        for (int c : {Sub_Retained, Sub_IP_Address, Sub_Port, Sub_Eth_Type, Sub_Input_Template, Sub_Swap})
            EXPECT_TRUE(w->ACG_Sub->isColumnHidden(c - 1)) << c;
        // The tooltip is compared with the text table entry rather than with a literal, so the
        // check follows whatever language table is loaded.
        EXPECT_EQ(Pub().headerData(Pub_QoS - 1, Qt::Horizontal, Qt::ToolTipRole).toString(), T(3121));
        Cancel();
    });
    EXPECT_TRUE(messages.shown.isEmpty()); // nothing changed: no question
}

// Covers the whole chain: edits made in the window are saved on OK, read back with Load_Topics,
// and then built by the command-line tool, whose listing of bank3.bin must show them.
TEST_F(MQTT_Editor, Edits_Are_Saved_On_OK_And_Reach_Bank_3) {
    const int result = Run([&] {
        // Row 2 is empty in the file, so typing a topic there adds a second publish row; this is
        // why publish.size() is 2 after saving.
        Type_Into(w->ACG_Pub, 2, Pub_Topic, QStringLiteral("plant/new"));
        Type_Into(w->ACG_Pub, 2, Pub_Dimension, QStringLiteral("4"));
        Type_Into(w->ACG_Pub, 2, Pub_Position, QStringLiteral("8"));
        Type_Into(w->ACG_Pub, 2, Pub_Mnemonic, QStringLiteral("new one"));
        // setData goes through the model without opening any cell editor, setting row 1's data
        // type and template directly.
        Pub().setData(Pub().index(1, Pub_Data_Type - 1), QStringLiteral("Float"), Qt::EditRole);
        Pub().setData(Pub().index(1, Pub_Template - 1), QStringLiteral("{\"v\":$VALUE$}"), Qt::EditRole);
        Ok();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.last().toStdString();
    TTopics topics;
    // The test treats a false return from Load_Topics as a successful load.
    ASSERT_FALSE(Load_Topics(File(), topics));
    ASSERT_EQ(topics.publish.size(), 2);
    // Saved rows are 0-based vectors, so index 1 is grid row 2 and every column constant is
    // shifted down by 1.
    EXPECT_EQ(topics.publish[1][Pub_Topic - 1], QStringLiteral("plant/new"));

    // --home points the tool at the test's own home directory, and build compiles the project
    // whose topic file was just saved.
    const auto built =
        test::Run_Program(QStringLiteral("quillon-cli"), {QStringLiteral("--home"), home.path(),
                                                          QStringLiteral("build"), program.Dir_Project});
    ASSERT_EQ(built.exitCode, 0) << built.err.toStdString();
    const auto listed = test::Run_Program(QStringLiteral("quillon-cli"),
                                          {QStringLiteral("--home"), home.path(), QStringLiteral("inspect"),
                                           program.Bin_Dir() + QStringLiteral("/bank3.bin")});
    ASSERT_EQ(listed.exitCode, 0) << listed.err.toStdString();
    EXPECT_TRUE(listed.out.contains("publish[2].Publish_Topic")) << listed.out.constData();
    EXPECT_TRUE(listed.out.contains("\"plant/new\""));
    // The raw string keeps the backslash-escaped quotes exactly as the listing prints the
    // template.
    EXPECT_TRUE(listed.out.contains(R"("{\"v\":$VALUE$}")")) << listed.out.constData();
    // The subscribe topic still appears after saving, so the publish edits did not drop the
    // untouched page.
    EXPECT_TRUE(listed.out.contains("\"plant/set\""));
}

TEST_F(MQTT_Editor, A_Failing_Rule_Names_The_Row_And_Selects_The_Cell_On_Its_Page) {
    const QByteArray before = Read_All(File());
    Run([&] {
        // Set_Cell writes the model without the typing path, so the range rule is caught only by
        // the check that runs on OK.
        Sub().Set_Cell(1, Sub_Position, QStringLiteral("1500"));
        Ok();
        EXPECT_TRUE(w->isVisible());
        // The rule allows positions 0 to 1499, so 1500 is refused. OK leaves the window open and
        // names the page and the row.
        EXPECT_EQ(messages.last(),
                  QStringLiteral("Error row 1!! [MQTT Subscribe] Position must be beetween 0 and 1499"));
        EXPECT_EQ(w->PageControl()->currentWidget(), w->TS_MQTT_Subscribe);
        EXPECT_EQ(w->ACG_Sub->Current_Row(), 1);
        EXPECT_EQ(w->ACG_Sub->Current_Col(), int(Sub_Position));
        EXPECT_TRUE(Sub().Has_Cell_Error(1, Sub_Position));
        // Because a cell was changed, Cancel asks whether to discard the edits; the scripted Yes
        // lets the window close without saving.
        messages.answers = {TMsg_Answer::Yes}; // discard
        Cancel();
    });
    // Comparing the file byte for byte with its earlier contents shows that the refused OK wrote
    // nothing.
    EXPECT_EQ(Read_All(File()), before);
}

TEST_F(MQTT_Editor, Cancel_Asks_Before_Throwing_Changes_Away) {
    Run([&] {
        Pub().Set_Cell(1, Pub_Mnemonic, QStringLiteral("changed"));
        // A No answer to the discard question must keep the window open with the edit still in
        // place.
        messages.answers = {TMsg_Answer::No};
        Cancel();
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(messages.last(), T(3550));
        messages.answers = {TMsg_Answer::Yes};
        // Escape goes through the same discard question as the Cancel button, answered Yes this
        // time.
        QTest::keyClick(w.get(), Qt::Key_Escape);
        EXPECT_FALSE(w->isVisible());
    });
    // The file still equals the fixture text exactly, so neither the refused Cancel nor the
    // accepted one saved anything.
    EXPECT_EQ(Read_All(File()), Two_Topics);
}

TEST_F(MQTT_Editor, Overlapping_Positions_Are_A_Question_Not_A_Refusal) {
    Run([&] {
        // A Float takes 4 bytes, so a start at 1498 covers bytes 1498 to 1501 and passes the last
        // valid position, 1499. This is a warning: No keeps the window open, and Yes saves anyway.
        Sub().Set_Cell(1, Sub_Position, QStringLiteral("1498")); // Float of 4 bytes reaches 1501
        messages.answers = {TMsg_Answer::No};
        Ok();
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(
            messages.last().startsWith(QStringLiteral("Warning: subscribe row 1 reaches past the end")))
            << messages.last().toStdString();
        messages.answers = {TMsg_Answer::Yes};
        Ok();
        EXPECT_FALSE(w->isVisible());
    });
    // After Yes, the overlapping position is written to the file as entered.
    EXPECT_TRUE(Read_All(File()).contains("Position=\"1498\""));
}

TEST_F(MQTT_Editor, A_Template_Typed_Into_Its_Cell_Gets_The_Json_Question_Of_The_Template_Window) {
    // The closing brace is missing, so the text is not well-formed JSON.
    const QString broken = QStringLiteral("{\"sp\": $VALUE$");
    Run([&] {
        Type_Template(w->ACG_Pub, 1, Pub_Template, broken);
        // ASSERT stops the test if the combo box failed to commit, since the OK check below would
        // then test the old template.
        ASSERT_EQ(Pub().Cell(1, Pub_Template), broken);
        messages.answers = {TMsg_Answer::No};
        Ok();
        EXPECT_TRUE(w->isVisible()); // not saved
        // Exactly one message means no other rule fired for the edited row.
        ASSERT_EQ(messages.shown.size(), 1);
        EXPECT_EQ(messages.shown[0].icon, TMsg_Icon::Confirmation);
        // The words of the template window, named by the row.
        EXPECT_TRUE(messages.last().startsWith(
            QStringLiteral("publish row 1: The payload is not well-formed JSON with this sample value (")))
            << messages.last().toStdString();
        messages.answers = {TMsg_Answer::Yes};
        Ok(); // only a warning: saved when the user says so
        EXPECT_FALSE(w->isVisible());
    });
    // The quotes are escaped as &quot; inside the XML attribute; the broken template is kept
    // exactly as typed.
    EXPECT_TRUE(Read_All(File()).contains("Template=\"{&quot;sp&quot;: $VALUE$\""));
}

// Braced JSON that parses, and text that does not start with a brace, both pass the OK check
// without any message.
TEST_F(MQTT_Editor, Well_Formed_Json_Templates_And_Plain_Ones_Save_Without_A_Question) {
    Run([&] {
        Type_Template(w->ACG_Pub, 1, Pub_Template, QStringLiteral("{\"sp\": $VALUE$}"));
        Type_Template(w->ACG_Sub, 1, Sub_Template, QStringLiteral("value $VALUE$"));
        ASSERT_EQ(Pub().Cell(1, Pub_Template), QStringLiteral("{\"sp\": $VALUE$}"));
        ASSERT_EQ(Sub().Cell(1, Sub_Template), QStringLiteral("value $VALUE$"));
        Ok();
        EXPECT_FALSE(w->isVisible());
    });
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.last().toStdString();
}

// The editor opens from another dialog whose text field has the keyboard. After the changes are
// discarded with Escape, both activation and focus must return to that field.
TEST_F(MQTT_Editor, After_Discarding_The_Keyboard_Goes_Back_To_The_Window_That_Opened_It) {
    TDialog opener(program, platform);
    auto* field = new QLineEdit(opener.P_Body);
    field->setObjectName(QStringLiteral("E_Field"));
    opener.show();
    opener.activateWindow();
    // Waiting until the opener is active before setFocus makes the field the focus widget of the
    // active window when the editor opens.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&opener));
    field->setFocus();
    Run([&] {
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        Pub().Set_Cell(1, Pub_Mnemonic, QStringLiteral("changed"));
        messages.answers = {TMsg_Answer::Yes}; // "Discard the changes?"
        QTest::keyClick(w.get(), Qt::Key_Escape);
        EXPECT_FALSE(w->isVisible());
    });
    // Activation comes back through window system events after the editor hides, so the test waits
    // for it instead of checking at once.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&opener));
    EXPECT_EQ(QApplication::activeWindow(), &opener);
    EXPECT_EQ(QApplication::focusWidget(), field);
}

TEST_F(MQTT_Editor, Row_Operations_Work_On_The_Active_Page_With_Its_Own_Copy_Permission) {
    Run([&] {
        w->ACG_Pub->Set_Current(1, 1);
        // Inserting at row 1 moves "plant/t" down to row 2 and leaves a blank row 1, while the
        // subscribe page is untouched.
        QTest::mouseClick(w->Btn_InsRow, Qt::LeftButton);
        EXPECT_EQ(Pub().Cell(2, Pub_Topic), QStringLiteral("plant/t"));
        EXPECT_EQ(Pub().Cell(1, Pub_Topic), QString());
        EXPECT_EQ(Sub().Cell(1, Sub_Topic), QStringLiteral("plant/set"));
        w->ACG_Pub->Set_Current(2, 1);
        QTest::mouseClick(w->Btn_CopyRow, Qt::LeftButton);
        // Subscribe is used here as a tab index, matching the mapping where the subscribe page is
        // index 1.
        w->PageControl()->setCurrentIndex(Subscribe);
        w->ACG_Sub->Set_Current(2, 1);
        QTest::mouseClick(w->Btn_PasteRow, Qt::LeftButton);
        // A row copied on the publish page is refused on the subscribe page with this message, and
        // the target cell stays empty.
        EXPECT_EQ(messages.last(), T(1102));
        EXPECT_EQ(Sub().Cell(2, Sub_Topic), QString());
        w->ACG_Sub->Set_Current(1, 1);
        messages.answers = {TMsg_Answer::Yes};
        // After Yes, "plant/set" is gone from row 1; the empty row below it moves up.
        QTest::mouseClick(w->Btn_DelRow, Qt::LeftButton);
        EXPECT_EQ(messages.last(), QStringLiteral("Are you sure to delete the Row number 1"));
        EXPECT_EQ(Sub().Cell(1, Sub_Topic), QString());
        messages.answers = {TMsg_Answer::Yes};
        // The edits left unsaved make Cancel ask; the queued Yes discards them.
        Cancel();
    });
}

// Tab-separated lines ending in CR LF are pasted from row 2 in the Topic column. Each value goes
// through the same checks as a typed one, and the cells that fail are marked instead of taking the
// pasted value.
TEST_F(MQTT_Editor, Rows_Pasted_From_A_Spreadsheet_Are_Checked_Like_Typed_Ones) {
    Run([&] {
        w->ACG_Pub->setFocus();
        w->ACG_Pub->Set_Current(2, Pub_Topic);
        // Topic, Retained, QoS, Data Type, Dimension, Position, Template, OnChange, OnTimer, Time, Mnemonic
        QGuiApplication::clipboard()->setText(
            QStringLiteral("a/b\tY\t1\tint\t4\t10\t$VALUE$\tN\tY\t1000\tfirst\r\n"
                           "c/d\tmaybe\t5\tFloat\t4\t20\t\tN\tN\t\tsecond\r\n"));
        QTest::keySequence(w->ACG_Pub, QKeySequence::Paste);
        // "int" from the clipboard is stored in the list's own spelling, as shown here.
        EXPECT_EQ(Pub().Cell(2, Pub_Data_Type), QStringLiteral("Int")); // the list's own spelling
        EXPECT_EQ(Pub().Cell(2, Pub_Time), QStringLiteral("1000"));
        EXPECT_EQ(Pub().Cell(2, Pub_Mnemonic), QStringLiteral("first"));
        EXPECT_EQ(Pub().Cell(3, Pub_Topic), QStringLiteral("c/d"));
        EXPECT_TRUE(Pub().Has_Cell_Error(3, Pub_Retained));
        EXPECT_TRUE(Pub().Has_Cell_Error(3, Pub_QoS));
        // The refused QoS is not stored: the cell keeps the value that a new row starts with.
        EXPECT_EQ(Pub().Cell(3, Pub_QoS), QStringLiteral("0")); // a new row's value, not the pasted one
        EXPECT_EQ(messages.last(), T(3595).arg(2).arg(0));
        messages.answers = {TMsg_Answer::Yes};
        Cancel();
    });
}

TEST_F(MQTT_Editor, A_File_That_Cannot_Be_Loaded_Does_Not_Open_The_Editor) {
    // The row lacks most attributes, and the message names the first one that the loader reports,
    // Mnemonic.
    Write_All(File(), "<MQTT_Set_Topic><MQTT_Publish><row Topic='a' Retained='N' "
                      "QoS='0'/></MQTT_Publish></MQTT_Set_Topic>");
    bool opened = false;
    // When loading fails, Run returns Rejected and the body never runs, so the window is never
    // shown to the user.
    EXPECT_EQ(Run([&] { opened = true; }), QDialog::Rejected);
    EXPECT_FALSE(opened);
    EXPECT_EQ(messages.last().toStdString(),
              "MQTT_Set_Topic.xml, publish row 1, attribute \"Mnemonic\": the attribute is missing");
}

// The template dialog is modal, so each zero-delay timer is queued before the double click and
// fires inside the dialog's event loop to drive it. On_Double_Click returns true when it handled
// the cell with the dialog.
TEST_F(MQTT_Editor, A_Template_Is_Edited_In_Its_Dialog_With_Its_Line_Breaks) {
    Run([&] {
        TFTopicTemplate* d = w->FTopicTemplate;
        // On_Double_Click does not return until the dialog closes, as the checks right after it
        // show; so the driving lambda has to be queued before the call.
        QTimer::singleShot(0, d, [&] {
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Set Template"));
            EXPECT_EQ(d->RE_TopicTemplate->toPlainText(), QStringLiteral("$VALUE$"));
            // The preview puts the sample 1234 in place of $VALUE$: "$VALUE$" shows as "1234", and
            // the final text below shows as "{\"v\":\n1234}".
            EXPECT_EQ(d->L_Preview_Text->text(), QStringLiteral("1234"));
            d->RE_TopicTemplate->selectAll();
            QTest::keyClicks(d->RE_TopicTemplate, QStringLiteral("{\"v\":"));
            QTest::keyClick(d->RE_TopicTemplate, Qt::Key_Return); // a line break, not OK
            QTest::keyClicks(d->RE_TopicTemplate, QStringLiteral("$VALUE$"));
            EXPECT_TRUE(d->isVisible());
            EXPECT_FALSE(d->L_Json_Warning->isHidden()); // the closing brace is missing
            QTest::keyClicks(d->RE_TopicTemplate, QStringLiteral("}"));
            EXPECT_TRUE(d->L_Json_Warning->isHidden());
            EXPECT_EQ(d->L_Preview_Text->text(), QStringLiteral("{\"v\":\n1234}"));
            QTest::mouseClick(d->Btn_OK, Qt::LeftButton);
        });
        EXPECT_TRUE(w->ACG_Pub->On_Double_Click(1, Pub_Template));
        // The line break typed in the dialog reaches the cell unchanged.
        EXPECT_EQ(Pub().Cell(1, Pub_Template), QStringLiteral("{\"v\":\n$VALUE$}"));

        QTimer::singleShot(0, d, [&] {
            d->RE_TopicTemplate->setPlainText(QStringLiteral("changed"));
            // Text changed in the dialog and then cancelled must not reach the cell, which the
            // check after the double click confirms.
            QTest::mouseClick(d->Btn_Cancel, Qt::LeftButton);
        });
        w->ACG_Pub->On_Double_Click(1, Pub_Template);
        EXPECT_EQ(Pub().Cell(1, Pub_Template), QStringLiteral("{\"v\":\n$VALUE$}")); // Cancel changes nothing
        EXPECT_FALSE(w->ACG_Pub->On_Double_Click(1, Pub_Topic)); // other cells edit in place
        Ok();
    });
    // The newline is stored as &#10;, because a raw newline inside an XML attribute value would be
    // read back as a space.
    EXPECT_TRUE(Read_All(File()).contains("Template=\"{&quot;v&quot;:&#10;$VALUE$}\""));
}

TEST_F(MQTT_Editor, Step_4_Of_The_Main_Window_Opens_It) {
    TFQuilloneFirmWare main(program, platform);
    program.Set_Project(QStringLiteral("P"));
    bool seen = false;
    // The timer fires inside the editor's modal loop, records whether the window is showing with
    // the loaded topic, and then rejects it so that mouseClick can return.
    QTimer::singleShot(0, &main, [&] {
        seen = main.FMQTT_Set_Topic->isVisible() &&
               main.FMQTT_Set_Topic->Grid(Publish).Cell(1, Pub_Topic) == "plant/t";
        main.FMQTT_Set_Topic->reject();
    });
    QTest::mouseClick(main.Btn_MQTT_Set_Topic, Qt::LeftButton);
    EXPECT_TRUE(seen);
}

} // namespace
} // namespace quillon

namespace quillon {
namespace {

// Row 3 gets a topic while row 2 is empty. OK raises a question, and No keeps the window open with
// row 2 selected. After Yes the window closes, yet the file does not contain the topic below the
// gap.
TEST_F(MQTT_Editor, Topics_Below_An_Empty_Topic_Are_Counted_And_Saved_Only_When_The_User_Agrees) {
    Run([&] {
        Pub().Set_Cell(3, Pub_Topic, QStringLiteral("plant/after/gap")); // row 2 is empty
        messages.answers = {TMsg_Answer::No};
        Ok();
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(messages.last(), T(3465).arg(1).arg(2));
        // The cursor goes to row 2, the empty row that breaks the list.
        EXPECT_EQ(w->ACG_Pub->Current_Row(), 2);
        messages.answers = {TMsg_Answer::Yes};
        Ok();
        EXPECT_FALSE(w->isVisible());
    });
    EXPECT_FALSE(Read_All(File()).contains("plant/after/gap"));
}

} // namespace
} // namespace quillon
