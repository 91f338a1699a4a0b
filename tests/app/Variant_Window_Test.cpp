// The main window of every variant: its steps in their rows, the others hidden, and a step
// whose editor this program has not got yet refused with a message.
#include "app/UQuilloneFirmWare.h"
#include "shell/core/Program.h"
#include "shell/ui/TTable_Window.h"
#include "support/ScriptedMessages.h"
#include "support/TestUtil.h"
#include "variants/core/Variant.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace quillon;
using namespace quillon::test;

namespace {

// The main window of variant `code` on a program folder, with project "Plant" open when
// `project` is true.
struct Variant_Session : Scripted_Platform {
    // Declared first, so it is destroyed last, after the program and the window that use its
    // folder.
    QTemporaryDir home;
    TProgram program;
    // Held through a pointer so the destructor can drop the window before it switches the variant
    // back.
    std::unique_ptr<TFQuilloneFirmWare> window;

    // The constructors cannot use ASSERT_* because Google Test allows fatal assertions only in
    // void-returning functions, and constructors do not count. The project files are written
    // before Set_Program_Folder, and RefusesTheStepsItHasNoEditorFor relies on the project then
    // being open.
    Variant_Session(const QString& code, bool project) {
        EXPECT_TRUE(Select_Variant(code));
        if (project) {
            // Creates the bin folder that RefusesTheStepsItHasNoEditorFor later checks for a
            // written bank1.bin.
            QDir().mkpath(home.filePath(QStringLiteral("PROJECTS/Plant/bin")));
            Write_All(home.filePath(QStringLiteral("Quillon.xml")),
                      "<Conf_Settings><lastproj><projectname>Plant</projectname></lastproj></Conf_Settings>");
        }
        program.Set_Program_Folder(home.path());
        window = std::make_unique<TFQuilloneFirmWare>(program, platform);
        window->show();
    }
    // Destroys the window first, then reselects the build's own variant so that later tests start
    // from it. A failure there is not reported.
    ~Variant_Session() {
        window.reset();
        Select_Variant(Build_Variant().Code());
    }
};

class Variant_Window : public ::testing::TestWithParam<int> {
protected:
    // Indexes All_Variants with the test parameter, which runs 0 to 15 in the instantiation below.
    const TVariant& Variant() const { return All_Variants()[static_cast<std::size_t>(GetParam())]; }
};

} // namespace

