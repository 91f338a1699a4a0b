// quillon-cli --variant KT309 over the DMX default values: check gives nothing on a pass, the
// window's message on the first failure, a line naming the file when it cannot be loaded, and
// warnings for a channel count outside a DMX universe and for rows beyond the channels; the
// CSV export holds every channel and its import writes the file back as the window does.
#include "params/core/ParGen_File.h"
#include "support/TestUtil.h"
#include "variants/core/Variant.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quillon;
using namespace quillon::test;

namespace {

// Builds `count` identical rows. Unlike the frame files, the DMX file uses capitalised Row
// elements.
QByteArray Rows(int count, const QByteArray& attributes) {
    QByteArray rows;
    for (int i = 0; i < count; ++i) rows += "<Row " + attributes + "/>";
    return rows;
}

// The temporary home and the command-line helpers, shared by the parameterised and the plain
// fixtures below.
class Dmx_Cli {
protected:
    // Prepends the home folder and the KT309 variant to every command.
    Run_Result Cli(const QStringList& args) {
        return Run_Program(QStringLiteral("quillon-cli"),
                           QStringList{QStringLiteral("--home"), home.path(), QStringLiteral("--variant"),
                                       QStringLiteral("KT309")} +
                               args);
    }
    QString Project() const { return home.filePath(QStringLiteral("PROJECTS/P")); }
    // The project's ParGen.xml as the parameter window writes it, with `channels` channels.
    void Set_Channels(const char* channels) {
        ASSERT_TRUE(QDir().mkpath(Project()));
        // Starts from the parameter defaults and overrides only the channel count, which is stored
        // as text.
        pargen::TParGen_Values v = pargen::Default_Values(true);
        v[pargen::DMX_Num_Channels] = QString::fromLatin1(channels);
        ASSERT_TRUE(pargen::Save_ParGen(Project() + QStringLiteral("/ParGen.xml"), v,
                                        *Find_Variant(QStringLiteral("KT309")), nullptr));
    }
    // Each fixture instance gets its own temporary home, removed when the test ends.
    QTemporaryDir home;
};

struct Check_Case {
    const char* name;
    const char* channels;
    QByteArray content;
    int exitCode;
    const char* out; // whole standard output
    const char* err; // a part of standard error, or empty for none
};

class Check_Dmx : public Dmx_Cli, public ::testing::TestWithParam<Check_Case> {};

} // namespace

TEST_P(Check_Dmx, Gives_The_Editors_Verdict) {
    const Check_Case& c = GetParam();
    // ParGen.xml comes first, since the table's row count follows its channel count.
    Set_Channels(c.channels);
    Write_All(Project() + QStringLiteral("/DMX_Default_Values.xml"), c.content);
    const auto r = Cli({QStringLiteral("check"), Project()});
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err.toStdString();
    EXPECT_EQ(r.out.toStdString(), c.out);
    // Looser than the frame tests: standard error may hold other lines, just none naming the DMX
    // file.
    if (*c.err)
        EXPECT_TRUE(r.err.contains(c.err)) << r.err.toStdString();
    else
        EXPECT_FALSE(r.err.contains("DMX_Default_Values.xml")) << r.err.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Check_Dmx,
    ::testing::Values(
        Check_Case{"passes", "4",
                   "<DMX_Default_Values>" + Rows(4, "Default_Value='255'") +
                       "</DMX_Default_Values><!--SW_VERSION = 1.000-->",
                   0, "", ""},
        Check_Case{
            "value_out_of_range", "4",
            "<DMX_Default_Values><Row Default_Value='1'/><Row Default_Value='256'/></DMX_Default_Values>", 1,
            "DMX_Default_Values.xml: Error row 2!! Default Value must be between 0 and 255\n", ""},
        Check_Case{"empty_value", "4", "<DMX_Default_Values><Row Default_Value=''/></DMX_Default_Values>", 1,
                   "DMX_Default_Values.xml: Error row 1!! Default Value must be between 0 and 255\n", ""},
        // Channels beyond the count are not loaded, so not checked, and named as left out.
        Check_Case{
            "beyond_the_channels", "2",
            "<DMX_Default_Values>" + Rows(2, "Default_Value='1'") + "<Row Default_Value='abc'/>" +
                "</DMX_Default_Values>",
            0, "",
            "warning: DMX_Default_Values.xml: the file holds 1 more rows than the table's 2; they were "
            "left out"},
        Check_Case{
            "not_well_formed", "4", "<DMX_Default_Values><Row", 1,
            "DMX_Default_Values.xml: the file is not well-formed XML (line 1, column 21: unclosed token)\n",
            ""}),
    [](const ::testing::TestParamInfo<Check_Case>& info) { return std::string(info.param.name); });

