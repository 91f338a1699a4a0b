// A project from creation to the device: the real compiler, the real echo client, the
// updater and the gateway simulator with lost datagrams, all on loopback.
#include "Update_Test_Util.h"
#include "app/UQuilloneFirmWare.h"
#include "image/core/Device_Image.h"
#include "lang/core/Text_Table.h"
#include "shell/core/Program.h"
#include "shell/ui/TIPv4_Boxes.h"
#include "support/ScriptedMessages.h"
#include "support/TestUtil.h"
#include "update/ui/UBoot.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace quillon;
using namespace quillon::test;

namespace {

// Files copied from the test data into the project that the CLI creates in SetUp.
const char* const Project_Files[] = {"ParGen.xml", "OPC_UA_Client.xml", "MQTT_Set_Topic.xml"};

// Scripted_Platform provides the platform and messages used by the main-window test.
class End_To_End : public ::testing::Test, protected Scripted_Platform {
protected:
    // Temporary home for the CLI and the main window. It holds PROJECTS, MASTER, the simulator's
    // store and Ethernet_Update.xml.
    QTemporaryDir home;
    // 64 KiB of firmware written as the master image. The device must end up holding it unchanged
    // at 0x08000.
    QByteArray firmware = Make_Firmware(64 * 1024);

    QString Project() const { return home.filePath(QStringLiteral("PROJECTS/Line 3")); }
    // The simulator writes one file per stored area here, named by the area's start.
    QString Store() const { return home.filePath(QStringLiteral("store")); }

    // The project is created by running the CLI itself, so its layout is the one the tool makes. A
    // non-zero exit stops the test and prints the CLI's error text.
    void SetUp() override {
        const Run_Result created =
            Run_Program(QStringLiteral("quillon-cli"), {QStringLiteral("--home"), home.path(),
                                                        QStringLiteral("new"), QStringLiteral("Line 3")});
        ASSERT_EQ(created.exitCode, 0) << created.err.toStdString();
        for (const char* name : Project_Files)
            Write_All(Project() + QLatin1Char('/') + QLatin1String(name),
                      Read_All(QStringLiteral(QUILLON_TEST_DATA "/update/project/") + QLatin1String(name)));
        Write_All(home.filePath(QStringLiteral("MASTER/SimKT313.sim")), firmware);
    }

    // The device holds the firmware and exactly the banks the compiler makes of the project.
    void Expect_Device_Holds_The_Project() const {
        TImage_Banks banks;
        QString error;
        // Compiles the project again, independently of the update, to get the banks to compare
        // with.
        ASSERT_TRUE(Compile_Device_Image(Project(), banks, error)) << error.toStdString();
        const QString bin = Project() + QStringLiteral("/bin/");
        EXPECT_EQ(Read_All(bin + QStringLiteral("bank1.bin")), banks.bank1);
        EXPECT_EQ(Read_All(bin + QStringLiteral("bank2.bin")), banks.bank2);
        EXPECT_EQ(Read_All(bin + QStringLiteral("bank3.bin")), banks.bank3);
        // Store file names are area starts in Address_Text form. Exactly four files means no
        // replaced area stayed in the store.
        EXPECT_EQ(Read_All(Store() + QStringLiteral("/0x08000.bin")), firmware);
        EXPECT_EQ(Read_All(Store() + QStringLiteral("/0x07000.bin")), banks.bank1);
        EXPECT_EQ(Read_All(Store() + QStringLiteral("/0xA0000.bin")), banks.bank2);
        EXPECT_EQ(Read_All(Store() + QStringLiteral("/0xC0000.bin")), banks.bank3);
        EXPECT_EQ(QDir(Store()).entryList(QDir::Files).size(), 4);
    }
};

} // namespace

TEST_F(End_To_End, Command_Line_Update_Through_Lost_Datagrams) {
    // With --loss 10 the updater has to get through dropped datagrams, and Run_Program is given a
    // limit of 180000 for it.
    Sim_Process sim({}, Store(), {QStringLiteral("--loss"), QStringLiteral("10")});
    ASSERT_TRUE(sim.ok());
    const Run_Result r =
        Run_Program(QStringLiteral("quillon-cli"),
                    {QStringLiteral("--home"), home.path(), QStringLiteral("update"), Project(),
                     QStringLiteral("--ip"), sim.address(), QStringLiteral("--option"), QStringLiteral("0")},
                    180000);
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
    // Before updating, the CLI reports that the device answers its check.
    EXPECT_TRUE(r.out.contains(QStringLiteral("check %1: the device answers").arg(sim.address()).toUtf8()));
    EXPECT_TRUE(r.out.contains("Update of the Device completed successfully"));
    Expect_Device_Holds_The_Project();
    // stop() ends the simulator and returns its log, which must show the bank 1 check and the
    // application start.
    const QString log = sim.stop();
    EXPECT_TRUE(log.contains(QStringLiteral("bank 1 checksum correct")));
    EXPECT_TRUE(log.contains(QStringLiteral("application started")));
}

