// quillon-cli --variant KT312 check over KNX_SetAccess.xml: nothing on a pass, the window's
// message on the first failure, a line naming the file for a file that cannot be loaded; and
// the CSV round trip of the file.
#include "support/TestUtil.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quillon;
using namespace quillon::test;

namespace {

// Good_Row is one KNX_in_Write row that passes the KT312 check. The other cases are made by
// replacing one attribute in a copy of it. Its Mnemonic holds a comma and escaped quotes, so the
// CSV export has to quote it and the import has to unquote it.
const QByteArray Good_Row =
    "<row Enable=\"Y\" Source_Address=\"1.1.20\" Destination_Address=\"1/2/3\" APCI=\"Write\" "
    "Priority=\"Low\" Format=\"None\" MultiplicationFactor=\"0.5\" Extended=\"N\" "
    "ReTest=\"N\" On_Command=\"N\" On_Change=\"Y\" On_Timer=\"N\" Poll_Time=\"\" "
    "Position=\"0\" Bit_Mode=\"No\" Length=\"14\" TimeOut=\"0\" Mnemonic=\"a, &quot;b&quot;\"/>";

// File wraps the rows in BACnet_to_KNX/KNX_in_Write and adds the SW_VERSION comment. The round
// trip compares bytes, so this trailer has to match what the import writes back.
QByteArray File(const QByteArray& rows) {
    return "<BACnet_to_KNX><KNX_in_Write>" + rows +
           "</KNX_in_Write></BACnet_to_KNX><!--SW_VERSION = 1.000-->";
}

struct Knx_Cli_Case {
    const char* name;
    QByteArray content;
    int exitCode;
    const char* out;
};

// Each test gets its own temporary home. Cli puts --home and --variant KT312 in front of the
// subcommand, so every call goes to the same project under PROJECTS/P.
class Check_KNX : public ::testing::TestWithParam<Knx_Cli_Case> {
protected:
    Run_Result Cli(const QStringList& args) {
        return Run_Program(QStringLiteral("quillon-cli"),
                           QStringList{QStringLiteral("--home"), home.path(), QStringLiteral("--variant"),
                                       QStringLiteral("KT312")} +
                               args);
    }
    QString Project() const { return home.filePath(QStringLiteral("PROJECTS/P")); }
    QTemporaryDir home;
};

} // namespace

TEST_P(Check_KNX, Gives_The_Editors_Verdict) {
    const Knx_Cli_Case& c = GetParam();
    ASSERT_TRUE(QDir().mkpath(Project()));
    // The file has to be written after mkpath, because Write_All is given a path inside the
    // project directory.
    Write_All(Project() + QStringLiteral("/KNX_SetAccess.xml"), c.content);
    const auto r = Cli({QStringLiteral("check"), Project()});
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err.toStdString();
    EXPECT_EQ(r.out.toStdString(), c.out);
}

// Only the first failure is printed, on standard output, and it exits with 1. In the apci case row
// 1 passes and row 2 carries 1024, one past the 1023 limit. The two load failures name the file
// and the missing attribute or element instead of a row.
INSTANTIATE_TEST_SUITE_P(
    Cases, Check_KNX,
    ::testing::Values(
        Knx_Cli_Case{"passes", File(Good_Row), 0, ""},
        Knx_Cli_Case{
            "apci", File(Good_Row + QByteArray(Good_Row).replace("APCI=\"Write\"", "APCI=\"1024\"")), 1,
            "KNX_SetAccess.xml: Error row 2!! [KNX in Write] APCI must be between 0 and 1023 or use the "
            "value Read or Write\n"},
        Knx_Cli_Case{"missing_attribute", File(QByteArray(Good_Row).replace("Length=\"14\" ", "")), 1,
                     "KNX_SetAccess.xml, attribute \"Length\": the attribute is missing\n"},
        Knx_Cli_Case{"missing_section", "<BACnet_to_KNX/>", 1,
                     "KNX_SetAccess.xml, \"KNX_in_Write\": the element is missing\n"}),
    [](const ::testing::TestParamInfo<Knx_Cli_Case>& info) { return std::string(info.param.name); });

TEST_F(Check_KNX, The_File_Round_Trips_Through_Csv) {
    ASSERT_TRUE(QDir().mkpath(Project()));
    const QString file = Project() + QStringLiteral("/KNX_SetAccess.xml");
    // The second row differs from the first only in Enable, so the export has two distinct data
    // lines.
    const QByteArray content = File(Good_Row + QByteArray(Good_Row).replace("Enable=\"Y\"", "Enable=\"N\""));
    Write_All(file, content);
    const QString csv = home.filePath(QStringLiteral("knx.csv"));
    QStringList args{QStringLiteral("table"), QStringLiteral("export"), Project(),
                     QStringLiteral("KNX_SetAccess.xml"), csv};
    ASSERT_EQ(Cli(args).exitCode, 0);
    // One header line and two data lines give three CRLF line ends.
    EXPECT_EQ(Read_All(csv).count("\r\n"), 3);
    // Removing the XML before the import shows that the import rebuilds the file from the CSV
    // alone.
    QFile::remove(file);
    args[1] = QStringLiteral("import");
    const auto r = Cli(args);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // A byte-for-byte comparison, which also covers attribute order, the entity escapes in
    // Mnemonic and the SW_VERSION trailer.
    EXPECT_EQ(Read_All(file), content);
}
