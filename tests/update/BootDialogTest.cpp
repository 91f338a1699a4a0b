/*
 * Drives the update dialog TFBoot through its serial and Ethernet layouts, its IP boxes, its
 * option list and the whole update run, on the scripted platform. The echo client plays the device
 * during the reachability check, the starter plays the updater, and the message double records
 * what the user is told. Each test gets its own program folder with a project, and the fixture's
 * Show, Type and Run_Update act on the dialog as a user would. Watched_Starter plays an updater
 * that reports piece by piece from the dialog's worker thread, and between the pieces it looks at
 * the dialog or acts on it from the window's thread.
 */
#include "Update_Test_Util.h"
#include "lang/core/Text_Table.h"
#include "shell/core/Program.h"
#include "shell/core/Project_Store.h"
#include "shell/core/Shared_Texts.h"
#include "shell/ui/TIPv4_Boxes.h"
#include "support/ScriptedMessages.h"
#include "support/Scripted_Echo_Client.h"
#include "support/TestUtil.h"
#include "update/ui/UBoot.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace quillon;
using namespace quillon::test;
using Answer = Scripted_Echo_Client::Answer;

namespace {

// Scripted_Platform is a base, so its services are built before `dlg` and destroyed after it, even
// when the dialog's destructor still waits for its worker.
class Boot_Dialog_Fixture : public ::testing::Test, protected Scripted_Platform {
protected:
    QTemporaryDir home;
    TProgram program;
    std::unique_ptr<TFBoot> dlg;

    // The program folder is set before the project is created in it, and the default texts are
    // loaded so that captions compare with the English strings below.
    void SetUp() override {
        program.Set_Program_Folder(home.path());
        Lang_Texts().Load_Default_Texts();
        ASSERT_EQ(Create_Project(program, QStringLiteral("Line 3")), 0);
        // The dialog is built only after the project exists, over the same program and platform.
        dlg = std::make_unique<TFBoot>(program, platform);
        // By default the device answers and the updater succeeds, so a test only scripts what it
        // changes.
        echo.after = Answer::Reply;
        starter.result = Finished(0, "update completed: 4 operation(s)\n");
    }
    void Show(int formType) {
        // Form_Type is set before every show, since the tests expect the layout to follow it each
        // time the dialog is shown: 0 gives the serial layout, 1 the Ethernet one.
        dlg->Form_Type = formType;
        dlg->show();
        // Without an active window, focusWidget and the key clicks would not reach the dialog.
        QApplication::setActiveWindow(dlg.get());
        QApplication::processEvents();
    }
    // Types into whichever box has the focus, as a user does.
    void Type(const QString& text) {
        // Each character is sent as a key press to the widget that has the focus at that moment,
        // so a focus move caused by one key decides where the next key goes.
        for (const QChar c : text) QTest::keyClick(dlg->focusWidget(), c.toLatin1());
    }
    // Presses the update button and waits for the check and the updater to end, as the user
    // waits looking at the dialog.
    void Run_Update() {
        // The spy is set up before the click, so an Update_Ended sent during the click is still
        // caught.
        QSignalSpy ended(dlg.get(), &TFBoot::Update_Ended);
        QTest::mouseClick(dlg->Btn_Update, Qt::LeftButton);
        // The check and the updater run on a worker, so the dialog is already running right after
        // the click; wait() serves the event loop for up to 20 s.
        ASSERT_TRUE(dlg->Running());
        ASSERT_TRUE(ended.wait(20000));
        EXPECT_FALSE(dlg->Running());
    }
    // The tests take the absence of this file as proof that no update was prepared.
    QString Parameter_File() const { return program.Dir_Program + QStringLiteral("/Ethernet_Update.xml"); }
    // Focusable visible widgets in tab order, starting at `first`.
    QStringList Tab_Chain(QWidget* first) const {
        QStringList names;
        QWidget* w = first;
        // The loop follows nextInFocusChain until it comes back to `first` or reaches null, and
        // keeps only widgets that are visible, enabled and reachable with Tab.
        do {
            if (w->isVisible() && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled())
                names.append(w->objectName());
            w = w->nextInFocusChain();
        } while (w && w != first);
        return names;
    }
};

} // namespace