TEST_P(Variant_Window, ShowsItsStepsInTheirRows) {
    const TVariant& v = Variant();
    Variant_Session s(v.Code(), false);
    TFQuilloneFirmWare& w = *s.window;
    EXPECT_EQ(w.windowTitle(), v.Window_Title());
    EXPECT_EQ(w.L_SW_Code->text(), v.SW_Code());
    EXPECT_EQ(w.L_SW_Desc->text(), v.SW_Desc());
    // Row 0 holds New and Open, and each step takes one more row. With four steps, rows is 5:
    // labels 0 to 4 show and the buttons sit at y 156, 200, 244 and 288.
    const int rows = 1 + static_cast<int>(v.steps.size());
    // The window always has eight step labels, and those past the variant's rows must be hidden.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(w.L_Step[i]->isVisible(), i < rows) << i;
    QStringList shown;
    for (int i = 0; i < static_cast<int>(v.steps.size()); ++i) {
        const TVariant_Step& step = v.steps[static_cast<std::size_t>(i)];
        // Buttons are looked up by object name, the step's button field.
        QPushButton* b = w.Step_Button(QString::fromLatin1(step.button));
        ASSERT_NE(b, nullptr) << step.button;
        EXPECT_TRUE(b->isVisible()) << step.button;
        // Rows 44 pixels apart, each button 16 pixels above its label.
        EXPECT_EQ(b->geometry(), QRect(80, 112 + 44 * (i + 1), 170, 36)) << step.button;
        // Label i+1 belongs to step i, so label 0 stays beside New and Open.
        EXPECT_EQ(w.L_Step[i + 1]->y(), b->y() + 16);
        EXPECT_EQ(b->text(), Step_Caption(step));
        shown << b->objectName();
    }
    // A step button shows exactly when the variant lists it, so no button of another variant's
    // step leaks in.
    for (QPushButton* b : w.Step_Buttons)
        EXPECT_EQ(b->isVisible(), shown.contains(b->objectName())) << b->objectName().toStdString();
    for (QPushButton* b : w.Other_Variant_Buttons) EXPECT_FALSE(shown.contains(b->objectName()));
    // Btn_CreateBin lands on the last step's row: 112 + 44 * (rows - 1) equals 112 + 44 * steps.
    // For four steps that is 288.
    EXPECT_EQ(w.Btn_CreateBin->y(), 112 + 44 * (rows - 1));
    // The height follows Btn_CreateBin. For four steps it is 288 + 152 = 440, with the rule at 339
    // and the label at 304, as TheMqttVariantKeepsItsLayout checks.
    EXPECT_EQ(w.size(), QSize(694, w.Btn_CreateBin->y() + 152));
    EXPECT_EQ(w.Shape1->geometry(), QRect(10, w.Btn_CreateBin->y() + 51, 674, 1));
    EXPECT_EQ(w.L_Talvora->pos(), QPoint(565, w.Btn_CreateBin->y() + 16));

    // No project: every step this version has answers as before.
    for (const TVariant_Step& step : v.steps) {
        if (!step.available) continue; // disabled, see below
        // Cleared so the count below covers only this click.
        s.messages.clear();
        QTest::mouseClick(w.Step_Button(QString::fromLatin1(step.button)), Qt::LeftButton);
        // Exactly one message per click; a second one would mean the step did more than refuse.
        ASSERT_EQ(s.messages.shown.size(), 1) << step.button;
        EXPECT_EQ(s.messages.last(), QStringLiteral("Error! Project not Valid"));
    }
}

TEST_P(Variant_Window, RefusesTheStepsItHasNoEditorFor) {
    const TVariant& v = Variant();
    Variant_Session s(v.Code(), true);
    // The rest of this test is meaningless if the session did not open "Plant", so it stops here.
    ASSERT_TRUE(s.program.Project_Open());
    for (const TVariant_Step& step : v.steps) {
        QPushButton* button = s.window->Step_Button(QString::fromLatin1(step.button));
        // A step this version has is enabled with its own hint.
        if (step.available) {
            EXPECT_TRUE(button->isEnabled()) << step.button;
            EXPECT_EQ(button->toolTip(), Step_Hint(step)) << step.button;
            continue;
        }
        // One it has not is shown disabled before any click, its hint saying why.
        EXPECT_FALSE(button->isEnabled()) << step.button;
        // The hint names the step's caption and the variant code.
        EXPECT_EQ(button->toolTip(), QStringLiteral("\"%1\" is not available yet for %2 in this version of "
                                                    "the configurator.")
                                         .arg(Step_Caption(step), v.Code()));
        s.messages.clear();
        QTest::mouseClick(button, Qt::LeftButton);
        // A click on a disabled button shows no message and leaves no modal dialog open.
        EXPECT_TRUE(s.messages.shown.isEmpty()) << step.button;
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    // None of the clicks wrote the bank file into the bin folder the session created.
    EXPECT_FALSE(QFileInfo::exists(s.home.filePath(QStringLiteral("PROJECTS/Plant/bin/bank1.bin"))));
}

// Range(0, 16) yields parameters 0 to 15, and each instance is named by its variant's code instead
// of its index.
INSTANTIATE_TEST_SUITE_P(All, Variant_Window, ::testing::Range(0, 16),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return All_Variants()[static_cast<std::size_t>(info.param)].Code().toStdString();
                         });

