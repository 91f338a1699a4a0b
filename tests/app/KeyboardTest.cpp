// The main window and the dialogs by keyboard, and what tells the user which project is open.
#include "app/UQuilloneFirmWare.h"
#include "lang/core/Text_Table.h"
#include "lang/core/Version_Check.h"
#include "lang/ui/USoftOptions.h"
#include "params/ui/UParGen.h"
#include "shell/core/Program.h"
#include "shell/core/Project_Store.h"
#include "shell/ui/TCategory_Panel.h"
#include "shell/ui/UNew_Project.h"
#include "shell/ui/UOpenConf.h"
#include "support/ScriptedMessages.h"
#include "support/TestUtil.h"
#include "update/ui/UBoot.h"

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace quillon;
using namespace quillon::test;

namespace {

// Owns its temporary folder and waits until the window is active, because key clicks go to the
// focused widget of the active window.
struct Keyboard_Session : Scripted_Platform {
    QTemporaryDir home;
    TProgram program;
    std::unique_ptr<TFQuilloneFirmWare> window;

    Keyboard_Session() {
        program.Set_Program_Folder(home.path());
        window = std::make_unique<TFQuilloneFirmWare>(program, platform);
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
};

} // namespace

TEST(Keyboard, TheFocusedButtonIsMarkedAndEnterPressesIt) {
    Keyboard_Session s;
    QPushButton* info = s.window->Btn_Info;
    // Giving focus to another button first makes the grab below show the Info button unfocused.
    // That unfocused image is what the focused grab must differ from.
    s.window->Btn_New->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    const QImage plain = info->grab().toImage();
    info->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(info->hasFocus());
    EXPECT_NE(info->grab().toImage(), plain); // the focus shows

    bool opened = false;
    // The handler runs on the modal that Return opens. Accepting it lets the key click return.
    When_Modal([&](QWidget* modal) {
        opened = modal == s.window->FAbout;
        qobject_cast<QDialog*>(modal)->accept();
    });
    QTest::keyClick(info, Qt::Key_Return);
    EXPECT_TRUE(opened);
}

TEST(Keyboard, TheWebLinkIsReachedAndOpenedByKeyboard) {
    Keyboard_Session s;
    QLabel* link = s.window->L_Talvora;
    EXPECT_TRUE(link->focusPolicy() & Qt::TabFocus);
    EXPECT_TRUE(link->textInteractionFlags() & Qt::LinksAccessibleByKeyboard);
    // Tab from the last step button reaches it.
    s.window->Btn_CreateBin->setFocus(Qt::TabFocusReason);
    // Tab presses are capped at 20, so a broken tab chain fails the ASSERT below instead of
    // looping forever.
    for (int i = 0; i < 20 && QApplication::focusWidget() != link; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), link);
    QTest::keyClick(link, Qt::Key_Return);
    // The scripted shell records each URL it is asked to open; exactly the home page must be
    // there.
    EXPECT_EQ(s.shell.opened, QStringList{Home_Page_Url()});
}

TEST(Keyboard, EveryDialogHasADefaultButton) {
    Keyboard_Session s;
    // Dialogs are collected after a project exists, and at least six must be children of the
    // window.
    ASSERT_EQ(Create_Project(s.program, QStringLiteral("P")), 0);
    const QList<QDialog*> dialogs = s.window->findChildren<QDialog*>();
    ASSERT_GE(dialogs.size(), 6);
    for (QDialog* d : dialogs) {
        d->show();
        QApplication::processEvents();
        int defaults = 0;
        for (QPushButton* b : d->findChildren<QPushButton*>())
            if (b->isDefault() && b->isVisible()) ++defaults;
        EXPECT_EQ(defaults, 1) << d->objectName().toStdString();
        d->hide();
    }
}

