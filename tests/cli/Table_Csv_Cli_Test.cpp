// quillon-cli table export / import: the round trip of every registered table file leaves the
// file as the window wrote it, and a CSV that does not fit or fails the check changes nothing.
#include "frames/core/CAN_Frames.h"
#include "image/core/Table_Registry.h"
#include "shell/core/Table_Csv.h"
#include "support/TestUtil.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace quillon {
namespace {

using test::Read_All;
using test::Run_Program;
using test::Write_All;

// Rows as a user fills them: every stored column with a value its kind takes, texts with the
// characters a CSV must quote.
TRow_List Sample_Rows(const TTable_Section& s, int count) {
    // The rows start from the section's reset rows, cut to count. Every column is then overwritten
    // in the loop below.
    TRow_List rows = s.Reset_Rows().mid(0, count);
    for (int r = 0; r < count; ++r)
        for (int c = 1; c <= s.Column_Count(); ++c) {
            const TGrid_Column& g = s.columns[c - 1].grid;
            QString& cell = rows[r][c - 1];
            if (g.kind == TColumn_Kind::Check)
                cell = (r + c) % 2 ? QStringLiteral("Y") : QStringLiteral("N");
            else if (!g.items.isEmpty())
                cell = g.items[(r + c) % g.items.size()];
            else
                cell = QStringLiteral("v%1, \"q\"\nline %2").arg(r).arg(c);
        }
    return rows;
}

class Table_Csv_Cli : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(Project())); }
    QString Project() const { return home.filePath(QStringLiteral("PROJECTS/P")); }
    QString Csv() const { return home.filePath(QStringLiteral("rows.csv")); }
    test::Run_Result Table(const QString& variant, const QString& mode, const QString& file,
                           const QStringList& more = {}) {
        return Run_Program(QStringLiteral("quillon-cli"),
                           QStringList{QStringLiteral("--home"), home.path(), QStringLiteral("--variant"),
                                       variant, QStringLiteral("table"), mode, Project(), file, Csv()} +
                               more);
    }
    QTemporaryDir home;
};

} // namespace

// Uses the library directly, without running the program. Each registered file is serialized,
// parsed, then sent through CSV section by section and serialized again, and the result has to
// equal the first serialization.
TEST(Table_Csv, Export_Then_Import_Of_Every_Registered_File_Gives_The_Same_File) {
    for (const TTable_Entry& e : Table_Entries()) {
        const TTable_Description& description = e.description();
        SCOPED_TRACE(description.fileName.toStdString());
        QList<TRow_List> rows;
        for (const TTable_Section& s : description.sections) rows << Sample_Rows(s, 5);
        QByteArray written;
        // Serialize_Table and Parse_Table give a false value on success, hence ASSERT_FALSE.
        ASSERT_FALSE(Serialize_Table(description, rows, written));
        QList<TRow_List> loaded;
        ASSERT_FALSE(Parse_Table(description, written, loaded));
        // back starts as a copy of loaded, and Table_From_Csv then overwrites each section in it.
        QList<TRow_List> back = loaded;
        for (int s = 0; s < description.sections.size(); ++s) {
            const QByteArray csv = Table_To_Csv(description, s, loaded[s]);
            // The header and a line per row; line breaks inside texts stay quoted.
            EXPECT_EQ(csv.count("\r\n"), 1 + 5) << csv.constData();
            const auto failure = Table_From_Csv(description, s, csv, back[s]);
            ASSERT_FALSE(failure) << failure->Detail().toStdString();
        }
        QByteArray again;
        ASSERT_FALSE(Serialize_Table(description, back, again));
        EXPECT_EQ(again, written);
    }
}