// The zero-delay timer is queued before the click. It fires inside the modal dialog's event loop,
// records which dialog is active and rejects it so the click returns. If the ASSERT fails, it
// leaves only the lambda, and the empty name then fails the check below.
TEST(Variant_Window_Steps, TheSharedOpcUaEditorOpensForAnotherVariant) {
    Variant_Session s(QStringLiteral("KT307"), true);
    QString opened;
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        opened = modal->objectName();
        qobject_cast<QDialog*>(modal)->reject();
    });
    QTest::mouseClick(s.window->Btn_OPC_UA_Client_Access, Qt::LeftButton);
    EXPECT_EQ(opened, QStringLiteral("FOPC_UA_Client_Access"));
    EXPECT_TRUE(s.messages.shown.isEmpty());
    // KT307 has no MQTT step, and its PDO button carries its own caption.
    EXPECT_FALSE(s.window->Btn_MQTT_Set_Topic->isVisible());
    EXPECT_EQ(s.window->Step_Button(QStringLiteral("Btn_PDO_CANopen"))->text(),
              QStringLiteral("Set PDO Access"));
}

TEST(Variant_Window_Steps, TheMqttVariantKeepsItsLayout) {
    // Every element of the window's layout table of the MQTT variant.
    Variant_Session s(QStringLiteral("KT313"), false);
    TFQuilloneFirmWare& w = *s.window;
    // All values are fixed numbers. With four steps they agree with the formulas of
    // ShowsItsStepsInTheirRows, e.g. labels at 112 + 16 + 44 * i.
    EXPECT_EQ(w.size(), QSize(694, 440));
    EXPECT_EQ(w.L_SW_Code->pos(), QPoint(16, 8));
    EXPECT_EQ(w.L_SW_Desc->pos(), QPoint(16, 42));
    EXPECT_EQ(w.L_Begin->pos(), QPoint(16, 84));
    EXPECT_EQ(w.L_Name_Conf->pos(), QPoint(87, 75));
    EXPECT_EQ(w.L_Name_Conf_L2->pos(), QPoint(87, 88));
    EXPECT_EQ(w.Btn_Info->geometry(), QRect(516, 8, 50, 50));
    EXPECT_EQ(w.Btn_Opz->geometry(), QRect(574, 8, 50, 50));
    // Labels sit 44 apart from 128, 16 below each row's button top at 112 + 44 * i.
    const int labels[8] = {128, 172, 216, 260, 304, 348, 392, 436};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(w.L_Step[i]->pos(), QPoint(16, labels[i])) << i;
        // Five rows show: New/Open and four steps.
        EXPECT_EQ(w.L_Step[i]->isVisible(), i < 5) << i;
    }
    EXPECT_EQ(w.Btn_New->geometry(), QRect(80, 112, 170, 36));
    EXPECT_EQ(w.Btn_Open->geometry(), QRect(258, 112, 170, 36));
    EXPECT_EQ(w.Btn_Prm_Gen->geometry(), QRect(80, 156, 170, 36));
    EXPECT_EQ(w.Btn_OPC_UA_Client_Access->geometry(), QRect(80, 200, 170, 36));
    EXPECT_EQ(w.Btn_MQTT_Set_Topic->geometry(), QRect(80, 244, 170, 36));
    EXPECT_EQ(w.Btn_CreateBin->geometry(), QRect(80, 288, 170, 36));
    EXPECT_EQ(w.L_Talvora->pos(), QPoint(565, 304));
    EXPECT_EQ(w.Shape1->geometry(), QRect(10, 339, 674, 1));
    EXPECT_EQ(w.LL_Update->pos(), QPoint(208, 19));
    // KT313 has 14 buttons of other variants' steps, all of them hidden.
    EXPECT_EQ(w.Other_Variant_Buttons.size(), 14);
    for (QPushButton* b : w.Other_Variant_Buttons) EXPECT_FALSE(b->isVisible());
}

