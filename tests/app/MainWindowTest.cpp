/*
 * Drives the main window of the KT313 build through its first start, project creation and opening,
 * its settings file and its layout. Each Session points a TProgram at a temporary program folder
 * and shows a TFQuilloneFirmWare on it. The scripted platform records messages and opened URLs,
 * and When_Modal answers the next modal dialog from inside its exec. Several tests prepare the
 * PROJECTS folder and Quillon.xml before the Session starts, because the window reads them while
 * it is being built.
 */
#include "app/UQuilloneFirmWare.h"
#include "params/ui/UParGen.h"
#include "shell/core/Program.h"
#include "shell/ui/UNew_Project.h"
#include "shell/ui/UOpenConf.h"
#include "support/ScriptedMessages.h"
#include "support/TestUtil.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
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

// A program folder and the main window started on it, as the program entry does.
struct Session : Scripted_Platform {
    // Holds a reference rather than its own folder, so a second Session can start on the same
    // folder after the first one is gone.
    QTemporaryDir& home;
    TProgram program;
    std::unique_ptr<TFQuilloneFirmWare> window;

    explicit Session(QTemporaryDir& dir) : home(dir) {
        program.Set_Program_Folder(home.path());
        window = std::make_unique<TFQuilloneFirmWare>(program, platform);
        window->show();
    }
};

} // namespace

TEST(Main_Window, FirstStartCreateProjectAndReopenNextTime) {
    QTemporaryDir home;
    {
        Session s(home);
        TFQuilloneFirmWare& w = *s.window;
        // Title, SW code and description all come from the KT313 entry of the variant table,
        // including its "OCP" spelling.
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Talvora - Configurator SWKT313 - OCP UA Client / MQTT "));
        EXPECT_EQ(w.L_SW_Code->text(), QStringLiteral("SWKT313"));
        EXPECT_EQ(w.L_SW_Desc->text(), QStringLiteral("OCP UA Client / MQTT - Converter"));
        const QStringList captions{w.Btn_New->text(),
                                   w.Btn_Open->text(),
                                   w.Btn_Prm_Gen->text(),
                                   w.Btn_OPC_UA_Client_Access->text(),
                                   w.Btn_MQTT_Set_Topic->text(),
                                   w.Btn_CreateBin->text()};
        EXPECT_EQ(captions, (QStringList{"New Configuration", "Open Configuration", "Set Communication",
                                         "OPC UA Client Access", "MQTT Set Topic", "Update Device UDP"}));
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(w.L_Step[i]->text(), QStringLiteral("Step %1").arg(i + 1));
            // Five step labels show: step 1 plus the four steps KT313 lists. Labels 6 to 8 stay
            // hidden.
            EXPECT_EQ(w.L_Step[i]->isVisible(), i < 5) << i;
        }
        // Buttons of steps that KT313 does not list must stay hidden.
        for (QPushButton* b : w.Other_Variant_Buttons)
            EXPECT_FALSE(b->isVisible()) << b->objectName().toStdString();
        EXPECT_EQ(w.L_Name_Conf->text(), QStringLiteral("None Configuration Opened "));
        EXPECT_EQ(w.L_Name_Conf_L2->text(), QStringLiteral("Use Step1 to open or create new configuration"));
        for (const char* d : {"MASTER", "PROJECTS", "LANGUAGE"})
            EXPECT_TRUE(QDir(home.filePath(QString::fromLatin1(d))).exists());

        // No project: every editing step answers with the error and opens nothing.
        for (QPushButton* b :
             {w.Btn_Prm_Gen, w.Btn_OPC_UA_Client_Access, w.Btn_MQTT_Set_Topic, w.Btn_CreateBin}) {
            // The message list is cleared for each button, so exactly one error is checked per
            // click. No modal may stay open afterwards.
            s.messages.clear();
            QTest::mouseClick(b, Qt::LeftButton);
            ASSERT_EQ(s.messages.shown.size(), 1) << b->objectName().toStdString();
            EXPECT_EQ(s.messages.last(), QStringLiteral("Error! Project not Valid"));
            EXPECT_EQ(s.messages.shown[0].icon, TMsg_Icon::Error);
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        }

        // New configuration through the dialog: an empty name first, then Enter on a good one.
        s.messages.clear();
        // The first OK with an empty name must show the error and keep the dialog open. Return on
        // a valid name then accepts it.
        When_Modal([&](QWidget* modal) {
            auto* d = qobject_cast<TFNew_Project*>(modal);
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Create New Configuration"));
            QTest::mouseClick(d->Btn_OK, Qt::LeftButton);
            EXPECT_EQ(s.messages.last(), QStringLiteral("Error! Name Project is not valid"));
            EXPECT_TRUE(d->isVisible());
            QTest::keyClicks(d->E_New_Proj, QStringLiteral("Plant North"));
            QTest::keyClick(d->E_New_Proj, Qt::Key_Return);
        });
        QTest::mouseClick(w.Btn_New, Qt::LeftButton);
        EXPECT_EQ(w.L_Name_Conf->text(), QStringLiteral("Opened Configuration of the Converter : "));
        EXPECT_EQ(w.L_Name_Conf_L2->text(), QStringLiteral("Plant North"));
        // Creating a project makes its folder with a bin subfolder under PROJECTS.
        EXPECT_TRUE(QDir(home.filePath(QStringLiteral("PROJECTS/Plant North/bin"))).exists());
        // The window is closed and destroyed at the end of this block, before the settings file is
        // read below.
        w.close();
    }
    // The settings file holds the last project, the default address, the language and four flags,
    // all written as 0.
    EXPECT_EQ(
        Read_All(home.filePath(QStringLiteral("Quillon.xml"))),
        QByteArray(
            "<Conf_Settings><lastproj><projectname>Plant North</projectname></lastproj><lastipadd>"
            "<ipaddress>192.168.2.205</ipaddress></lastipadd><lastlang><language>English</language>"
            "</lastlang><lastinternet><enable_internet>0</enable_internet><enable_update>0</enable_update>"
            "<enable_jump_field_tables>0</enable_jump_field_tables><Double_Click_Auto_Size>0"
            "</Double_Click_Auto_Size></lastinternet></Conf_Settings>"));
    // A second start on the same folder must reopen the project remembered in the settings file.
    Session again(home);
    EXPECT_EQ(again.window->L_Name_Conf->text(), QStringLiteral("Opened Configuration of the Converter : "));
    EXPECT_EQ(again.window->L_Name_Conf_L2->text(), QStringLiteral("Plant North"));
    EXPECT_EQ(again.program.Dir_Project, home.filePath(QStringLiteral("PROJECTS/Plant North")));
}