TEST_F(Boot_Dialog_Fixture, Ethernet_Layout) {
    // With a 64-byte firmware file in place, the dialog shows the full layout without the
    // firmware-missing panel.
    Write_All(program.Dir_Master + QStringLiteral("/SimKT313.sim"), Make_Firmware(64));
    Show(1);
    // 230 is the serial sum below, 69 + 51 + 72 + 40, with the 49-high address panel in place of
    // the 51.
    EXPECT_EQ(dlg->size(), QSize(449, 230));
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Update Device by Ethernet (UDP)"));
    EXPECT_EQ(dlg->L_SW_Desc->text(), QStringLiteral("Update Device Using the Ethernet Port"));
    EXPECT_EQ(dlg->L_SW_Code->text(), QStringLiteral("SWKT313"));
    EXPECT_TRUE(dlg->P_IP_Address->isVisible());
    EXPECT_TRUE(dlg->P_Options->isVisible());
    EXPECT_FALSE(dlg->P_Serial->isVisible());
    EXPECT_FALSE(dlg->P_Eth_Search->isVisible());
    EXPECT_EQ(dlg->P_IP_Address->size(), QSize(449, 49));
    EXPECT_EQ(dlg->P_Options->size(), QSize(449, 72));
    // At least its designed width, and as wide as its caption needs.
    EXPECT_GE(dlg->Btn_Update->width(), 228);
    EXPECT_GE(dlg->Btn_Update->width(), dlg->Btn_Update->sizeHint().width());
    EXPECT_FALSE(dlg->Btn_OK->isVisible());
    EXPECT_EQ(dlg->E_IP1->width(), 41);
    EXPECT_EQ(dlg->focusWidget(), dlg->E_IP1);
    // Widgets of hidden panels and the hidden Btn_OK are left out of the chain.
    EXPECT_EQ(Tab_Chain(dlg->E_IP1), (QStringList{"E_IP1", "E_IP2", "E_IP3", "E_IP4", "CB_Update_Options",
                                                  "CB_Update_Option_Read_Back", "Btn_Update", "Btn_Cancel"}));
    EXPECT_EQ(dlg->CB_Update_Options->count(), 3);
    EXPECT_EQ(dlg->CB_Update_Options->itemText(0), QStringLiteral("Firmware + Configuration"));
    EXPECT_EQ(dlg->CB_Update_Options->itemText(1), QStringLiteral("Firmware"));
    EXPECT_EQ(dlg->CB_Update_Options->itemText(2), QStringLiteral("Configuration"));
    EXPECT_EQ(dlg->CB_Update_Option_Read_Back->text(), QStringLiteral("Read Back"));
    EXPECT_EQ(dlg->Btn_Update->text(), QStringLiteral("Execute Update Firmware + Configuration"));
    EXPECT_EQ(dlg->Btn_Cancel->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(dlg->L_IP_Address->text(), QStringLiteral("Insert the IP Address of Device"));
    EXPECT_EQ(dlg->E_IP2->toolTip(), QStringLiteral("Insert second byte of IP Address"));
    EXPECT_EQ(dlg->Btn_Update->toolTip(), QStringLiteral("Start the update of Device"));
}

TEST_F(Boot_Dialog_Fixture, Serial_Layout) {
    Write_All(program.Dir_Master + QStringLiteral("/SimKT313.sim"), Make_Firmware(64));
    Show(0);
    EXPECT_EQ(dlg->size(), QSize(449, 69 + 51 + 72 + 40));
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Update Device by Serial"));
    EXPECT_EQ(dlg->L_SW_Desc->text(), QStringLiteral("Update Device Using the Serial Port"));
    EXPECT_TRUE(dlg->P_Serial->isVisible());
    EXPECT_TRUE(dlg->P_Options->isVisible());
    EXPECT_FALSE(dlg->P_IP_Address->isVisible());
    EXPECT_FALSE(dlg->P_Eth_Search->isVisible());
    EXPECT_EQ(dlg->focusWidget(), dlg->CB_COM_Port);
    EXPECT_LT(dlg->P_Serial->y(), dlg->P_Options->y());
    // Serial mode shows its panel but leaves the update button disabled.
    EXPECT_FALSE(dlg->Btn_Update->isEnabled()); // no serial update in this variant
    // Shown again in Ethernet mode, the layout follows.
    dlg->hide();
    Show(1);
    EXPECT_EQ(dlg->size(), QSize(449, 230));
    EXPECT_TRUE(dlg->Btn_Update->isEnabled());
    EXPECT_LT(dlg->P_IP_Address->y(), dlg->P_Options->y());
}

TEST_F(Boot_Dialog_Fixture, A_Typed_Dot_Moves_The_Focus_And_Is_Never_Inserted) {
    Show(1);
    // The boxes are emptied first so the typed digits are not added to a default address.
    for (TByte_Box* e : {dlg->E_IP1, dlg->E_IP2, dlg->E_IP3, dlg->E_IP4}) e->clear();
    dlg->E_IP1->setFocus();
    // Each dot moves the focus to the next box, so the four parts land in the four boxes and the
    // focus ends in E_IP4.
    Type(QStringLiteral("192.168.2.205"));
    EXPECT_EQ(dlg->E_IP1->text(), QStringLiteral("192"));
    EXPECT_EQ(dlg->E_IP2->text(), QStringLiteral("168"));
    EXPECT_EQ(dlg->E_IP3->text(), QStringLiteral("2"));
    EXPECT_EQ(dlg->E_IP4->text(), QStringLiteral("205"));
    EXPECT_EQ(dlg->focusWidget(), dlg->E_IP4);
    // A dot in the last box is neither inserted nor moves the focus on.
    Type(QStringLiteral("."));
    EXPECT_EQ(dlg->E_IP4->text(), QStringLiteral("205"));
}

// One case: the address the program remembers, and the four texts the boxes must show after Show.
struct Remembered_Case {
    const char* remembered;
    QStringList boxes;
};

class Remembered_Address_Test : public Boot_Dialog_Fixture,
                                public ::testing::WithParamInterface<Remembered_Case> {};

TEST_P(Remembered_Address_Test, Fills_The_Boxes_Only_When_Valid) {
    dlg->IP_Boxes->Set_Parts(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                             QStringLiteral("4"));
    program.Device_IP_Address = QString::fromLatin1(GetParam().remembered);
    Show(1);
    EXPECT_EQ((QStringList{dlg->E_IP1->text(), dlg->E_IP2->text(), dlg->E_IP3->text(), dlg->E_IP4->text()}),
              GetParam().boxes);
}

// In order: a valid address, one with spaces around its parts, one with three parts, one with a
// part above 255, and an empty one; the last three keep the preset.
INSTANTIATE_TEST_SUITE_P(Addresses, Remembered_Address_Test,
                         ::testing::Values(Remembered_Case{"10.0.0.5", {"10", "0", "0", "5"}},
                                           Remembered_Case{" 10. 0 .0.1 ", {"10", "0", "0", "1"}},
                                           Remembered_Case{"10.0.0", {"1", "2", "3", "4"}},
                                           Remembered_Case{"300.0.0.1", {"1", "2", "3", "4"}},
                                           Remembered_Case{"", {"1", "2", "3", "4"}}));

TEST_F(Boot_Dialog_Fixture, Missing_Firmware_Is_Told_Before_The_Update_And_Configuration_Preselected) {
    const QString firmware = program.Dir_Master + QStringLiteral("/SimKT313.sim");
    ASSERT_FALSE(QFileInfo::exists(firmware));
    // The remembered option 0 needs the firmware, so the dialog has to fall back to option 2,
    // Configuration.
    program.Update_Option = 0; // the default of a new installation
    Show(1);
    ASSERT_TRUE(dlg->P_Firmware_Missing->isVisible());
    EXPECT_EQ(dlg->L_Firmware_Missing->text(),
              T(TFBoot::Txt_Firmware_Missing).arg(QDir::toNativeSeparators(firmware)));
    EXPECT_EQ(dlg->CB_Update_Options->currentIndex(), 2);
    EXPECT_EQ(dlg->Btn_Update->text(), QStringLiteral("Execute Update Configuration"));
    // The absence of the file is told in the panel and no message box is shown.
    EXPECT_TRUE(messages.shown.isEmpty());
    // The caption follows the user's choice.
    dlg->CB_Update_Options->setCurrentIndex(1);
    EXPECT_EQ(dlg->Btn_Update->text(), QStringLiteral("Execute Update Firmware"));
    // With the file in place the remembered option stands and nothing is said.
    dlg->hide();
    // The file is written between two shows, and the second show makes the remembered option 0
    // stand again.
    Write_All(firmware, Make_Firmware(64));
    Show(1);
    EXPECT_FALSE(dlg->P_Firmware_Missing->isVisible());
    EXPECT_EQ(dlg->CB_Update_Options->currentIndex(), 0);
    EXPECT_EQ(dlg->Btn_Update->text(), QStringLiteral("Execute Update Firmware + Configuration"));
    EXPECT_EQ(dlg->size(), QSize(449, 230));
}

TEST_F(Boot_Dialog_Fixture, The_Firmware_Options_Cannot_Be_Chosen_While_The_Firmware_File_Is_Missing) {
    const QString firmware = program.Dir_Master + QStringLiteral("/SimKT313.sim");
    program.Update_Option = 0;
    Show(1);
    // An option counts as selectable when its model item has the ItemIsEnabled flag.
    const auto enabled = [&](int option) {
        const QAbstractItemModel* m = dlg->CB_Update_Options->model();
        return bool(m->flags(m->index(option, 0)) & Qt::ItemIsEnabled);
    };
    EXPECT_FALSE(enabled(0));
    EXPECT_FALSE(enabled(1));
    EXPECT_TRUE(enabled(2));
    // Their hint says why.
    const QAbstractItemModel* m = dlg->CB_Update_Options->model();
    EXPECT_EQ(m->data(m->index(0, 0), Qt::ToolTipRole).toString(), dlg->L_Firmware_Missing->text());
    // The keyboard does not reach them either.
    dlg->CB_Update_Options->setFocus();
    // Keys that would move to earlier items cannot land on the two disabled options, so index 2
    // stays.
    for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Home, Qt::Key_PageUp})
        QTest::keyClick(dlg->CB_Update_Options, key);
    EXPECT_EQ(dlg->CB_Update_Options->currentIndex(), 2);
    // With the file in place they are there again.
    dlg->hide();
    Write_All(firmware, Make_Firmware(64));
    Show(1);
    for (int option = 0; option < 3; ++option) EXPECT_TRUE(enabled(option)) << option;
    EXPECT_EQ(dlg->CB_Update_Options->currentIndex(), 0);
    // Once the options are enabled again, Down moves from 0 to 1 as usual.
    QTest::keyClick(dlg->CB_Update_Options, Qt::Key_Down);
    EXPECT_EQ(dlg->CB_Update_Options->currentIndex(), 1);
}