TEST(Keyboard, EnterInTheParameterWindowIsOk) {
    Keyboard_Session s;
    ASSERT_EQ(Create_Project(s.program, QStringLiteral("P")), 0);
    TFParGen& w = *s.window->FParGen;
    w.show();
    QApplication::processEvents();
    // The server field is looked up by object name, so renaming E_MQTT_Server breaks this test.
    auto* server = w.findChild<QLineEdit*>(QStringLiteral("E_MQTT_Server"));
    server->setFocus();
    QTest::keyClicks(server, QStringLiteral("broker"));
    QTest::keyClick(server, Qt::Key_Return);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Accepted);
    // Return in a line edit must accept the window and write the typed value into the project's
    // ParGen file.
    EXPECT_TRUE(Read_All(s.program.Files.File_ParGen).contains("<MQTT_Server_URL>broker</MQTT_Server_URL>"));
}

TEST(Project_Shown, TheTitleNamesTheOpenProjectAndTheOpenDialogEachProjectsLastChange) {
    Keyboard_Session s;
    // The title for KT313 without a project ends in a space. Opening "Boiler" appends "- Boiler"
    // after it.
    const QString base = QStringLiteral("Talvora - Configurator SWKT313 - OCP UA Client / MQTT ");
    EXPECT_EQ(s.window->windowTitle(), base);
    for (const char* n : {"Boiler", "Press"}) ASSERT_EQ(Create_Project(s.program, QString::fromLatin1(n)), 0);
    When_Modal([&](QWidget* modal) {
        auto* d = qobject_cast<TFOpenConf*>(modal);
        ASSERT_NE(d, nullptr);
        ASSERT_EQ(d->ListBox1->count(), 2);
        for (int row = 0; row < 2; ++row) {
            const QString text = d->ListBox1->item(row)->text();
            // Each row begins with the project name from SL in the same order. It also carries the
            // last-change caption and that project's change time in the locale's short format.
            EXPECT_TRUE(text.startsWith(d->SL[row])) << text.toStdString();
            EXPECT_TRUE(text.contains(T(TFOpenConf::Txt_Last_Change))) << text.toStdString();
            const QDateTime changed =
                Project_Last_Change(s.program.Dir_Projects + QLatin1Char('/') + d->SL[row]);
            EXPECT_TRUE(text.contains(QLocale().toString(changed, QLocale::ShortFormat)))
                << text.toStdString();
        }
        d->ListBox1->setCurrentRow(0);
        QTest::mouseClick(d->Btn_OK, Qt::LeftButton);
    });
    QTest::mouseClick(s.window->Btn_Open, Qt::LeftButton);
    EXPECT_EQ(s.program.Project_Name, QStringLiteral("Boiler"));
    EXPECT_EQ(s.window->windowTitle(), base + QStringLiteral("- Boiler"));
}

TEST(Project_Shown, ALanguageChosenInTheOptionsRelabelsThePanelCaptions) {
    Keyboard_Session s;
    Write_All(s.program.Dir_Language + QStringLiteral("/Deutsch.lng"), "STR3322 = WLAN\n");
    When_Modal([&](QWidget* modal) {
        auto* d = qobject_cast<TFSoftOptions*>(modal);
        ASSERT_NE(d, nullptr);
        // Queues one Yes for a question asked while the options are applied.
        s.messages.answers = {TMsg_Answer::Yes};
        QTest::mouseClick(d->L_L[0], Qt::LeftButton);
        QTest::mouseClick(d->Btn_OK, Qt::LeftButton);
    });
    QTest::mouseClick(s.window->Btn_Opz, Qt::LeftButton);
    EXPECT_EQ(s.program.Language_Name, QStringLiteral("Deutsch"));
    // The Deutsch file overrides only entry 3322, and the WiFi2 caption keeps its "8. " prefix
    // around the new text.
    EXPECT_EQ(s.window->FParGen->Panel(pargen::TPanel::WiFi2)->Caption(), QStringLiteral("8. WLAN"));
    // The text table is shared by the whole test process, so the default texts are reloaded for
    // the tests that follow.
    Lang_Texts().Load_Default_Texts();
}