TEST(Main_Window, OpenPreselectsTheOpenProjectIgnoringCaseAndCancelKeepsIt) {
    QTemporaryDir home;
    QDir().mkpath(home.filePath(QStringLiteral("PROJECTS/alpha")));
    QDir().mkpath(home.filePath(QStringLiteral("PROJECTS/Beta")));
    Write_All(home.filePath(QStringLiteral("Quillon.xml")),
              "<Conf_Settings><lastproj><projectname>Beta</projectname></lastproj></Conf_Settings>");
    Session s(home);
    // The remembered path differs from the folder name only in case. Preselecting row 1 shows that
    // the match ignores case, while Name_Conf keeps the folder's own spelling.
    s.program.Dir_Project = s.program.Dir_Projects + QStringLiteral("/BETA"); // remembered with other case
    When_Modal([](QWidget* modal) {
        auto* d = qobject_cast<TFOpenConf*>(modal);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->SL, (QStringList{"alpha", "Beta"}));
        EXPECT_EQ(d->ListBox1->currentRow(), 1);
        EXPECT_EQ(d->Name_Conf, QStringLiteral("Beta"));
        QTest::mouseClick(d->Btn_Cancel, Qt::LeftButton);
    });
    QTest::mouseClick(s.window->Btn_Open, Qt::LeftButton);
    EXPECT_EQ(s.program.Project_Name, QStringLiteral("Beta"));

    When_Modal([](QWidget* modal) {
        auto* d = qobject_cast<TFOpenConf*>(modal);
        d->ListBox1->setCurrentRow(0);
        QTest::mouseClick(d->Btn_OK, Qt::LeftButton);
    });
    QTest::mouseClick(s.window->Btn_Open, Qt::LeftButton);
    EXPECT_EQ(s.program.Project_Name, QStringLiteral("alpha"));
    EXPECT_EQ(s.window->L_Name_Conf_L2->text(), QStringLiteral("alpha"));
    // Opening another project repoints the project file paths into its folder.
    EXPECT_EQ(s.program.Files.File_MQTT_Set_Topic,
              s.program.Dir_Projects + QStringLiteral("/alpha/MQTT_Set_Topic.xml"));
}

