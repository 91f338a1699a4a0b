// Files that no editor writes: nested without end, larger than any project, with a DTD or
// entities, pipes and devices in place of files, links in place of bank files. Every reader
// refuses them at once with a message; nothing hangs, crashes or writes through a link.
#include "lang/core/Text_Table.h"
#include "shell/core/Atomic_File.h"
#include "shell/core/Program.h"
#include "shell/core/Row_File.h"
#include "shell/core/Xml.h"
#include "shell/core/Xml_Tree.h"
#include "support/TestUtil.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace quillon;
using namespace quillon::test;

namespace {

QByteArray Nested(int depth, const QByteArray& inner = "1") {
    QByteArray open;
    QByteArray close;
    // Builds `depth` nested `<a>` elements around `inner`. For depth 2 and the default inner this
    // gives `<a><a>1</a></a>`, which is 15 bytes. Each open tag takes 3 bytes and each close tag
    // 4, so reserving 4 and 5 bytes per level leaves room for every append without a reallocation.
    open.reserve(depth * 4);
    close.reserve(depth * 5);
    for (int i = 0; i < depth; ++i) {
        open += "<a>";
        close += "</a>";
    }
    return open + inner + close;
}

// Both entity documents carry an internal DTD subset. The cases below expect each to be refused
// with the DTD message, whether the entity is a plain value or points at a file, so the refusal
// has to come before any entity is used.
const QByteArray Internal_Entity =
    "<!DOCTYPE Par_Gen [<!ENTITY x \"192\">]><Par_Gen><OPC_UA_Client_IP1>&x;</OPC_UA_Client_IP1></Par_Gen>";
const QByteArray External_Entity = "<!DOCTYPE Par_Gen [<!ENTITY x SYSTEM \"file:///etc/hostname\">]>"
                                   "<Par_Gen><Eth_Conn_Device_Name>&x;</Eth_Conn_Device_Name></Par_Gen>";

// A file of `size` bytes that takes no room on the disk.
void Make_Sparse(const QString& path, qint64 size) {
    // ASSERT_ macros in a void helper return only from this helper, so a caller goes on even when
    // the file could not be made or sized. The file is closed when `f` leaves scope.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize(size));
}

// One parse scenario. `name` labels failures and the generated test names, and `ok` is the
// expected outcome of the parse.
struct Parse_Case {
    const char* name;
    QByteArray bytes;
    bool ok;
    int text; // message of a refusal, 0 for a syntax error
};

// Each instantiated case runs both tests below, so the DOM parser and the two other readers are
// held to one table.
class Xml_Limits : public ::testing::TestWithParam<Parse_Case> {};

TEST_P(Xml_Limits, Parse_Holds_The_Limits) {
    // The default texts must be loaded before T() is called, or the expected message prefix would
    // not match the text the parser reports.
    Lang_Texts().Load_Default_Texts();
    QDomDocument doc;
    const xml::TParse_Result r = xml::Parse(GetParam().bytes, doc);
    EXPECT_EQ(r.ok, GetParam().ok) << GetParam().name;
    if (GetParam().ok) return;
    // A refused parse must leave the document null or without content, so a caller never works on
    // a partly built tree.
    EXPECT_TRUE(doc.isNull() || doc.firstChild().isNull());
    // A syntax error (text 0) is checked only for failure. A refusal is compared up to the first
    // '%' of its template, because the placeholders are filled in with values such as the limit or
    // the file.
    if (GetParam().text != 0) {
        EXPECT_EQ(r.problem, xml::TProblem::Refused);
        EXPECT_TRUE(r.error.startsWith(T(GetParam().text).section(QLatin1Char('%'), 0, 0)))
            << r.error.toStdString();
    }
}

// The readers that parse project files without the DOM refuse the same documents with the same
// messages (the size limit belongs to reading the file, not to parsing).
TEST_P(Xml_Limits, Streaming_And_Tree_Readers_Hold_The_Same_Limits) {
    Lang_Texts().Load_Default_Texts();
    const Parse_Case& c = GetParam();
    // The oversized case cannot fail here, because both readers get the bytes directly and never
    // read a file.
    if (c.text == xml::Txt_File_Too_Large) GTEST_SKIP();
    // A minimal row format whose names are all `a`, the element name the nested documents use.
    static constexpr TRow_Section Sections[] = {{QLatin1String("a"), QLatin1String("a"), 1, 1, 1024, -1, {}}};
    const TRow_File_Format format{QLatin1String("x.xml"), QLatin1String("a"), {}, Sections};
    TXml_Node root;
    TRow_Document rows;
    // Both reader calls run while the initializer list is built, before any check. A failure
    // evaluates false on success; otherwise it names the file and the problem.
    for (const auto& [reader, failure] :
         {std::pair{"tree", Read_Xml_Tree(c.bytes, QStringLiteral("x.xml"), root)},
          std::pair{"rows", Parse_Row_Document(c.bytes, format, rows)}}) {
        EXPECT_EQ(!failure, c.ok) << reader;
        if (!failure) continue;
        EXPECT_EQ(failure->file, QStringLiteral("x.xml")) << reader;
        // A syntax error is expected to report message index 3514, and a refusal its own text
        // index, so all three readers agree on the cause.
        EXPECT_EQ(failure->problem.parts.front().index, c.text == 0 ? 3514 : c.text)
            << reader << ": " << failure->Detail().toStdString();
    }
}

// The cases sit on both sides of the depth limit: 32 levels parse, while 33 and 100000 levels are
// refused with the same text. Any DOCTYPE is refused, with or without an entity. The size case is
// one byte over xml::Max_File_Size.
INSTANTIATE_TEST_SUITE_P(
    Cases, Xml_Limits,
    ::testing::Values(Parse_Case{"32 levels", Nested(32), true, 0},
                      Parse_Case{"33 levels", Nested(33), false, xml::Txt_Nested_Too_Deep},
                      Parse_Case{"100000 levels", Nested(100000), false, xml::Txt_Nested_Too_Deep},
                      Parse_Case{"internal entity", Internal_Entity, false, xml::Txt_Has_DTD},
                      Parse_Case{"external entity", External_Entity, false, xml::Txt_Has_DTD},
                      Parse_Case{"doctype alone", "<!DOCTYPE a><a/>", false, xml::Txt_Has_DTD},
                      Parse_Case{"larger than the limit", QByteArray(xml::Max_File_Size + 1, ' '), false,
                                 xml::Txt_File_Too_Large},
                      Parse_Case{"not well-formed", "<a><b></a>", false, 0}),
    [](const auto& info) { return Case_Name(info.param.name); });

// Reading never blocks on a pipe and never reads a device without end.
TEST(Xml_Read_File, Only_Regular_Files_Within_The_Limit_Are_Read) {
    Lang_Texts().Load_Default_Texts();
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    // Under POSIX, opening a named pipe for reading blocks until a writer appears, so Read_File
    // has to refuse it by its type to return at once.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString big = dir.filePath(QStringLiteral("big"));
    // A sparse file one byte over the limit lets the size check be tested without writing that
    // many bytes.
    Make_Sparse(big, xml::Max_File_Size + 1);
    const QString plain = dir.filePath(QStringLiteral("plain"));
    Write_All(plain, "<a/>");
    const QString link = dir.filePath(QStringLiteral("link"));
    // A link to a regular file is accepted and read through. The link to /dev/zero below is
    // refused, so a link is judged by its target.
    ASSERT_TRUE(QFile::link(plain, link));
    const QString zero = dir.filePath(QStringLiteral("zero"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));

    struct Case {
        QString path;
        xml::TProblem problem;
        int text;
    };
    // A directory is refused like the pipe and the device. A missing path reports Missing and has
    // no message to compare.
    for (const Case& c : {Case{fifo, xml::TProblem::Refused, xml::Txt_Not_Regular_File},
                          Case{zero, xml::TProblem::Refused, xml::Txt_Not_Regular_File},
                          Case{dir.path(), xml::TProblem::Refused, xml::Txt_Not_Regular_File},
                          Case{big, xml::TProblem::Refused, xml::Txt_File_Too_Large},
                          Case{dir.filePath(QStringLiteral("none")), xml::TProblem::Missing, 0},
                          Case{plain, xml::TProblem::None, 0}, Case{link, xml::TProblem::None, 0}}) {
        QByteArray bytes;
        const xml::TParse_Result r = xml::Read_File(c.path, bytes);
        EXPECT_EQ(r.problem, c.problem) << c.path.toStdString();
        if (c.text) {
            EXPECT_TRUE(r.error.startsWith(T(c.text).section(QLatin1Char('%'), 0, 0)))
                << c.path.toStdString();
        }
        // The bytes are compared only for accepted paths. For `link` this proves the content came
        // from the target.
        if (c.problem == xml::TProblem::None) {
            EXPECT_EQ(bytes, QByteArray("<a/>"));
        }
    }
}

// The settings start with a valid language entry, but the whole file is dropped because of the
// 60000 levels that follow. So the language stays the default rather than Deutsch, and the reason
// given names the limit 32.
TEST(Xml_Read_File, A_Nested_Settings_File_Gives_The_Defaults_And_Says_Why) {
    Lang_Texts().Load_Default_Texts();
    QTemporaryDir dir;
    TProgram p;
    p.Set_Program_Folder(dir.path());
    Write_All(p.Settings_Path(), "<Conf_Settings><lastlang><language>Deutsch</language></lastlang>" +
                                     Nested(60000) + "</Conf_Settings>");
    QString problem;
    p.Load_Settings(&problem);
    EXPECT_EQ(p.Language_Name, Default_Language);
    EXPECT_TRUE(problem.contains(QStringLiteral("32"))) << problem.toStdString();
}

// Hostile ParGen.xml files against the commands that read projects. Each used to hang, crash
// or take minutes; each is now refused at once with a message naming the file.
enum class Kind { Nested, External_Entity, Fifo, Dev_Zero, Oversized };
// One hostile ParGen.xml setup. `command` is the CLI subcommand to run and `text` the message
// index expected in its output.
struct Command_Case {
    const char* name;
    Kind kind;
    const char* command;
    int text;
};

class Hostile_Project : public ::testing::TestWithParam<Command_Case> {};

// Each case makes the project's ParGen.xml hostile and runs the CLI with a 30 second limit. It
// expects exit code 1, the file name and the message prefix in the output, and no bank written.
TEST_P(Hostile_Project, Is_Refused_At_Once) {
    Lang_Texts().Load_Default_Texts();
    QTemporaryDir home;
    const QString project = home.filePath(QStringLiteral("P"));
    QDir().mkpath(project);
    const QString file = project + QStringLiteral("/ParGen.xml");
    switch (GetParam().kind) {
    case Kind::Nested:
        Write_All(file, "<Par_Gen>" + Nested(100000) + "</Par_Gen>");
        break;
    case Kind::External_Entity:
        Write_All(file, External_Entity);
        break;
    case Kind::Fifo:
        ASSERT_EQ(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        break;
    case Kind::Dev_Zero:
        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), file));
        break;
    case Kind::Oversized:
        Make_Sparse(file, xml::Max_File_Size + 1);
        break;
    }
    // `--home` makes the run use the temporary folder as its home.
    const Run_Result r = Run_Program(
        QStringLiteral("quillon-cli"),
        {QStringLiteral("--home"), home.path(), QString::fromLatin1(GetParam().command), project}, 30000);
    EXPECT_EQ(r.exitCode, 1) << r.out.toStdString() << r.err.toStdString();
    // The message may go to either stream, so both are searched together.
    const QByteArray said = r.out + r.err;
    EXPECT_TRUE(said.contains("ParGen.xml")) << said.toStdString();
    EXPECT_TRUE(said.contains(T(GetParam().text).section(QLatin1Char('%'), 0, 0).toUtf8()))
        << said.toStdString();
    EXPECT_FALSE(QFileInfo::exists(project + QStringLiteral("/bin/bank1.bin")));
}

