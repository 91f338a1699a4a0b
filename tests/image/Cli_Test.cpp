// The build and listing commands of quillon-cli, run as programs.
#include "Image_Test_Util.h"

#include "image/core/Bank_Listing.h"
#include "support/TestUtil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quillon;
using namespace quillon::test;

namespace {

// Each test gets its own temporary home folder and its own scratch project, and both are deleted
// when the test ends. Every run therefore starts from the same empty state.
class Cli : public ::testing::Test {
protected:
    // Passed to every run as the value of --home.
    QTemporaryDir home;
    Project project;

    // Prepends --home and the fixture's folder to the given arguments. The result carries the exit
    // code and the raw standard output and error bytes, which the tests search as text.
    Run_Result Cli_Run(const QStringList& args) {
        return Run_Program(QStringLiteral("quillon-cli"), QStringList{"--home", home.path()} + args);
    }
    void Write_Sample() {
        project.write("ParGen.xml", Par_Gen_Xml({{"MQTT_Server_URL", "broker"}, {"NTP_Server_URL", "ntp"}}));
        project.write(
            "OPC_UA_Client.xml",
            OPC_UA_Client_Xml({Server_Xml({{"ServerAddress", "opc.tcp://h:4840"}},
                                          {Var_Xml({{"NodeType", "String"}, {"NodeID", "Temp"}})})}));
        project.write(
            "MQTT_Set_Topic.xml",
            MQTT_Set_Topic_Xml(
                {Publish_Row({{"Topic", "a/b"}, {"DataType", "Int"}, {"Dimension", "2"}, {"Position", "0"}})},
                {}));
    }
};

// The files written by the program must match, byte for byte, what the library compiler builds
// in-process from the same folder. The two paths may therefore never drift apart.
TEST_F(Cli, BuildWritesTheThreeBankFiles) {
    Write_Sample();
    const Run_Result r = Cli_Run({"build", project.path()});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const TImage_Banks banks = project.build();
    EXPECT_EQ(Read_All(project.file("bin/bank1.bin")), banks.bank1);
    EXPECT_EQ(Read_All(project.file("bin/bank2.bin")), banks.bank2);
    EXPECT_EQ(Read_All(project.file("bin/bank3.bin")), banks.bank3);
    // The summary line gives each file with its size, e.g. "bank2.bin: 17 bytes" for an empty
    // project.
    EXPECT_TRUE(r.out.contains("bank2.bin: " + QByteArray::number(banks.bank2.size()) + " bytes"))
        << r.out.toStdString();
}

// No project files are written, so the banks have their smallest sizes. The "sub" folder does not
// exist yet and must be created, and the default bin folder must stay absent.
TEST_F(Cli, BuildIntoAnotherFolder) {
    QTemporaryDir out;
    const QString dir = out.path() + "/sub";
    const Run_Result r = Cli_Run({"build", project.path(), "--out", dir});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(QFileInfo(dir + "/bank1.bin").size(), 2048);
    EXPECT_EQ(QFileInfo(dir + "/bank2.bin").size(), 17);
    EXPECT_EQ(QFileInfo(dir + "/bank3.bin").size(), 174);
    EXPECT_FALSE(QFileInfo::exists(project.file("bin")));
}

// The failure must be exit code 1, with a message that names the file, the row counted from 1, and
// the attribute. No bin folder may appear and standard output must stay empty.
TEST_F(Cli, BuildStopWritesNothing) {
    // A row the editor accepts (nothing checks QoS there) that the compiler cannot convert.
    project.write(
        "MQTT_Set_Topic.xml",
        MQTT_Set_Topic_Xml(
            {Publish_Row({{"QoS", "x"}, {"DataType", "Int"}, {"Dimension", "2"}, {"Position", "0"}})}, {}));
    const Run_Result r = Cli_Run({"build", project.path()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("MQTT_Set_Topic.xml, publish row 1, attribute \"QoS\""))
        << r.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(project.file("bin")));
    EXPECT_TRUE(r.out.isEmpty());
}

// Exit code 1 is for a project that cannot be built. Exit code 2 is for a wrong command line: no
// project, --out without a value, or an unknown option.
TEST_F(Cli, BuildRefusesAMissingProjectAndBadArguments) {
    EXPECT_EQ(Cli_Run({"build", project.path() + "/nothing"}).exitCode, 1);
    EXPECT_EQ(Cli_Run({"build"}).exitCode, 2);
    EXPECT_EQ(Cli_Run({"build", project.path(), "--out"}).exitCode, 2);
    EXPECT_EQ(Cli_Run({"build", project.path(), "--fast"}).exitCode, 2);
}

// Two files times three commands gives six cases.
TEST_F(Cli, AnEmptyProjectFileIsRefusedWithItsName) {
    // A file that is there but holds nothing is no missing file: check, build and update
    // name it and stop, and no bank is written.
    for (const char* file : {"OPC_UA_Client.xml", "MQTT_Set_Topic.xml"}) {
        for (const QStringList& command :
             {QStringList{"check"}, QStringList{"build"}, QStringList{"update", "--ip", "127.0.0.1"}}) {
            // The trace names the failing file and command, since the loop runs six cases inside
            // one test.
            SCOPED_TRACE(std::string(file) + " " + command.join(' ').toStdString());
            // The sample is rewritten each time so that only the one file under test is empty.
            Write_Sample();
            project.write(file, QByteArray());
            // Removed first so that the final check sees only what this run writes.
            QFile::remove(project.file("bin/bank2.bin"));
            const Run_Result r = Cli_Run(QStringList{command[0], project.path()} + command.mid(1));
            // Check writes its report to standard output while the others write to standard error,
            // so both are joined before searching.
            const QString said = QString::fromUtf8(r.out + r.err); // check reports on its output
            EXPECT_EQ(r.exitCode, 1) << said.toStdString();
            EXPECT_TRUE(said.contains(QLatin1String(file) + QLatin1String(": the file is empty")))
                << said.toStdString();
            EXPECT_FALSE(QFileInfo::exists(project.file("bin/bank2.bin")));
        }
    }
}

// 2200 servers, each with a long address, push bank 2 past its size limit. Check and build must
// report it with the same sentence and the same three numbers.
TEST_F(Cli, CheckRefusesWhatTheBuildRefusesForSize) {
    QStringList servers;
    for (int i = 0; i < 2200; ++i)
        servers.append(Server_Xml({{"ServerAddress", "opc.tcp://10.0.0.1:4840/some/longer/path"}}, {}));
    project.write("OPC_UA_Client.xml", OPC_UA_Client_Xml(servers));
    const Run_Result check = Cli_Run({"check", project.path()});
    const Run_Result build = Cli_Run({"build", project.path()});
    EXPECT_EQ(check.exitCode, 1) << check.out.toStdString();
    EXPECT_EQ(build.exitCode, 1) << build.err.toStdString();
    const QRegularExpression limit(QStringLiteral("the OPC UA client section \\(bank 2\\) needs \\d+ bytes, "
                                                  "\\d+ more than its limit of \\d+"));
    const QString checkSaid = QString::fromUtf8(check.out), buildSaid = QString::fromUtf8(build.err);
    const QRegularExpressionMatch inCheck = limit.match(checkSaid), inBuild = limit.match(buildSaid);
    ASSERT_TRUE(inCheck.hasMatch()) << checkSaid.toStdString();
    ASSERT_TRUE(inBuild.hasMatch()) << buildSaid.toStdString();
    // captured() with no argument is the whole match, so the byte counts in both messages must be
    // equal.
    EXPECT_EQ(inCheck.captured(), inBuild.captured());
    EXPECT_TRUE(checkSaid.startsWith(QLatin1String("OPC_UA_Client.xml"))) << checkSaid.toStdString();
}

// bin is made a symbolic link to another temporary folder. The build must refuse it with exit code
// 2 and leave the link target empty.
TEST_F(Cli, ALinkedBinFolderIsNotWrittenThrough) {
    // One rule for links: the program never writes through one, a bank file or the bin folder.
    Write_Sample();
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QFile::link(elsewhere.path(), project.file("bin")));
    const Run_Result r = Cli_Run({"build", project.path()});
    EXPECT_EQ(r.exitCode, 2); // as any folder the banks cannot be written to
    EXPECT_TRUE(r.err.contains("is a symbolic link")) << r.err.toStdString();
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
}