namespace {

// Two frames in the form the program writes. The second row is disabled and its COBID 99999 lies
// outside the 0..2047 range that bad_cell is refused for, yet the round trip exits with 0. The
// Mnemonic has a comma and escaped quotes.
const QByteArray Two_Frames =
    "<Receive_Frames><row Enable=\"Y\" COBID=\"256\" CAN_Type=\"2.0A (11 bits)\" Dim=\"2\" TimeOut=\"0\" "
    "Byte1=\"0\" Byte2=\"None\" Byte3=\"\" Byte4=\"\" Byte5=\"\" Byte6=\"\" Byte7=\"\" Byte8=\"\" "
    "Mnemonic=\"speed, &quot;rpm&quot;\"/><row Enable=\"N\" COBID=\"99999\" CAN_Type=\"2.0A (11 bits)\" "
    "Dim=\"1\" TimeOut=\"0\" Byte1=\"\" Byte2=\"\" Byte3=\"\" Byte4=\"\" Byte5=\"\" Byte6=\"\" Byte7=\"\" "
    "Byte8=\"\" Mnemonic=\"\"/></Receive_Frames><!--SW_VERSION = 1.000-->";
// The header the export writes for Receive_Frames: every column in file order, ending in CRLF.
const QByteArray Header = "Enable,COBID,CAN_Type,Dim,TimeOut,Byte1,Byte2,Byte3,Byte4,Byte5,Byte6,Byte7,Byte8,"
                          "Mnemonic\r\n";

struct Import_Case {
    const char* name;
    QByteArray csv;
    const char* err; // whole standard error
};

// Combines the CLI fixture with the case parameter, so each import case gets its own home and
// project.
class Table_Csv_Import : public Table_Csv_Cli, public ::testing::WithParamInterface<Import_Case> {};

} // namespace

TEST_F(Table_Csv_Cli, The_Receive_Frames_Round_Trip_Byte_For_Byte) {
    const QString file = Project() + QStringLiteral("/CAN_Rec_Frames.xml");
    Write_All(file, Two_Frames);
    ASSERT_EQ(Table(QStringLiteral("KT306"), QStringLiteral("export"), QStringLiteral("CAN_Rec_Frames.xml"))
                  .exitCode,
              0);
    // Empty attributes become empty fields. The Mnemonic is quoted, with its inner quotes doubled.
    EXPECT_EQ(Read_All(Csv()), Header + "Y,256,2.0A (11 bits),2,0,0,None,,,,,,,\"speed, \"\"rpm\"\"\"\r\n"
                                        "N,99999,2.0A (11 bits),1,0,,,,,,,,,\r\n");
    QFile::remove(file);
    const auto r =
        Table(QStringLiteral("KT306"), QStringLiteral("import"), QStringLiteral("CAN_Rec_Frames.xml"));
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(Read_All(file), Two_Frames);
}

// For every refused CSV the exit code is 1, standard output is empty, standard error is the exact
// message, and the XML keeps its bytes.
TEST_P(Table_Csv_Import, Refuses_What_Does_Not_Fit_And_Leaves_The_File) {
    const QString file = Project() + QStringLiteral("/CAN_Rec_Frames.xml");
    Write_All(file, Two_Frames);
    Write_All(Csv(), GetParam().csv);
    const auto r =
        Table(QStringLiteral("KT306"), QStringLiteral("import"), QStringLiteral("CAN_Rec_Frames.xml"));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, QByteArray());
    EXPECT_EQ(r.err.toStdString(), GetParam().err);
    EXPECT_EQ(Read_All(file), Two_Frames);
}