TEST_F(Boot_Dialog_Fixture, Option_And_Read_Back_Are_Remembered_Between_Shows) {
    // The remembered option and Read Back flag are set before the show; the dialog has to take
    // them up on showing.
    program.Update_Option = 2;
    program.Update_Read_Back = false;
    Show(1);
    EXPECT_EQ(dlg->CB_Update_Options->currentIndex(), 2);
    EXPECT_FALSE(dlg->CB_Update_Option_Read_Back->isChecked());
    dlg->Set_Lang(); // the option list is rebuilt and starts at its first item
    EXPECT_EQ(dlg->CB_Update_Options->currentIndex(), 0);
}

TEST_F(Boot_Dialog_Fixture, Silent_Device_Warns_And_Writes_Nothing) {
    // Every request stays silent, so the check ends without an answer.
    echo.after = Answer::Silent;
    Show(1);
    dlg->IP_Boxes->Set_Text(QStringLiteral("127.0.0.1"));
    Run_Update();
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].icon, TMsg_Icon::Warning);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Device Not Found!"));
    // ping_res is 2 here, 0 when the address is rejected, and 1 when the device answers.
    EXPECT_EQ(dlg->ping_res, 2);
    EXPECT_FALSE(QFileInfo::exists(Parameter_File()));
    // The address typed in the boxes is not stored, because the device did not answer.
    EXPECT_EQ(program.Device_IP_Address, QStringLiteral("192.168.2.205"));
    EXPECT_TRUE(starter.calls.isEmpty());
    EXPECT_TRUE(dlg->isVisible());
}