TEST(Variant_Window_Steps, TheCanVariantOpensItsFrameEditorsOnTheProjectsFiles) {
    Variant_Session s(QStringLiteral("KT306"), true);
    // Only the transmit file is written, so the receive editor opens on an empty grid.
    Write_All(s.home.filePath(QStringLiteral("PROJECTS/Plant/CAN_Send_Frames.xml")),
              "<Transmit_Frames><row COBID='7' Dim='1'/></Transmit_Frames>");
    for (const auto& [button, window] :
         {std::pair{"Btn_CAN_Rec_Frame", "FReceiveCAN"}, std::pair{"Btn_CAN_Send_Frame", "FTransmitCAN"}}) {
        // These are fresh for each button. The lambda captures them by reference, which is sound
        // only because the timer fires during the click below.
        QString opened, code, firstCobId;
        QTimer::singleShot(0, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr);
            opened = modal->objectName();
            code = modal->findChild<QLabel*>(QStringLiteral("L_SW_Code"))->text();
            auto* editor = qobject_cast<TTable_Window*>(modal);
            ASSERT_NE(editor, nullptr);
            // Reads row 1, column 2 of the editor's first grid. For the transmit editor it holds
            // the COBID 7 from the file.
            firstCobId = editor->Grid(0).Cell(1, 2);
            editor->reject();
        });
        QTest::mouseClick(s.window->Step_Button(QString::fromLatin1(button)), Qt::LeftButton);
        EXPECT_EQ(opened, QString::fromLatin1(window));
        EXPECT_EQ(code, QStringLiteral("SWKT306"));
        // The receive editor has no file, so its cell is empty; the transmit one shows "7".
        EXPECT_EQ(firstCobId, QString::fromLatin1(opened == "FTransmitCAN" ? "7" : ""));
    }
    // Any message shown is printed when the check fails.
    EXPECT_TRUE(s.messages.shown.isEmpty()) << s.messages.last().toStdString();
}

// Each case gives the file to write, the two editor names and the transmit grid column holding the
// PGN, which is 3 for J1939 and 2 for NMEA. The NMEA send file uses the Receive_NMEA_2000 root
// here, as in the command-line tests.
TEST(Variant_Window_Steps, TheJ1939AndNMEAVariantsOpenTheirFrameEditorsOnTheProjectsFiles) {
    struct {
        const char* code;
        const char* file;
        QByteArray content;
        const char* receive;
        const char* transmit;
        int pgnColumn; // of the transmit grid
    } const cases[] = {
        {"KT311", "J1939_Send_Frames.xml", "<Transmit_J1939><row Priority='3' PGN='7'/></Transmit_J1939>",
         "FReceiveJ1939", "FTransmitJ1939", 3},
        {"KT314", "NMEA_Send_Frames.xml",
         "<Receive_NMEA_2000><row Priority='3' PGN='7'/></Receive_NMEA_2000>", "FReceiveNMEA",
         "FTransmitNMEA", 2},
    };
    for (const auto& c : cases) {
        // Failures are labelled with the variant code, since both cases share the same assertions.
        SCOPED_TRACE(c.code);
        // A session per case, so the variant is restored between them.
        Variant_Session s(QString::fromLatin1(c.code), true);
        Write_All(s.home.filePath(QStringLiteral("PROJECTS/Plant/") + QLatin1String(c.file)), c.content);
        for (const auto& [button, window] :
             {std::pair{"Btn_CAN_Rec_Frame", c.receive}, std::pair{"Btn_CAN_Send_Frame", c.transmit}}) {
            QString opened, code, pgn;
            QTimer::singleShot(0, [&] {
                QWidget* modal = QApplication::activeModalWidget();
                ASSERT_NE(modal, nullptr);
                opened = modal->objectName();
                code = modal->findChild<QLabel*>(QStringLiteral("L_SW_Code"))->text();
                auto* editor = qobject_cast<TTable_Window*>(modal);
                ASSERT_NE(editor, nullptr);
                pgn = editor->Grid(0).Cell(1, c.pgnColumn);
                editor->reject();
            });
            QTest::mouseClick(s.window->Step_Button(QString::fromLatin1(button)), Qt::LeftButton);
            EXPECT_EQ(opened, QString::fromLatin1(window));
            // The editor's code label is "SW" plus the variant code, e.g. "SWKT311".
            EXPECT_EQ(code, QStringLiteral("SW") + QLatin1String(c.code));
            EXPECT_EQ(pgn, QString::fromLatin1(opened == QLatin1String(c.transmit) ? "7" : ""));
        }
        EXPECT_TRUE(s.messages.shown.isEmpty()) << s.messages.last().toStdString();
    }
}