TEST_F(End_To_End, Command_Line_Refuses_What_It_Cannot_Use) {
    const auto run = [&](const QStringList& args) {
        return Run_Program(QStringLiteral("quillon-cli"),
                           QStringList{QStringLiteral("--home"), home.path(), QStringLiteral("update")} +
                               args);
    };
    // Free_Device_Address gives an address where nothing answers.
    const QString nobody = Free_Device_Address();
    // A missing --ip and option 3 both exit with 2, unlike the failures below, which exit with 1.
    EXPECT_EQ(run({Project()}).exitCode, 2);
    EXPECT_EQ(
        run({Project(), QStringLiteral("--ip"), nobody, QStringLiteral("--option"), QStringLiteral("3")})
            .exitCode,
        2);
    // A malformed address exits with 1, prints the message and writes no Ethernet_Update.xml.
    const Run_Result bad = run({Project(), QStringLiteral("--ip"), QStringLiteral("127.0.0")});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_TRUE(bad.err.contains("Error!!! Check the Ip Address"));
    EXPECT_FALSE(QFile::exists(home.filePath(QStringLiteral("Ethernet_Update.xml"))));
    // A well-formed address that nobody answers fails with 1. The settings file is still written
    // and records read-back off, as --no-read-back asks.
    const Run_Result silent = run({Project(), QStringLiteral("--ip"), nobody, QStringLiteral("--option"),
                                   QStringLiteral("2"), QStringLiteral("--no-read-back")});
    EXPECT_EQ(silent.exitCode, 1); // nobody answers on the device's ports
    EXPECT_TRUE(silent.err.contains("does not answer")) << silent.err.toStdString();
    EXPECT_TRUE(Read_All(home.filePath(QStringLiteral("Ethernet_Update.xml"))).contains("<Ope_Read_Back>0<"));
}

TEST_F(End_To_End, Main_Window_Update_Device_Udp) {
    Sim_Process sim({}, Store(), {QStringLiteral("--loss"), QStringLiteral("10")});
    ASSERT_TRUE(sim.ok());
    TProgram program;
    program.Set_Program_Folder(home.path());
    // The real check and the real updater, as the program's entry gives them.
    TIcmp_Echo_Client echo;
    TProgram_Starter starter;
    platform.echo = &echo;
    platform.starter = &starter;
    TFQuilloneFirmWare main(program, platform);
    program.Set_Project(QStringLiteral("Line 3"));
    main.show();
    ASSERT_EQ(main.Btn_CreateBin->text(), QStringLiteral("Update Device UDP"));

    bool dialogSeen = false;
    // A zero timer fires only once an event loop runs, here inside the dialog opened by the click
    // below. So it finds the dialog shown and drives it, and that click returns only after the
    // dialog closes.
    QTimer::singleShot(0, &main, [&] {
        TFBoot* dlg = main.FBoot;
        dialogSeen = dlg->isVisible() && dlg->Form_Type == 1;
        for (TByte_Box* e : {dlg->E_IP1, dlg->E_IP2, dlg->E_IP3, dlg->E_IP4}) e->clear();
        dlg->E_IP1->setFocus();
        // The address is typed key by key into whichever box has focus, starting from the first,
        // as a user would.
        for (const char c : sim.address().toLatin1()) QTest::keyClick(dlg->focusWidget(), c);
        dlg->CB_Update_Options->setCurrentIndex(0);
        // The update runs on while the dialog is served; the user closes it after the end.
        QObject::connect(dlg, &TFBoot::Update_Ended, dlg, &TFBoot::reject, Qt::SingleShotConnection);
        QTest::mouseClick(dlg->Btn_Update, Qt::LeftButton);
    });
    QTest::mouseClick(main.Btn_CreateBin, Qt::LeftButton);

    EXPECT_TRUE(dialogSeen);
    // The address typed into the dialog is kept in the program.
    EXPECT_EQ(program.Device_IP_Address, sim.address());
    ASSERT_FALSE(messages.shown.isEmpty());
    // The last message must be the information with text 3541, and its text is printed on failure.
    EXPECT_EQ(messages.shown.back().icon, TMsg_Icon::Information) << messages.last().toStdString();
    EXPECT_EQ(messages.last(), T(3541));
    Expect_Device_Holds_The_Project();
}