TEST_F(Boot_Dialog_Fixture, Empty_Box_Is_An_Error_1037) {
    Show(1);
    // An empty part is rejected before any request goes out, and no parameter file is written.
    dlg->E_IP3->clear();
    Run_Update();
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].icon, TMsg_Icon::Error);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Error!!! Check the Ip Address"));
    EXPECT_EQ(dlg->ping_res, 0);
    EXPECT_FALSE(QFileInfo::exists(Parameter_File()));
}

TEST_F(Boot_Dialog_Fixture, Answering_Device_Runs_The_Updater_And_Tells_The_Outcome) {
    Show(1);
    dlg->IP_Boxes->Set_Text(QStringLiteral("127.0.0.1"));
    // Option 1 and Read Back off are chosen so the test can see both stored in the program after
    // the run.
    dlg->CB_Update_Options->setCurrentIndex(1);
    dlg->CB_Update_Option_Read_Back->setChecked(false);
    Run_Update();
    EXPECT_EQ(dlg->ping_res, 1);
    ASSERT_EQ(starter.calls.size(), 1);
    EXPECT_EQ(starter.calls[0].workDir, program.Dir_Program);
    EXPECT_EQ(program.Device_IP_Address, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(program.Update_Option, 1);
    EXPECT_FALSE(program.Update_Read_Back);
    const QByteArray file = Read_All(Parameter_File());
    EXPECT_TRUE(file.contains("<IP_Address_Dev>127.0.0.1</IP_Address_Dev>"));
    // Option 1 gives a single Operation entry in the parameter file.
    EXPECT_EQ(file.count("<Operation>"), 1);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].icon, TMsg_Icon::Information);
    // Success is told with an information box, and the dialog stays open for another run.
    EXPECT_EQ(messages.shown[0].text, T(3541));
    EXPECT_TRUE(dlg->isVisible()); // the dialog stays open

    messages.clear();
    // The second run fails with exit code 1, and the error box ends with the updater's last line
    // without its newline.
    starter.result = Finished(1, "update failed: the device refused the area\n");
    Run_Update();
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].icon, TMsg_Icon::Error);
    EXPECT_EQ(messages.shown[0].text, T(3542) + QStringLiteral("update failed: the device refused the area"));
}