namespace {
class Dmx_Cli_Test : public Dmx_Cli, public ::testing::Test {};
} // namespace

// A count of 600 fails the parameter check, giving exit code 1 and a stdout line. The DMX table
// still loads, but only 512 channels, which is why the warning says the table shows 512.
TEST_F(Dmx_Cli_Test, A_Count_Outside_The_Universe_Is_Named_Besides_The_Parameter_Failure) {
    Set_Channels("600");
    Write_All(Project() + QStringLiteral("/DMX_Default_Values.xml"),
              "<DMX_Default_Values>" + Rows(512, "Default_Value='0'") + "</DMX_Default_Values>");
    const auto r = Cli({QStringLiteral("check"), Project()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out.toStdString(), "ParGen.xml: Error DMX!! Number of Channels must be between 1 and 512\n");
    EXPECT_TRUE(
        r.err.contains("warning: DMX_Default_Values.xml: DMX_Num_Channels of ParGen.xml is 600: a DMX "
                       "universe has 1 to 512 channels, the table shows 512"))
        << r.err.toStdString();
}

// With 24 channels and a file holding one row, the export writes a header plus 24 lines, 25 CRLF
// endings in all. Channels missing from the file come out as "0,".
TEST_F(Dmx_Cli_Test, The_Csv_Holds_Every_Channel_And_Imports_Back) {
    Set_Channels("24");
    const QString file = Project() + QStringLiteral("/DMX_Default_Values.xml");
    Write_All(file,
              "<DMX_Default_Values><Row Default_Value='7' Mnemonic='dimmer, \"a\"'/></DMX_Default_Values>");
    const QString csv = home.filePath(QStringLiteral("dmx.csv"));
    const QStringList args{QStringLiteral("table"), QStringLiteral("export"), Project(),
                           QStringLiteral("DMX_Default_Values.xml"), csv};
    ASSERT_EQ(Cli(args).exitCode, 0);
    const QByteArray exported = Read_All(csv);
    EXPECT_EQ(exported.count("\r\n"), 1 + 24);
    // Commas and quotes in the mnemonic make CSV quote the field and double its inner quotes.
    EXPECT_TRUE(exported.startsWith("Default_Value,Mnemonic\r\n7,\"dimmer, \"\"a\"\"\"\r\n0,\r\n"))
        << exported.constData();
    // The file is removed, so the import must rebuild it from the CSV alone.
    QFile::remove(file);
    QStringList import = args;
    import[1] = QStringLiteral("import");
    const auto r = Cli(import);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The import writes all 24 rows back: the row of 7, then 23 rows of 0 with empty mnemonics.
    // Quotes are escaped as &quot; and the file ends with the version comment.
    EXPECT_EQ(Read_All(file),
              "<DMX_Default_Values><Row Default_Value=\"7\" Mnemonic=\"dimmer, &quot;a&quot;\"/>" +
                  Rows(23, "Default_Value=\"0\" Mnemonic=\"\"") +
                  "</DMX_Default_Values><!--SW_VERSION = 1.000-->");
}
