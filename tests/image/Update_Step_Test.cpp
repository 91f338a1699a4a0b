// The main window's update step: the build, then the bank files, then the update dialog.
#include "Image_Test_Util.h"

#include "app/UQuilloneFirmWare.h"
#include "lang/core/Text_Table.h"
#include "shell/core/Program.h"
#include "shell/core/Project_Store.h"
#include "support/ScriptedMessages.h"
#include "support/TestUtil.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace quillon;
using namespace quillon::test;

namespace {

// The window is created inside the constructor so that it sees the program folder that has just
// been set. Members are destroyed in reverse order, so the window goes before the program.
// messages.clear() drops whatever the setup showed, and each test then counts only its own
// messages.
struct Session : Scripted_Platform {
    QTemporaryDir home;
    TProgram program;
    std::unique_ptr<TFQuilloneFirmWare> window;

    Session() {
        program.Set_Program_Folder(home.path());
        window = std::make_unique<TFQuilloneFirmWare>(program, platform);
        EXPECT_EQ(Create_Project(program, QStringLiteral("Image")), 0);
        program.Set_Project(QStringLiteral("Image"));
        messages.clear();
    }
    QString bank(int n) const {
        return QDir(program.Bin_Dir()).filePath(QStringLiteral("bank%1.bin").arg(n));
    }
    void write(const QString& name, const QByteArray& bytes) const {
        Write_All(QDir(program.Dir_Project).filePath(name), bytes);
    }
};

TEST(Update_Step, StopShowsOneErrorWritesNothingAndOpensNoDialog) {
    Session s;
    s.write("OPC_UA_Client.xml", OPC_UA_Client_Xml({Server_Xml({{"SecurityPolicy", "<absent>"}})}));
    bool dialogOpened = false;
    // A zero-time single shot fires only once an event loop runs, either inside a modal dialog's
    // exec or in the processEvents below. If a dialog is open, it is recorded and closed, so the
    // test cannot block on it.
    QTimer::singleShot(0, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            dialogOpened = true;
            modal->close();
        }
    });
    s.window->Btn_Click(s.window->Btn_CreateBin);
    QApplication::processEvents();
    // Exactly one message: the stop must not be followed by a second error or a success note.
    ASSERT_EQ(s.messages.shown.size(), 1);
    EXPECT_EQ(s.messages.shown[0].icon, TMsg_Icon::Error);
    EXPECT_TRUE(s.messages.last().contains("OPC_UA_Client.xml, server 1, attribute \"SecurityPolicy\""))
        << s.messages.last().toStdString();
    // The build stops before any file is written, so none of the three banks exists.
    for (int n = 1; n <= 3; ++n) EXPECT_FALSE(QFileInfo::exists(s.bank(n)));
    EXPECT_FALSE(dialogOpened);
}

// What the parameter window refuses is neither built nor sent: the step runs its checks first.
TEST(Update_Step, A_Value_The_Checks_Refuse_Stops_Before_The_Build) {
    Session s;
    // 999 does not fit in an address octet; the parameter checks refuse it before the build could
    // reduce it to its low byte.
    s.write("ParGen.xml", Par_Gen_Xml({{"OPC_UA_Client_IP1", "999"}}));
    bool dialogOpened = false;
    QTimer::singleShot(0, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            dialogOpened = true;
            modal->close();
        }
    });
    s.window->Btn_Click(s.window->Btn_CreateBin);
    QApplication::processEvents();
    ASSERT_EQ(s.messages.shown.size(), 1);
    EXPECT_EQ(s.messages.shown[0].icon, TMsg_Icon::Error);
    EXPECT_TRUE(s.messages.last().startsWith(T(3500))) << s.messages.last().toStdString();
    EXPECT_TRUE(s.messages.last().contains(QStringLiteral("ParGen.xml: ")))
        << s.messages.last().toStdString();
    for (int n = 1; n <= 3; ++n) EXPECT_FALSE(QFileInfo::exists(s.bank(n)));
    EXPECT_FALSE(dialogOpened);
}

TEST(Update_Step, BankFilesAreWrittenBeforeTheDialogOpens) {
    Session s;
    s.write(
        "MQTT_Set_Topic.xml",
        MQTT_Set_Topic_Xml({Publish_Row({{"DataType", "Int"}, {"Dimension", "2"}, {"Position", "0"}})}, {}));
    QDir(s.program.Bin_Dir()).removeRecursively(); // a missing bin folder is created again
    bool banksThere = false;
    // This runs inside the update dialog's own event loop, so the bank files are checked while the
    // dialog is open. bank1 must already have its full 2048 bytes.
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        banksThere = QFileInfo(s.bank(1)).size() == 2048 && QFileInfo::exists(s.bank(2)) &&
                     QFileInfo(s.bank(3)).size() > 174;
        modal->close();
    });
    s.window->Btn_Click(s.window->Btn_CreateBin);
    EXPECT_TRUE(banksThere);
    // last() is printed only to explain a failure when a message did appear.
    EXPECT_TRUE(s.messages.shown.isEmpty()) << s.messages.last().toStdString();
}

} // namespace