namespace {

// Plays an updater that reports as the real one does, piece by piece, and looks at the
// dialog between the pieces; Escape or Cancel while it runs ends it. It runs on the dialog's
// worker thread: the look at the dialog happens on the window's thread, after the pieces
// before it have reached the dialog, while the updater waits.
class Watched_Starter : public Scripted_Starter {
public:
    // Output of the updater, given to the monitor one entry at a time.
    QList<QByteArray> pieces;
    std::function<void(int piece)> between; // after each piece has been passed on
    std::function<void()> atStart;          // before the first piece
    TStart_Result Start_Monitored(const QString& NomeSW, const QStringList& Parameter, int tipo,
                                  const QString& workDir, TStart_Monitor& monitor) override {
        // Every start is recorded the same way Scripted_Starter::Start records it.
        calls.append({NomeSW, Parameter, tipo, workDir});
        TStart_Result r = result;
        // The output is built from the pieces, so whatever the scripted result held is dropped.
        r.output.clear();
        // BlockingQueuedConnection runs the callback on qApp's thread and holds the worker until
        // it returns, so this deadlocks if Start_Monitored is called on the window's thread.
        if (atStart) QMetaObject::invokeMethod(qApp, atStart, Qt::BlockingQueuedConnection);
        for (int i = 0; i < pieces.size(); ++i) {
            Q_EMIT monitor.Output(pieces[i]);
            r.output += pieces[i];
            if (between)
                QMetaObject::invokeMethod(
                    qApp, [this, i] { between(i); }, Qt::BlockingQueuedConnection);
            // Cancellation is checked after `between`, so a Cancel or Escape pressed there ends
            // the run before the next piece is sent. The end has a last line naming what the
            // device holds, exit code 3 and the cancelled flag.
            if (monitor.Cancelled()) {
                const QByteArray last =
                    "update cancelled after 1 of 4 operation(s): the device holds the new "
                    "SimKT313.sim; the areas of bank1.bin, bank2.bin, bank3.bin are as before\n";
                Q_EMIT monitor.Output(last);
                r.output += last;
                r.cancelled = true;
                r.exitCode = 3;
                return r;
            }
        }
        return r;
    }
};

} // namespace