// Every hostile kind is run through both `check` and `build`, so reading a project refuses it on
// both paths.
INSTANTIATE_TEST_SUITE_P(
    Cases, Hostile_Project,
    ::testing::Values(Command_Case{"check nested", Kind::Nested, "check", xml::Txt_Nested_Too_Deep},
                      Command_Case{"build nested", Kind::Nested, "build", xml::Txt_Nested_Too_Deep},
                      Command_Case{"check entity", Kind::External_Entity, "check", xml::Txt_Has_DTD},
                      Command_Case{"build entity", Kind::External_Entity, "build", xml::Txt_Has_DTD},
                      Command_Case{"check fifo", Kind::Fifo, "check", xml::Txt_Not_Regular_File},
                      Command_Case{"build fifo", Kind::Fifo, "build", xml::Txt_Not_Regular_File},
                      Command_Case{"check dev zero", Kind::Dev_Zero, "check", xml::Txt_Not_Regular_File},
                      Command_Case{"build dev zero", Kind::Dev_Zero, "build", xml::Txt_Not_Regular_File},
                      Command_Case{"check oversized", Kind::Oversized, "check", xml::Txt_File_Too_Large},
                      Command_Case{"build oversized", Kind::Oversized, "build", xml::Txt_File_Too_Large}),
    [](const auto& info) { return Case_Name(info.param.name); });