// Listing all three banks shows each field's offset and name and, for strings, the quoted text.
// For example, offset 0x00590 in bank 1 is the MQTT section address, and the 4-byte string is the
// node ID "Temp".
TEST_F(Cli, ListingShowsFieldsWithTheirTexts) {
    Write_Sample();
    ASSERT_EQ(Cli_Run({"build", project.path()}).exitCode, 0);
    const Run_Result r = Cli_Run({"inspect", project.file("bin/bank1.bin"), project.file("bin/bank2.bin"),
                                  project.file("bin/bank3.bin")});
    ASSERT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
    const QString out = QString::fromUtf8(r.out);
    EXPECT_TRUE(out.contains("Bank 1: communication parameters, 2048 bytes")) << out.toStdString();
    EXPECT_TRUE(out.contains("0x00590  mqtt_section_address")) << out.toStdString();
    EXPECT_TRUE(out.contains("\"opc.tcp://h:4840\"")) << out.toStdString();
    EXPECT_TRUE(out.contains("string 4 bytes at")) << out.toStdString();
    EXPECT_TRUE(out.contains("\"Temp\"")) << out.toStdString();
    EXPECT_TRUE(out.contains("\"broker\"")) << out.toStdString();
    EXPECT_TRUE(out.contains("publish[1].Publish_Topic")) << out.toStdString();
    // No field may be flagged, i.e. the listing holds no " ! " sequence.
    EXPECT_FALSE(out.contains(" ! ")) << out.toStdString();
}