TEST_F(Boot_Dialog_Fixture, The_Updaters_Progress_And_Log_Are_Shown_During_And_Kept_After) {
    Watched_Starter watched;
    watched.result = Finished(0);
    // "progress 40%" is split across two pieces, so the dialog has to join partial lines before
    // reading them.
    watched.pieces = {"operation 1/3: bank1.bin (2048 bytes) to 0x07000 on 127.0.0.1\nprogress 0%\nprog",
                      "ress 40%\n  written\n",
                      "operation 3/3: bank3.bin (300 bytes) to 0xC0000 on 127.0.0.1\n",
                      "progress 100%\nupdate completed: 3 operation(s)\n"};
    QStringList steps;
    QList<int> percents;
    // After piece 0 only "progress 0%" is complete, giving 0; piece 1 completes 40; piece 2
    // carries no progress, so 40 stays; piece 3 gives 100.
    watched.between = [&](int) {
        EXPECT_TRUE(dlg->P_Progress->isVisible());
        EXPECT_FALSE(dlg->Btn_Update->isEnabled());
        EXPECT_FALSE(dlg->E_IP1->isEnabled()); // what the update was started with stays
        EXPECT_FALSE(dlg->CB_Update_Options->isEnabled());
        EXPECT_TRUE(dlg->Btn_Cancel->isEnabled());
        steps.append(dlg->L_Progress->text());
        percents.append(dlg->PB_Update->value());
    };
    QString beforeFirstStep;
    watched.atStart = [&] { beforeFirstStep = dlg->L_Progress->text(); };
    // The dialog reads the starter through the platform, so swapping the pointer before the run is
    // enough.
    platform.starter = &watched;
    // Option 2 needs no firmware file, and none is written here.
    program.Update_Option = 2;
    Show(1);
    EXPECT_FALSE(dlg->P_Progress->isVisible());
    dlg->IP_Boxes->Set_Text(QStringLiteral("127.0.0.1"));
    Run_Update();
    ASSERT_EQ(watched.calls.size(), 1);
    EXPECT_NE(watched.calls[0].tipo, 0); // the dialog shows the progress, the updater stays hidden
    EXPECT_EQ(percents, (QList<int>{0, 40, 40, 100}));
    EXPECT_EQ(beforeFirstStep, T(Txt_Wait_Updater)); // the check has passed, the updater works
    EXPECT_TRUE(steps[0].startsWith(QStringLiteral("operation 1/3: bank1.bin")));
    EXPECT_TRUE(steps[2].startsWith(QStringLiteral("operation 3/3: bank3.bin")));
    // After the end: the log stays, the outcome is told.
    EXPECT_TRUE(dlg->P_Progress->isVisible());
    // Progress lines are kept out of the log, and the final newline is not kept.
    EXPECT_EQ(dlg->M_Log->toPlainText(),
              QStringLiteral("operation 1/3: bank1.bin (2048 bytes) to 0x07000 on 127.0.0.1\n  written\n"
                             "operation 3/3: bank3.bin (300 bytes) to 0xC0000 on 127.0.0.1\n"
                             "update completed: 3 operation(s)"));
    EXPECT_EQ(dlg->PB_Update->value(), 100);
    EXPECT_EQ(dlg->L_Progress->text(), T(3541));
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.last(), T(3541));
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_TRUE(dlg->Btn_Update->isEnabled());
    platform.starter = &starter; // `watched` ends with the test
}

