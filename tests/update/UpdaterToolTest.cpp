// The updater program against the gateway simulator, each test on a loopback address of its own.
#include "Update_Test_Util.h"
#include "shell/core/Start_Program.h"
#include "support/TestUtil.h"
#include "update/core/Update_Params.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quillon;
using namespace quillon::test;

namespace {

// Each test gets a fresh temporary home holding MASTER/SimKT313.sim, the bank files under P/bin
// and a store folder for the simulator, so tests never see one another's files. Device must be set
// before Parameters is called, because the request copies it at that moment.
class Updater_Fixture : public ::testing::Test {
protected:
    // Set by each test, either to the simulator's own address or to a free address where nothing
    // listens.
    QString Device;
    QTemporaryDir home;
    QString store;
    QByteArray firmware;

    void SetUp() override {
        QDir(home.path()).mkpath(QStringLiteral("MASTER"));
        firmware = Make_Firmware(20000);
        Write_All(home.filePath(QStringLiteral("MASTER/SimKT313.sim")), firmware);
        // Banks 2 and 3 get the default sizes of 40 and 300 bytes. Bank 1 gets a correct checksum,
        // which the wrong-checksum test then spoils on purpose.
        Write_Bank_Files(home.filePath(QStringLiteral("P/bin")));
        store = home.filePath(QStringLiteral("store"));
    }
    // Builds the parameter XML for the current Device, the MASTER and P folders of this home, the
    // given option and readBack.
    QByteArray Parameters(int option, bool readBack = true) const {
        TUpdate_Request r;
        r.ipAddress = Device;
        r.option = option;
        r.readBack = readBack;
        r.dirMaster = home.filePath(QStringLiteral("MASTER"));
        r.dirProject = home.filePath(QStringLiteral("P"));
        return Compile_XML_Parameter_New_Boot(r);
    }
    // Always writes Ethernet_Update.xml into home, which is also the updater's working folder, so
    // a run given no argument reads this same file.
    QString Write_Parameters(const QByteArray& bytes) const {
        const QString path = home.filePath(QStringLiteral("Ethernet_Update.xml"));
        Write_All(path, bytes);
        return path;
    }
    Run_Result Run_Updater(const QStringList& args = {}) const {
        // Runs the built updater with home as its working folder and 120000 as the limit that
        // Run_Program takes.
        return Run_Program(QStringLiteral("Ethernet_Update"), args, 120000, home.path());
    }
    // Reads what the simulator stored under the given name. The tests treat an empty result as the
    // area never having been written.
    QByteArray Stored(const char* name) const {
        return Read_All(store + QLatin1Char('/') + QLatin1String(name));
    }
};

} // namespace

TEST_F(Updater_Fixture, Transfers_Every_Area_Through_Heavy_Loss) {
    // The empty address makes the simulator pick a free loopback address of its own. The extra
    // arguments are passed to it unchanged.
    Sim_Process sim(
        {}, store,
        {QStringLiteral("--loss"), QStringLiteral("30"), QStringLiteral("--seed"), QStringLiteral("7")});
    ASSERT_TRUE(sim.ok());
    Device = sim.address();
    // Firmware and configuration make four operations: the firmware image plus the three banks, as
    // the output line and the four stored files show.
    const Run_Result r = Run_Updater({Write_Parameters(Parameters(Option_Firmware_And_Configuration))});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("update completed: 4 operation(s)"));
    EXPECT_EQ(Stored("0x08000.bin"), firmware);
    for (int bank = 1; bank <= 3; ++bank) {
        // Indexed by bank - 1, so bank 1 maps to 0x07000.bin, bank 2 to 0xA0000.bin and bank 3 to
        // 0xC0000.bin.
        const char* names[] = {"0x07000.bin", "0xA0000.bin", "0xC0000.bin"};
        EXPECT_EQ(Stored(names[bank - 1]),
                  Read_All(home.filePath(QStringLiteral("P/bin/bank%1.bin").arg(bank))));
    }
    // The simulator's output is only complete once it has stopped, so its log is checked after the
    // updater has finished.
    const QString log = sim.stop();
    EXPECT_TRUE(log.contains(QStringLiteral("bank 1 checksum correct")));
    EXPECT_TRUE(log.contains(QStringLiteral("application started")));
}

TEST_F(Updater_Fixture, Reads_The_File_From_Its_Working_Folder) {
    Sim_Process sim({}, store);
    ASSERT_TRUE(sim.ok());
    Device = sim.address();
    Write_Parameters(Parameters(Option_Firmware, false));
    // No argument is passed, so this checks that the updater falls back to Ethernet_Update.xml in
    // its working folder.
    const Run_Result r = Run_Updater();
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(Stored("0x08000.bin"), firmware);
    // With the firmware option alone, the bank 1 area is never written.
    EXPECT_TRUE(Stored("0x07000.bin").isEmpty());
}

TEST_F(Updater_Fixture, A_Bank_1_With_A_Wrong_Checksum_Fails_With_The_Reason) {
    QByteArray bank1 = Read_All(home.filePath(QStringLiteral("P/bin/bank1.bin")));
    // Raising one byte by 1 is enough to make bank 1's stored checksum no longer match its
    // contents.
    bank1[5] = char(bank1[5] + 1);
    Write_All(home.filePath(QStringLiteral("P/bin/bank1.bin")), bank1);
    Sim_Process sim({}, store);
    ASSERT_TRUE(sim.ok());
    Device = sim.address();
    const Run_Result r = Run_Updater({Write_Parameters(Parameters(Option_Configuration))});
    // Exit code 1 marks a failure during the update. Unusable parameters give 2 and a cancel gives
    // 3, as the later tests show.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("checksum of the parameter block is wrong")) << r.err.toStdString();
    EXPECT_TRUE(Stored("0x07000.bin").isEmpty());
    EXPECT_TRUE(Stored("0xA0000.bin").isEmpty()); // stops at the first failure
}

