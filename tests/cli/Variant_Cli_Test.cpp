// --variant on both programs: check, build and update for every variant of the family.
#include "support/TestUtil.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quillon;
using namespace quillon::test;

namespace {

// The sixteen codes in the exact order and separators that the help and the refusal messages
// print. Both comparisons are substring matches against this text.
const char* const All_Codes = "KT301, KT302, KT303, KT304, KT305, KT306, KT307, KT308, KT309, KT310, KT311, "
                              "KT312, KT313, KT314, KT315, KT316";

struct Variant_Case {
    const char* code;
    QStringList unchecked; // the variant's files that the checks do not know yet
    bool mqtt;             // the variant has MQTT_Set_Topic.xml
    bool builds;           // its device image can be compiled
};

class Cli_Variant : public ::testing::TestWithParam<Variant_Case> {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        ASSERT_TRUE(QDir().mkpath(project()));
    }
    QString project() const { return home.filePath(QStringLiteral("PROJECTS/P")); }
    // Run puts --home and --variant <code> in front of the subcommand for every call.
    Run_Result Run(const QStringList& args) {
        return Run_Program(QStringLiteral("quillon-cli"),
                           QStringList{QStringLiteral("--home"), home.path(), QStringLiteral("--variant"),
                                       QString::fromLatin1(GetParam().code)} +
                               args);
    }
    // One warning line for each unchecked file, in the order of the case's list, because the whole
    // of standard error is compared with it.
    QByteArray Expected_Warnings() const {
        QByteArray lines;
        for (const QString& f : GetParam().unchecked)
            lines += "warning: " + f.toLatin1() + ": not yet supported for " + GetParam().code +
                     ": the file is not checked\n";
        return lines;
    }
    QTemporaryDir home;
};

TEST_P(Cli_Variant, EmptyProjectPassesAndNamesWhatIsNotChecked) {
    // With no files, check passes, prints nothing on standard output and writes only the
    // unchecked-file warnings to standard error.
    const auto r = Run({QStringLiteral("check"), project()});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    EXPECT_EQ(r.err, Expected_Warnings());
}

TEST_P(Cli_Variant, ChecksTheFilesOfTheVariantOnly) {
    // The shared files fail for every variant; the MQTT file only where the variant has it; a
    // file of a variant's own editor is named, never passed as checked.
    Write_All(project() + QStringLiteral("/ParGen.xml"),
              "<Par_Gen><Eth_Conn_Enable_DNS>1</Eth_Conn_Enable_DNS><Eth_Conn_Primary_DNS2>999"
              "</Eth_Conn_Primary_DNS2></Par_Gen>");
    Write_All(project() + QStringLiteral("/OPC_UA_Client.xml"), "<OPC_UA_Client>");
    Write_All(project() + QStringLiteral("/MQTT_Set_Topic.xml"), "<MQTT_Set_Topic>");
    // The unchecked files are written broken. Because they are not checked, they add no output
    // line, only their warning.
    for (const QString& f : GetParam().unchecked) Write_All(project() + QLatin1Char('/') + f, "<broken");
    const auto r = Run({QStringLiteral("check"), project()});
    EXPECT_EQ(r.exitCode, 1);
    const QList<QByteArray> lines = r.out.trimmed().split('\n');
    // Each check failure adds one output line. The MQTT line appears only for variants that have
    // that file.
    ASSERT_EQ(lines.size(), GetParam().mqtt ? 3 : 2) << r.out.toStdString();
    EXPECT_EQ(lines[0], QByteArray("ParGen.xml: Error Primary DNS!! DNS 2 must be between 0 and 255"));
    EXPECT_TRUE(lines[1].startsWith("OPC_UA_Client.xml: ")) << lines[1].toStdString();
    if (GetParam().mqtt) {
        EXPECT_TRUE(lines[2].startsWith("MQTT_Set_Topic.xml: ")) << lines[2].toStdString();
    }
    EXPECT_EQ(r.err, Expected_Warnings());
}