TEST_F(Boot_Dialog_Fixture, Escape_During_The_Update_Ends_The_Updater_And_Tells_What_The_Device_Holds) {
    Watched_Starter watched;
    watched.result = Finished(0);
    watched.pieces = {"operation 1/4: SimKT313.sim (64 bytes) to 0x8000 on 127.0.0.1\n", "  written\n",
                      "operation 2/4: bank1.bin (2048 bytes) to 0x07000 on 127.0.0.1\n"};
    watched.between = [&](int piece) {
        // Escape is pressed after the second piece, while the updater is still working on
        // operation 1 of 4.
        if (piece == 1) QTest::keyClick(dlg.get(), Qt::Key_Escape);
    };
    platform.starter = &watched;
    Write_All(program.Dir_Master + QStringLiteral("/SimKT313.sim"), Make_Firmware(64));
    Show(1);
    dlg->IP_Boxes->Set_Text(QStringLiteral("127.0.0.1"));
    Run_Update();
    EXPECT_TRUE(dlg->isVisible()); // Escape cancelled the update, not the dialog
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].icon, TMsg_Icon::Warning);
    // The warning embeds the updater's last line without its newline.
    const QString says =
        T(Txt_Update_Cancelled)
            .arg(QStringLiteral("update cancelled after 1 of 4 operation(s): the device holds "
                                "the new SimKT313.sim; the areas of bank1.bin, bank2.bin, "
                                "bank3.bin are as before"));
    EXPECT_EQ(messages.last(), says);
    EXPECT_TRUE(dlg->M_Log->toPlainText().endsWith(QStringLiteral("are as before")));
    EXPECT_FALSE(dlg->M_Log->toPlainText().contains(QStringLiteral("operation 2/4"))); // stopped before it
    // Now Escape closes the dialog as usual.
    QTest::keyClick(dlg.get(), Qt::Key_Escape);
    EXPECT_FALSE(dlg->isVisible());
    platform.starter = &starter; // `watched` ends with the test
}

TEST_F(Boot_Dialog_Fixture, Cancel_Says_At_Once_That_The_Update_Stops_After_The_Current_Operation) {
    Watched_Starter watched;
    watched.result = Finished(0);
    watched.pieces = {"operation 1/4: SimKT313.sim (64 bytes) to 0x8000 on 127.0.0.1\n", "progress 48%\n",
                      "operation 2/4: bank1.bin (2048 bytes) to 0x07000 on 127.0.0.1\n"};
    QString said;
    bool cancelEnabled = true;
    int asked = 0;
    watched.between = [&](int piece) {
        if (piece != 1) return;
        // Cancel and the Escape after it both act before the updater sees the cancel, so the label
        // must already have changed by then.
        QTest::mouseClick(dlg->Btn_Cancel, Qt::LeftButton);
        // Before the updater has ended its operation: the label says so, Cancel is done.
        said = dlg->L_Progress->text();
        cancelEnabled = dlg->Btn_Cancel->isEnabled();
        QTest::keyClick(dlg.get(), Qt::Key_Escape); // a second press is no second request
        // No message box may come up during the run; counting at this point shows that the second
        // press asked nothing.
        asked = int(messages.shown.size());
    };
    platform.starter = &watched;
    Write_All(program.Dir_Master + QStringLiteral("/SimKT313.sim"), Make_Firmware(64));
    Show(1);
    dlg->IP_Boxes->Set_Text(QStringLiteral("127.0.0.1"));
    Run_Update();
    EXPECT_EQ(said, T(TFBoot::Txt_Update_Stopping));
    EXPECT_FALSE(cancelEnabled);
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(dlg->isVisible());
    // The stopping notice also goes into the log, and after the end the label shows the outcome
    // instead.
    EXPECT_TRUE(dlg->M_Log->toPlainText().contains(T(TFBoot::Txt_Update_Stopping)));
    // The end is told as before, and Cancel closes the dialog again.
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].icon, TMsg_Icon::Warning);
    EXPECT_NE(dlg->L_Progress->text(), T(TFBoot::Txt_Update_Stopping));
    EXPECT_TRUE(dlg->Btn_Cancel->isEnabled());
    QTest::mouseClick(dlg->Btn_Cancel, Qt::LeftButton);
    EXPECT_FALSE(dlg->isVisible());
    platform.starter = &starter; // `watched` ends with the test
}