TEST_F(Updater_Fixture, A_Missing_File_Stops_Before_The_Device_Is_Touched) {
    QFile::remove(home.filePath(QStringLiteral("P/bin/bank3.bin")));
    Sim_Process sim({}, store);
    ASSERT_TRUE(sim.ok());
    Device = sim.address();
    const Run_Result r = Run_Updater({Write_Parameters(Parameters(Option_Firmware_And_Configuration))});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("cannot read")) << r.err.toStdString();
    // No "receiving" in the simulator's log shows that the missing bank 3 was found before any
    // data reached the device.
    EXPECT_FALSE(sim.stop().contains(QStringLiteral("receiving")));
}

TEST_F(Updater_Fixture, A_Silent_Device_Fails) {
    // No simulator is started, so nothing answers at this address.
    Device = Free_Device_Address();
    const Run_Result r = Run_Updater({Write_Parameters(Parameters(Option_Firmware, false))});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("does not answer")) << r.err.toStdString();
}

// Three separate ways to reach exit code 2: a parameter file that does not exist, XML whose root
// is never closed, and two arguments instead of one.
TEST_F(Updater_Fixture, Unusable_Parameters_Exit_2) {
    Device = Free_Device_Address();
    EXPECT_EQ(Run_Updater({home.filePath(QStringLiteral("none.xml"))}).exitCode, 2);
    EXPECT_EQ(Run_Updater({Write_Parameters("<Ethernet_Update>")}).exitCode, 2);
    EXPECT_EQ(Run_Updater({QStringLiteral("a"), QStringLiteral("b")}).exitCode, 2);
}

TEST_F(Updater_Fixture, Steps_It_Does_Not_Perform_Are_Refused) {
    Sim_Process sim({}, store);
    ASSERT_TRUE(sim.ok());
    Device = sim.address();
    QByteArray bytes = Parameters(Option_Firmware, false);
    // A plain text replace. It relies on the generated XML containing exactly
    // "<Ope_GoToBoot_Before>0".
    bytes.replace("<Ope_GoToBoot_Before>0", "<Ope_GoToBoot_Before>1");
    const Run_Result r = Run_Updater({Write_Parameters(bytes)});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("does not perform"));
}

TEST(Gateway_Sim, Answers_On_Loopback_Only) {
    QTemporaryDir dir;
    const Run_Result r =
        Run_Program(QStringLiteral("gateway-sim"), {QStringLiteral("--listen"), QStringLiteral("192.0.2.1"),
                                                    QStringLiteral("--store"), dir.path()});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains("loopback"));
    EXPECT_EQ(Run_Program(QStringLiteral("gateway-sim"), {QStringLiteral("--listen")}).exitCode, 2);
}

TEST_F(Updater_Fixture, A_Cancel_Ends_It_Between_Two_Operations_And_It_Says_What_The_Device_Holds) {
    Sim_Process sim({}, store);
    ASSERT_TRUE(sim.ok());
    Device = sim.address();
    // A firmware image large enough that the cancel arrives while its operation runs.
    firmware = Make_Firmware(400000);
    // Rewrites the file that SetUp wrote, this time with 400000 bytes instead of 20000.
    Write_All(home.filePath(QStringLiteral("MASTER/SimKT313.sim")), firmware);
    Write_Parameters(Parameters(Option_Firmware_And_Configuration));
    // Watched as the update dialog watches it: cancelled as soon as the first operation starts.
    TStart_Monitor monitor;
    QByteArray seen;
    // Every chunk of output is collected. The first chunk that makes "operation 1/4" appear
    // triggers a single Cancel, and the Cancelled() check keeps later chunks from cancelling
    // again.
    QObject::connect(&monitor, &TStart_Monitor::Output, [&](const QByteArray& bytes) {
        seen += bytes;
        if (seen.contains("operation 1/4") && !monitor.Cancelled()) monitor.Cancel();
    });
    const TStart_Result r =
        Start_Program(Built_Program(QStringLiteral("Ethernet_Update")), {}, 1, home.path(), 120000, &monitor);
    ASSERT_TRUE(r.started);
    EXPECT_TRUE(r.finished);
    EXPECT_TRUE(r.cancelled);
    EXPECT_EQ(r.exitCode, 3) << r.output.toStdString();
    // The monitor must have received every byte of output, in order, that the result reports.
    EXPECT_EQ(seen, r.output);
    EXPECT_TRUE(r.output.trimmed().endsWith(
        "update cancelled after 1 of 4 operation(s): the device holds the new SimKT313.sim; "
        "the areas of bank1.bin, bank2.bin, bank3.bin are as before"))
        << r.output.toStdString();
    // The operation under way was completed; nothing after it was touched.
    EXPECT_EQ(Stored("0x08000.bin"), firmware);
    // Bank 1 is written by the next operation, so its area stays empty once the cancel takes
    // effect between operations.
    EXPECT_TRUE(Stored("0x07000.bin").isEmpty());
}