// Here the settings file is a pipe and the bank to inspect is /dev/zero. The command must still
// end with code 1, and the whole not-regular message, not just a prefix, must be in stderr.
TEST(Hostile_Files, Inspect_Of_A_Device_Or_With_A_Pipe_As_Settings_Returns_At_Once) {
    Lang_Texts().Load_Default_Texts();
    QTemporaryDir home;
    ASSERT_EQ(::mkfifo(QFile::encodeName(home.filePath(Settings_File_Name)).constData(), 0600), 0);
    const Run_Result r =
        Run_Program(QStringLiteral("quillon-cli"),
                    {QStringLiteral("--home"), home.path(), QStringLiteral("inspect"),
                     QStringLiteral("--bank"), QStringLiteral("1"), QStringLiteral("/dev/zero")},
                    30000);
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(T(xml::Txt_Not_Regular_File).toUtf8())) << r.err.toStdString();
}

// The updater takes its parameter file as its only argument. A pipe gives exit code 2 and the
// literal text "update failed".
TEST(Hostile_Files, The_Updater_Refuses_A_Pipe_As_Its_Parameter_File) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("Ethernet_Update.xml"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const Run_Result r = Run_Program(QStringLiteral("Ethernet_Update"), {fifo}, 30000);
    EXPECT_EQ(r.exitCode, 2) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("update failed")) << r.err.toStdString();
}