TEST_P(Cli_Variant, BuildsOnlyWhereTheImageCompilerExists) {
    const auto r = Run({QStringLiteral("build"), project()});
    if (GetParam().builds) {
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        // bank3.bin in the project's bin directory is the sign that a build succeeded.
        EXPECT_TRUE(QFileInfo::exists(project() + QStringLiteral("/bin/bank3.bin")));
        return;
    }
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, QByteArray("The device image of ") + GetParam().code +
                         " cannot be built yet: this version of the configurator has no image compiler for "
                         "it.\n");
    // A refused build must not even create bin.
    EXPECT_FALSE(QFileInfo::exists(project() + QStringLiteral("/bin")));
    // The update compiles first: refused the same way, before anything is written.
    const auto u =
        Run({QStringLiteral("update"), project(), QStringLiteral("--ip"), QStringLiteral("127.0.0.1")});
    EXPECT_EQ(u.exitCode, 1);
    EXPECT_EQ(u.err, r.err);
    // The refused update must leave no Ethernet_Update.xml in the home.
    EXPECT_FALSE(QFileInfo::exists(home.filePath(QStringLiteral("Ethernet_Update.xml"))));
}

// None is the empty list of unchecked files.
const QStringList None;

// Only KT313 has MQTT_Set_Topic.xml and an image compiler. KT305, KT307 and KT316 each have files
// that are not checked.
INSTANTIATE_TEST_SUITE_P(
    All, Cli_Variant,
    ::testing::Values(Variant_Case{"KT301", None, false, false}, Variant_Case{"KT302", None, false, false},
                      Variant_Case{"KT303", None, false, false}, Variant_Case{"KT304", None, false, false},
                      Variant_Case{"KT305", {"BACnet_Slave_SetAccess.xml"}, false, false},
                      Variant_Case{"KT306", None, false, false},
                      Variant_Case{
                          "KT307", {"SDO_Client_CANopen.xml", "SDO_Server_CANopen.xml"}, false, false},
                      Variant_Case{"KT308", None, false, false}, Variant_Case{"KT309", None, false, false},
                      Variant_Case{"KT310", None, false, false}, Variant_Case{"KT311", None, false, false},
                      Variant_Case{"KT312", None, false, false}, Variant_Case{"KT313", None, true, true},
                      Variant_Case{"KT314", None, false, false}, Variant_Case{"KT315", None, false, false},
                      Variant_Case{"KT316", {"SNMP_Trap.xml"}, false, false}),
    [](const ::testing::TestParamInfo<Variant_Case>& info) { return std::string(info.param.code); });

struct Refused_Case {
    const char* program;
    QStringList args;
};

class Variant_Refused : public ::testing::TestWithParam<Refused_Case> {};

// Runs both programs. An unknown code exits with 2, names all sixteen codes, prints nothing on
// standard output and creates nothing in the home. "kt313" is refused, so the code's case has to
// match.
TEST_P(Variant_Refused, UnknownCodeIsAUsageErrorNamingTheCodes) {
    QTemporaryDir home;
    const auto r = Run_Program(QString::fromLatin1(GetParam().program),
                               QStringList{QStringLiteral("--home"), home.path()} + GetParam().args);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains(All_Codes)) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_TRUE(QDir(home.path()).isEmpty()); // nothing created
}

INSTANTIATE_TEST_SUITE_P(Both, Variant_Refused,
                         ::testing::Values(Refused_Case{"quillon-cli", {"--variant", "KT317", "check", "."}},
                                           Refused_Case{"quillon-cli", {"--variant", "kt313", "check", "."}},
                                           Refused_Case{"quillon-cli", {"--variant"}},
                                           Refused_Case{"quillon", {"--variant", "KT300"}},
                                           Refused_Case{"quillon", {"--variant", "MQTT", "--version"}}),
                         [](const ::testing::TestParamInfo<Refused_Case>& info) {
                             // The tests are named by index, because the arguments contain
                             // characters that a test name cannot hold.
                             return std::to_string(info.index);
                         });

TEST(Variant_Help, BothProgramsListTheSixteenCodes) {
    for (const char* program : {"quillon-cli", "quillon"}) {
        const auto r = Run_Program(QString::fromLatin1(program), {QStringLiteral("--help")});
        EXPECT_EQ(r.exitCode, 0) << program;
        EXPECT_TRUE(r.out.contains("--variant")) << program;
        // The GUI's help wraps its lines: compare without the breaks.
        EXPECT_TRUE(r.out.simplified().contains(All_Codes)) << r.out.toStdString();
    }
}

TEST(Variant_Version, NamesTheChosenVariant) {
    const auto r =
        Run_Program(QStringLiteral("quillon"),
                    {QStringLiteral("--variant"), QStringLiteral("KT307"), QStringLiteral("--version")});
    EXPECT_EQ(r.exitCode, 0);
    // The version line is the program name, "SW" with the chosen code, and the version number.
    EXPECT_EQ(r.out, QByteArray("quillon SWKT307 1.005\n"));
}

} // namespace
