// Windows that grow while they are shown, on a common laptop screen (1366 x 768) at the scale
// of 1.5 (910 x 512 for the windows): they stay on the screen, their fields can be reached and
// their buttons can be pressed.
#include "app/UQuilloneFirmWare.h"
#include "lang/core/Text_Table.h"
#include "opcua/ui/UOPC_UA_Add_Server.h"
#include "shell/core/Program.h"
#include "shell/core/Project_Store.h"
#include "shell/ui/TIPv4_Boxes.h"
#include "support/ScriptedMessages.h"
#include "update/ui/UBoot.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace quillon;
using namespace quillon::test;

namespace {

// The virtual screen is set before the program's application object exists.
const bool Screen_Set = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" QUILLON_TEST_DATA "/screens/laptop_1366x768.json");
    qputenv("QT_SCALE_FACTOR", "1.5");
    return true;
}();

class Scaled_Screen : public ::testing::Test, protected Scripted_Platform {
protected:
    void SetUp() override {
        ASSERT_TRUE(Screen_Set);
        Lang_Texts().Load_Default_Texts();
        program.Set_Program_Folder(home.path());
        ASSERT_EQ(Create_Project(program, QStringLiteral("P")), 0);
        const QScreen* screen = QGuiApplication::primaryScreen();
        ASSERT_NE(screen, nullptr);
        // The screen the user has: 1366 x 768 pixels at 1.5.
        EXPECT_NEAR(screen->availableGeometry().width(), 1366 / 1.5, 1);
        EXPECT_NEAR(screen->availableGeometry().height(), 768 / 1.5, 1);
    }

    // The window, with room for a title bar and a frame, lies on the screen.
    static void Expect_On_Screen(const TDialog& w) {
        const QRect area = w.screen()->availableGeometry();
        const QRect frame(w.frameGeometry().topLeft(),
                          w.size() + QSize(TDialog::Frame_Allowance_Width, TDialog::Frame_Allowance_Height));
        EXPECT_TRUE(area.contains(frame))
            << "window " << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    }
    // The widget is wholly inside its window and the window shows it (not scrolled away).
    static void Expect_Reachable(const TDialog& w, const QWidget* c) {
        const QRect inWindow(c->mapTo(&w, QPoint(0, 0)), c->size());
        EXPECT_TRUE(w.rect().contains(inWindow)) << c->objectName().toStdString();
        const QRect onScreen(c->mapToGlobal(QPoint(0, 0)), c->size());
        EXPECT_TRUE(w.screen()->availableGeometry().contains(onScreen)) << c->objectName().toStdString();
    }
    static void Expect_Shown_In_Body(const TDialog& w, QWidget* c) {
        const auto* scroll = w.findChild<QScrollArea*>(QStringLiteral("P_Body_Scroll"));
        ASSERT_NE(scroll, nullptr);
        const QRect inView(c->mapTo(scroll->viewport(), QPoint(0, 0)), c->size());
        EXPECT_TRUE(scroll->viewport()->rect().contains(inView)) << c->objectName().toStdString();
    }

    QTemporaryDir home;
    TProgram program;
};

TEST_F(Scaled_Screen, The_Server_Dialog_That_Grows_For_A_Certificate_Stays_On_The_Screen) {
    TFOPC_UA_Add_Server w(program, platform);
    w.FormType = 1;
    w.show();
    QApplication::processEvents();
    Expect_On_Screen(w);
    EXPECT_FALSE(w.Body_Scrolls()); // user and password fit
    // Placed low on the screen, as a window manager may place it.
    w.move(w.x(), 140);
    QApplication::processEvents();
    w.CB_Auth->setCurrentIndex(2); // "Certificate": two boxes of several lines
    QApplication::processEvents();
    Expect_On_Screen(w);
    EXPECT_TRUE(w.Body_Scrolls());
    for (const QWidget* b : {static_cast<QWidget*>(w.Btn_OK), static_cast<QWidget*>(w.Btn_Cancel)})
        Expect_Reachable(w, b);
    // Every field is reached with Tab and is then scrolled into view, down to the last one.
    w.E_Server_Add->setFocus();
    for (int i = 0; i < 12 && QApplication::focusWidget() != w.E_Mnemonic; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), w.E_Mnemonic);
    Expect_Shown_In_Body(w, w.E_Mnemonic);
    Expect_Shown_In_Body(w, w.CB_Sec_Policy);
    // Back to no authorization: the window is whole again and scrolls no more.
    w.CB_Auth->setCurrentIndex(0);
    QApplication::processEvents();
    EXPECT_FALSE(w.Body_Scrolls());
    Expect_On_Screen(w);
    Expect_Reachable(w, w.E_Mnemonic);
}

TEST_F(Scaled_Screen, The_Update_Dialog_That_Grows_During_The_Update_Keeps_Cancel_On_The_Screen) {
    echo.after = Scripted_Echo_Client::Answer::Reply;
    starter.result = Finished(0, "operation 1/1: bank1.bin (2048 bytes) to 0x07000 on 127.0.0.1\n"
                                 "update completed: 1 operation(s)\n");
    TFBoot w(program, platform);
    w.Form_Type = 1;
    w.show();
    QApplication::processEvents();
    w.move(w.x(), 60);
    QApplication::processEvents();
    Expect_On_Screen(w);
    ASSERT_TRUE(w.P_Firmware_Missing->isVisible()); // the note takes room too
    w.IP_Boxes->Set_Text(QStringLiteral("127.0.0.1"));
    QSignalSpy ended(&w, &TFBoot::Update_Ended);
    QTest::mouseClick(w.Btn_Update, Qt::LeftButton);
    // At once, while it runs: the progress panel is there, and so is Cancel.
    ASSERT_TRUE(w.Running());
    EXPECT_TRUE(w.P_Progress->isVisible());
    Expect_On_Screen(w);
    Expect_Reachable(w, w.Btn_Cancel);
    ASSERT_TRUE(ended.wait(20000));
    // After it: the log stays, and so does the window on the screen.
    EXPECT_TRUE(w.P_Progress->isVisible());
    Expect_On_Screen(w);
    Expect_Reachable(w, w.Btn_Cancel);
    Expect_Reachable(w, w.Btn_Update);
    w.M_Log->setFocus();
    Expect_Shown_In_Body(w, w.M_Log);
}

TEST_F(Scaled_Screen, Every_Dialog_Of_The_Program_Opens_On_The_Screen_With_Its_Buttons) {
    TFQuilloneFirmWare main(program, platform);
    main.show();
    QApplication::processEvents();
    const QList<TDialog*> dialogs = main.findChildren<TDialog*>();
    ASSERT_GE(dialogs.size(), 8);
    for (TDialog* d : dialogs) {
        SCOPED_TRACE(d->objectName().toStdString());
        d->show();
        QApplication::processEvents();
        Expect_On_Screen(*d);
        for (QPushButton* b : d->P_Button->findChildren<QPushButton*>())
            if (b->isVisible()) Expect_Reachable(*d, b);
        d->hide();
        QApplication::processEvents();
    }
}

} // namespace