TEST(Main_Window, OpeningFromAnEmptyListLeavesNoProject) {
    QTemporaryDir home;
    QDir().mkpath(home.filePath(QStringLiteral("PROJECTS/Old")));
    Write_All(home.filePath(QStringLiteral("Quillon.xml")),
              "<Conf_Settings><lastproj><projectname>Old</projectname></lastproj></Conf_Settings>");
    Session s(home);
    ASSERT_TRUE(s.program.Project_Open());
    // The project folder is removed after start, so the open dialog finds an empty list. OK then
    // clears the open project rather than keeping the stale one.
    QDir(home.filePath(QStringLiteral("PROJECTS/Old"))).removeRecursively();
    When_Modal([](QWidget* modal) {
        auto* d = qobject_cast<TFOpenConf*>(modal);
        EXPECT_EQ(d->ListBox1->count(), 0);
        QTest::mouseClick(d->Btn_OK, Qt::LeftButton);
    });
    QTest::mouseClick(s.window->Btn_Open, Qt::LeftButton);
    EXPECT_FALSE(s.program.Project_Open());
    EXPECT_EQ(s.window->L_Name_Conf->text(), QStringLiteral("None Configuration Opened "));
}

TEST(Main_Window, UnreadableSettingsWarnAreKeptAndDefaultsApply) {
    QTemporaryDir home;
    // A truncated XML file that does not parse.
    Write_All(home.filePath(QStringLiteral("Quillon.xml")), "<Conf_Settings><lastproj>");
    Session s(home);
    ASSERT_EQ(s.messages.shown.size(), 1);
    EXPECT_EQ(s.messages.shown[0].icon, TMsg_Icon::Warning);
    // The unreadable file is kept byte for byte as Quillon.xml.bad, the single warning is shown,
    // and default settings are used.
    EXPECT_EQ(Read_All(home.filePath(QStringLiteral("Quillon.xml.bad"))),
              QByteArray("<Conf_Settings><lastproj>"));
    EXPECT_EQ(s.program.Language_Name, QStringLiteral("English"));
}