// Many_Rows gives a header plus n identical rows. n = 513 is one more than the 512 the table
// holds.
QByteArray Many_Rows(int n) {
    QByteArray csv = "COBID,Dim\r\n";
    for (int i = 0; i < n; ++i) csv += "1,1\r\n";
    return csv;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Table_Csv_Import,
    ::testing::Values(
        Import_Case{"bad_cell", Header + "Y,2048,2.0A (11 bits),1,0,,,,,,,,,\r\n",
                    "CAN_Rec_Frames.xml: Error row 1!! CobID must be between 0 and 2047\n"},
        Import_Case{
            "unknown_column", "COBID,Speed\r\n1,2\r\n",
            "CAN_Rec_Frames.xml, line 1, column \"Speed\": column 2: \"Speed\" is not an attribute of this "
            "list\n"},
        Import_Case{
            "column_twice", "COBID,COBID\r\n1,2\r\n",
            "CAN_Rec_Frames.xml, line 1, column \"COBID\": column 2: \"COBID\" is not an attribute of this "
            "list\n"},
        Import_Case{"field_count", "COBID,Dim\r\n1,1\r\n2\r\n",
                    "CAN_Rec_Frames.xml: line 3 has 1 fields, the header 2\n"},
        Import_Case{"too_many_rows", Many_Rows(513),
                    "CAN_Rec_Frames.xml: 513 rows do not fit the table's 512\n"},
        Import_Case{"open_quote", "COBID,Mnemonic\r\n1,\"never\r\nends\r\n",
                    "CAN_Rec_Frames.xml: line 2: a quoted field does not end\n"},
        Import_Case{
            "empty_key", "COBID,Dim\r\n1,1\r\n ,1\r\n3,1\r\n",
            "CAN_Rec_Frames.xml, line 3, column \"COBID\": \"COBID\" is empty, so the list would end on this "
            "line and lose the lines below\n"}),
    [](const ::testing::TestParamInfo<Import_Case>& info) { return std::string(info.param.name); });

// No Receive_Frames file exists, and the CSV gives only COBID, Dim and OnTimer. The other columns
// are filled with the file's defaults: CAN_Type 2.0A, OnChange Y and OnCMD N. Time becomes "0" in
// the OnTimer=Y row and empty in the OnTimer=N row.
TEST_F(Table_Csv_Cli, A_Missing_Header_Column_Takes_The_Files_Default) {
    Write_All(Csv(), "COBID,Dim,OnTimer\r\n5,1,Y\r\n6,1,N\r\n");
    const auto r =
        Table(QStringLiteral("KT306"), QStringLiteral("import"), QStringLiteral("CAN_Send_Frames.xml"));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QByteArray file = Read_All(Project() + QStringLiteral("/CAN_Send_Frames.xml"));
    EXPECT_TRUE(file.contains("COBID=\"5\" CAN_Type=\"2.0A (11 bits)\" Dim=\"1\" OnChange=\"Y\" OnCMD=\"N\" "
                              "OnTimer=\"Y\" Time=\"0\""))
        << file.constData();
    EXPECT_TRUE(file.contains("OnTimer=\"N\" Time=\"\"")) << file.constData();
}

// An unknown file lists the variant's tables, and an unknown --section lists the file's tables.
// Both exit with 1 and write no CSV. An unknown mode such as "pull" is a usage error and exits
// with 2.
TEST_F(Table_Csv_Cli, Names_The_Tables_There_Are_For_A_File_Or_List_It_Has_Not_Got) {
    auto r = Table(QStringLiteral("KT306"), QStringLiteral("export"), QStringLiteral("MQTT_Set_Topic.xml"));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, QByteArray("KT306 has no table \"MQTT_Set_Topic.xml\"; the tables there are: "
                                "CAN_Rec_Frames.xml, CAN_Send_Frames.xml\n"));
    r = Table(QStringLiteral("KT306"), QStringLiteral("export"), QStringLiteral("CAN_Rec_Frames.xml"),
              {QStringLiteral("--section"), QStringLiteral("rows")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err,
              QByteArray("CAN_Rec_Frames.xml has no table \"rows\"; the tables there are: Receive_Frames\n"));
    EXPECT_FALSE(QFileInfo::exists(Csv()));
    r = Table(QStringLiteral("KT306"), QStringLiteral("pull"), QStringLiteral("CAN_Rec_Frames.xml"));
    EXPECT_EQ(r.exitCode, 2);
}

} // namespace quillon