// Nesting 50000 levels gives the same exit code 2, and the output names the depth limit 32.
TEST(Hostile_Files, The_Updater_Refuses_A_Nested_Parameter_File) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Ethernet_Update.xml"));
    Write_All(file, "<Ethernet_Update>" + Nested(50000) + "</Ethernet_Update>");
    const Run_Result r = Run_Program(QStringLiteral("Ethernet_Update"), {file}, 30000);
    EXPECT_EQ(r.exitCode, 2) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("32")) << r.err.toStdString();
}

// A bank file that is a link to a file elsewhere: the build refuses and names the link; the
// file it points to keeps its content.
TEST(Hostile_Files, Build_Never_Writes_Through_A_Link) {
    // The link bin/bank1.bin points outside the project. The build must fail with the link-refusal
    // text carrying the link path, without the "The update stops here" text. The target keeps its
    // bytes, the link stays a link, and bank2.bin is never made, so the build stops at the first
    // bank.
    Lang_Texts().Load_Default_Texts();
    QTemporaryDir home;
    const QString project = home.filePath(QStringLiteral("P"));
    QDir().mkpath(project + QStringLiteral("/bin"));
    const QString outside = home.filePath(QStringLiteral("precious.txt"));
    Write_All(outside, "keep me");
    const QString link = project + QStringLiteral("/bin/bank1.bin");
    ASSERT_TRUE(QFile::link(outside, link));
    const Run_Result r = Run_Program(QStringLiteral("quillon-cli"), {QStringLiteral("--home"), home.path(),
                                                                     QStringLiteral("build"), project});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(r.err.contains(T(Txt_Is_Symbolic_Link).arg(link).toUtf8())) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains("The update stops here")) << r.err.toStdString();
    EXPECT_EQ(Read_All(outside), QByteArray("keep me"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(project + QStringLiteral("/bin/bank2.bin")));
}

// Write_File_Atomic on a link must return false with an error naming the link path, and the target
// must keep "old".
TEST(Hostile_Files, The_Atomic_Writer_Never_Writes_Through_A_Link) {
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("target"));
    Write_All(target, "old");
    const QString link = dir.filePath(QStringLiteral("Quillon.xml"));
    ASSERT_TRUE(QFile::link(target, link));
    QString error;
    EXPECT_FALSE(Write_File_Atomic(link, "new", &error));
    EXPECT_TRUE(error.contains(link)) << error.toStdString();
    EXPECT_EQ(Read_All(target), QByteArray("old"));
}

} // namespace