// The window and the command line start through one routine: an unreadable settings file
// gives the same warning in both; the window keeps the file, a command that only reads writes
// nothing into the program folder.
TEST(Main_Window, UnreadableSettingsWarnAsTheCommandLineDoes) {
    const QByteArray broken("<Conf_Settings><lastproj>");
    QTemporaryDir windowHome, cliHome;
    Write_All(windowHome.filePath(QStringLiteral("Quillon.xml")), broken);
    Write_All(cliHome.filePath(QStringLiteral("Quillon.xml")), broken);
    Session s(windowHome);
    ASSERT_EQ(s.messages.shown.size(), 1);
    // Runs the command-line program on the second folder with its read-only texts command. Its
    // output must begin with the first text table entry.
    const auto r = Run_Program(QStringLiteral("quillon-cli"),
                               {QStringLiteral("--home"), cliHome.path(), QStringLiteral("texts")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith("STR0 = Begin\n"));
    EXPECT_FALSE(QFileInfo::exists(cliHome.filePath(QStringLiteral("Quillon.xml.bad"))));
    // The command must leave the folder holding only the settings file it found, with no .bad
    // copy.
    EXPECT_EQ(QDir(cliHome.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList{QStringLiteral("Quillon.xml")});
    // The messages differ only in the line that names the window's kept copy.
    QString windowText = s.messages.shown[0].text;
    // Both home paths become HOME, so the two messages can be compared word for word.
    windowText.replace(windowHome.path(), QStringLiteral("HOME"));
    QString cliText = QString::fromUtf8(r.err).trimmed();
    cliText.replace(cliHome.path(), QStringLiteral("HOME"));
    EXPECT_TRUE(windowText.startsWith(QStringLiteral("The settings file could not be read")))
        << windowText.toStdString();
    EXPECT_TRUE(windowText.endsWith(QStringLiteral("\nHOME/Quillon.xml.bad"))) << windowText.toStdString();
    // The command's message is the window's text minus its last line, which names the kept copy,
    // and prefixed with "warning: ".
    EXPECT_EQ(cliText,
              QStringLiteral("warning: ") + windowText.left(windowText.lastIndexOf(QLatin1Char('\n'))));
}

TEST(Main_Window, LayoutFollowsTheStepGrid) {
    QTemporaryDir home;
    Session s(home);
    TFQuilloneFirmWare& w = *s.window;
    // Fixed pixel geometry of the main window and its buttons, labels and shapes.
    EXPECT_EQ(w.size(), QSize(694, 440));
    EXPECT_EQ(w.Btn_New->geometry(), QRect(80, 112, 170, 36));
    EXPECT_EQ(w.Btn_Open->geometry(), QRect(258, 112, 170, 36));
    EXPECT_EQ(w.Btn_CreateBin->geometry(), QRect(80, 288, 170, 36));
    EXPECT_EQ(w.L_Step[4]->pos(), QPoint(16, 304));
    EXPECT_EQ(w.Shape1->geometry(), QRect(10, 339, 674, 1));
    EXPECT_EQ(w.Btn_Close->geometry(), QRect(632, 8, 50, 50));
    EXPECT_EQ(w.Shape2->geometry(), QRect(80, 70, 348, 36));
}

TEST(Main_Window, MakerLinkOpensTheHomePage) {
    QTemporaryDir home;
    Session s(home);
    // Emitting the signal directly tests the handler without a click. The single opened URL must
    // end with the home-page path that carries SWKT313.
    Q_EMIT s.window->L_Talvora->linkActivated(QStringLiteral("home"));
    ASSERT_EQ(s.shell.opened.size(), 1);
    EXPECT_TRUE(s.shell.opened[0].endsWith(QStringLiteral("/HOME/default.asp?frompg=SWKT313")));
}

TEST(Main_Window, StepsOpenTheirWindowsOnceAProjectIsOpen) {
    QTemporaryDir home;
    // A project folder and settings file naming it make the program open "Plant" at start, without
    // the dialog.
    QDir().mkpath(home.filePath(QStringLiteral("PROJECTS/Plant/bin")));
    Write_All(home.filePath(QStringLiteral("Quillon.xml")),
              "<Conf_Settings><lastproj><projectname>Plant</projectname></lastproj></Conf_Settings>");
    Session s(home);
    QString opened;
    When_Modal([&](QWidget* modal) {
        opened = modal->objectName();
        // Rejecting the modal ends its exec. Its object name shows which window the step opened.
        qobject_cast<QDialog*>(modal)->reject();
    });
    QTest::mouseClick(s.window->Btn_Prm_Gen, Qt::LeftButton);
    EXPECT_EQ(opened, QStringLiteral("FParGen"));
    // The parameter window checks the values against the image build too, which the program
    // hands in.
    EXPECT_TRUE(static_cast<bool>(s.window->FParGen->Build_Refusal));
    // With a project open, the step must open its window without any message.
    EXPECT_TRUE(s.messages.shown.isEmpty());
    When_Modal([&](QWidget* modal) {
        opened = modal->objectName();
        qobject_cast<QDialog*>(modal)->reject();
    });
    QTest::mouseClick(s.window->Btn_Info, Qt::LeftButton);
    EXPECT_EQ(opened, QStringLiteral("FAbout"));
}