// The JSON listing has a "banks" array. Bank 2 is loaded at 0xA0000. Its first server record
// follows the 16-byte header of four 32-bit words, so the server address reference sits at offset
// 16.
TEST_F(Cli, ListingAsJson) {
    Write_Sample();
    ASSERT_EQ(Cli_Run({"build", project.path()}).exitCode, 0);
    const Run_Result r = Cli_Run({"inspect", "--json", project.file("bin/bank2.bin")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QJsonObject bank = QJsonDocument::fromJson(r.out).object()["banks"].toArray()[0].toObject();
    EXPECT_EQ(bank["bank"].toInt(), 2);
    EXPECT_EQ(bank["load_address"].toInteger(), 0xA0000);
    bool found = false;
    for (const QJsonValue& v : bank["fields"].toArray()) {
        const QJsonObject f = v.toObject();
        if (f["name"].toString() == "server[1].server_address_add") {
            found = true;
            EXPECT_EQ(f["offset"].toInt(), 16);
            EXPECT_EQ(f["text"].toString(), "opc.tcp://h:4840");
        }
    }
    EXPECT_TRUE(found);
    EXPECT_TRUE(bank["problems"].toArray().isEmpty());
}

// Bank 1 is damaged under its checksum, which is the byte sum of the first 2044 bytes. Bank 2 is
// cut short: its last bytes hold the server address text, so that text's reference now points past
// the end.
TEST_F(Cli, ListingReportsDamage) {
    Write_Sample();
    ASSERT_EQ(Cli_Run({"build", project.path()}).exitCode, 0);
    QByteArray b1 = Read_All(project.file("bin/bank1.bin"));
    b1[0x47C] = 'X';
    Write_All(project.file("bin/bank1.bin"), b1);
    QByteArray b2 = Read_All(project.file("bin/bank2.bin"));
    b2.chop(3); // the string identifier now reaches beyond the end
    Write_All(project.file("bin/bank2.bin"), b2);
    const Run_Result r = Cli_Run({"inspect", project.file("bin/bank1.bin"), project.file("bin/bank2.bin")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.contains("checksum does not match")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("reaches beyond the end of the bank")) << r.out.toStdString();
}

// "hello" is 5 bytes whose name and content match no bank, so it fails with code 1, as does a
// missing file. Bank 4 and an empty file list are command-line errors with code 2.
TEST_F(Cli, ListingOfUnknownAndMissingFiles) {
    project.write("data.bin", "hello");
    EXPECT_EQ(Cli_Run({"inspect", project.file("data.bin")}).exitCode, 1);
    EXPECT_EQ(Cli_Run({"inspect", project.file("none.bin")}).exitCode, 1);
    EXPECT_EQ(Cli_Run({"inspect", "--bank", "4", project.file("data.bin")}).exitCode, 2);
    EXPECT_EQ(Cli_Run({"inspect"}).exitCode, 2);
    // Forced as bank 3, five bytes are too short for the fixed part.
    const Run_Result r = Cli_Run({"inspect", "--bank", "3", project.file("data.bin")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.contains("beyond the end")) << r.out.toStdString();
}

// ---- The reader on hostile bytes ----------------------------------------------------------

TEST(Bank_Listing, GuessesTheBankFromNameOrContent) {
    Project p;
    const TImage_Banks banks = p.build();
    // The file name decides even when the content is empty.
    EXPECT_EQ(image::Guess_Bank("x/bank3.bin", QByteArray()), 3);
    EXPECT_EQ(image::Guess_Bank("a.bin", banks.bank1), 1);
    EXPECT_EQ(image::Guess_Bank("a.bin", banks.bank2), 2);
    EXPECT_EQ(image::Guess_Bank("a.bin", banks.bank3), 3);
    // A buffer of bank 1's size filled with ones is still not taken for any bank.
    EXPECT_EQ(image::Guess_Bank("a.bin", QByteArray(2048, 1)), 0);
}

// The server count is 0xFFFFFFFF. The listing must report a problem and stop within 200 fields
// instead of walking 4 billion records.
TEST(Bank_Listing, HugeCountsStopTheListing) {
    // 4 billion servers whose records all fit: the table address points at the header.
    QByteArray b = Bytes().u32(0xFFFFFFFF).u32(0).u32(0xA0010).u32(0xA0000).zeros(64);
    const image::TBank_Report r = image::Read_Bank_Fields(b, 2);
    EXPECT_FALSE(r.problems.isEmpty());
    EXPECT_LT(r.fields.size(), 200);
}

// The header declares 100 servers. Each one claims 0xFFFFFFFF variables starting at 0xA0010, so
// all the claimed tables overlap.
TEST(Bank_Listing, OverlappingTablesAreBounded) {
    // Every server points its variables at the same place with the largest count.
    Bytes b;
    b.u32(100).u32(0).u32(0xA0000).u32(0xA0010);
    for (int i = 0; i < 100; ++i)
        b.u32(0xA0000)
            .u32(0)
            .u32(0xA0000)
            .u32(0xA0000)
            .u32(0xA0000)
            .u32(0xA0000)
            .u32(0)
            .u32(0)
            .u32(0xFFFFFFFF)
            .u32(0xA0010);
    const image::TBank_Report r = image::Read_Bank_Fields(b, 2);
    EXPECT_FALSE(r.problems.isEmpty());
    // The bound is the 4 header fields, plus 10 fields per 40-byte server record, plus 11 fields
    // for each 36-byte variable record that could fit in the bank, plus one. Here that is 4 + 1000
    // + (4016 / 36 + 1) × 11 = 2236.
    EXPECT_LE(r.fields.size(), 4 + 100 * 10 + (b.bytes().size() / 36 + 1) * 11);
}

// Unusual but valid input must read back with no problem: a UTF-8 client ID, a subscribe row with
// an empty topic, a ByteString node, and a server with a write variable.
TEST(Bank_Listing, BuiltBanksHaveNoProblems) {
    Project p;
    p.write("ParGen.xml", Par_Gen_Xml({{"MQTT_Client_ID", QString::fromUtf8("caf\xc3\xa9")}}));
    p.write("MQTT_Set_Topic.xml",
            MQTT_Set_Topic_Xml({Publish_Row({})}, {Subscribe_Row({}), Subscribe_Row({{"Topic", ""}})}));
    p.write("OPC_UA_Client.xml",
            OPC_UA_Client_Xml({Server_Xml({}, {Var_Xml({{"NodeType", "ByteString"}, {"NodeID", "AQID"}})},
                                          {Var_Xml({})})}));
    const TImage_Banks banks = p.build();
    for (int bank = 1; bank <= 3; ++bank) {
        const QByteArray& bytes = bank == 1 ? banks.bank1 : bank == 2 ? banks.bank2 : banks.bank3;
        const image::TBank_Report r = image::Read_Bank_Fields(bytes, bank);
        EXPECT_TRUE(r.problems.isEmpty()) << bank << ": " << r.problems.join("; ").toStdString();
    }
    const image::TBank_Report r3 = image::Read_Bank_Fields(banks.bank3, 3);
    bool found = false;
    for (const image::TBank_Field& f : r3.fields)
        if (f.name == "Connect_Data.ClientID") found = f.text == QString::fromUtf8("caf\xc3\xa9");
    EXPECT_TRUE(found);
}

} // namespace