TEST_F(Boot_Dialog_Fixture, A_Failure_Too_Long_For_One_Line_Is_Shown_Whole) {
    // The line is far wider than the dialog, so only wrapping can show it whole.
    starter.result = Finished(1, "update failed: the device refused the area of bank2.bin at 0xA0000 because "
                                 "its flash reported a write protection on the sector that holds it\n");
    Show(1);
    dlg->IP_Boxes->Set_Text(QStringLiteral("127.0.0.1"));
    // Option 2 runs without a firmware file, so the run reaches the updater and its failure.
    dlg->CB_Update_Options->setCurrentIndex(2);
    Run_Update();
    ASSERT_TRUE(dlg->P_Progress->isVisible());
    QLabel* line = dlg->L_Progress;
    EXPECT_TRUE(line->wordWrap());
    // The label is as high as its text needs at its width, and the bar sits below it.
    EXPECT_GE(line->height(), line->heightForWidth(line->width()));
    EXPECT_GT(line->height(), line->fontMetrics().height() + 2); // more than one line
    EXPECT_GE(dlg->PB_Update->y(), line->geometry().bottom());
}

TEST_F(Boot_Dialog_Fixture, The_Update_Button_Shows_Its_Longest_Caption_Whole) {
    Write_All(program.Dir_Master + QStringLiteral("/SimKT313.sim"), Make_Firmware(64));
    program.Update_Option = 0;
    Show(1);
    ASSERT_EQ(dlg->Btn_Update->text(), QStringLiteral("Execute Update Firmware + Configuration"));
    const int needed = dlg->Btn_Update->sizeHint().width();
    EXPECT_GE(dlg->Btn_Update->width(), needed);
    // The button's rectangle, mapped into dialog coordinates, must lie wholly inside the dialog.
    const QRect inWindow(dlg->Btn_Update->mapTo(dlg.get(), QPoint(0, 0)), dlg->Btn_Update->size());
    EXPECT_TRUE(dlg->rect().contains(inWindow));
}

TEST_F(Boot_Dialog_Fixture, The_Check_Says_What_It_Does_And_Cancel_Stops_It) {
    echo.after = Answer::Silent;
    // With realTime each silent poll also sleeps, which gives the 50 ms timer below a chance to
    // fire while the check runs.
    echo.realTime = true; // a silent device: the check would take its 5 s
    Show(1);
    dlg->IP_Boxes->Set_Text(QStringLiteral("127.0.0.7"));
    QString during;
    bool progressShown = false;
    // The timer fires on the window's thread while Run_Update waits, which proves the event loop
    // is served during the check.
    QTimer::singleShot(50, dlg.get(), [&] {
        // The window is served while the check runs: it repaints, and Cancel is heard.
        during = dlg->L_Progress->text();
        progressShown = dlg->P_Progress->isVisible();
        QTest::mouseClick(dlg->Btn_Cancel, Qt::LeftButton);
    });
    Run_Update();
    EXPECT_EQ(during, T(Txt_Checking).arg(QStringLiteral("127.0.0.7")));
    EXPECT_TRUE(progressShown);
    // Fewer than three requests show the check stopped early instead of running through all its
    // tries.
    EXPECT_LT(echo.sent.size(), 3); // stopped at once, not after the whole 5 s of tries
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(Parameter_File()));
    EXPECT_TRUE(starter.calls.isEmpty());
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_FALSE(dlg->P_Progress->isVisible());
    EXPECT_TRUE(dlg->Btn_Update->isEnabled());
    EXPECT_EQ(program.Device_IP_Address, QStringLiteral("192.168.2.205"));
}

TEST_F(Boot_Dialog_Fixture, A_Dialog_Closed_While_The_Check_Runs_Stops_It_And_Waits_For_Its_End) {
    echo.after = Answer::Silent;
    echo.realTime = true;
    Show(1);
    dlg->IP_Boxes->Set_Text(QStringLiteral("127.0.0.8"));
    QTest::mouseClick(dlg->Btn_Update, Qt::LeftButton);
    ASSERT_TRUE(dlg->Running());
    // The destructor has to stop the worker and wait for it; the echo client outlives the dialog
    // because it belongs to the fixture's base.
    dlg.reset(); // the worker is stopped and joined; nothing is left touching the dialog
    // Fewer than three requests show the worker was stopped instead of running its tries out, and
    // nothing was told, written or stored afterwards.
    EXPECT_LT(echo.sent.size(), 3);
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(Parameter_File()));
    EXPECT_EQ(program.Device_IP_Address, QStringLiteral("192.168.2.205"));
}
