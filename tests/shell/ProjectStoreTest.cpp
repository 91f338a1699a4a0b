/*
 * Checks project creation and the open-dialog helpers against a `TProgram` whose program folder is
 * a fresh temporary directory. `Create_Project` returns 0 and opens the project on success, or an
 * error code while creating nothing. `Load_Existing_Configuration` lists project folders, and
 * `Search_Open_Conf` finds a name in that list.
 */
#include "shell/core/Project_Store.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quillon;

namespace {
// Pointing the program at the temporary folder sets `Dir_Projects` under it; `projects()` lists
// only its subfolders.
struct Store {
    QTemporaryDir dir;
    TProgram program;
    Store() { program.Set_Program_Folder(dir.path()); }
    QStringList projects() const {
        return QDir(program.Dir_Projects).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    }
};

// `error` is the code `Create_Project` must return for `name`.
struct Name_Case {
    const char* name;
    int error;
};
} // namespace

class Create_Name : public ::testing::TestWithParam<Name_Case> {};

TEST_P(Create_Name, RefusesWithoutCreatingAnything) {
    Store s;
    QDir(s.program.Dir_Projects).mkdir(QStringLiteral("Existing"));
    const QString name = QString::fromUtf8(GetParam().name);
    EXPECT_EQ(Create_Project(s.program, name), GetParam().error) << GetParam().name;
    EXPECT_EQ(s.projects(), QStringList{QStringLiteral("Existing")});
    EXPECT_FALSE(s.program.Project_Open());
    // Nothing may appear beside PROJECTS either.
    EXPECT_EQ(QDir(s.dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 3);
}

// Empty and existing names each have their own code. Names with path separators, dots, reserved
// characters or a tab share one code.
INSTANTIATE_TEST_SUITE_P(Names, Create_Name,
                         ::testing::Values(Name_Case{"", 107}, Name_Case{"Existing", 106},
                                           Name_Case{"a:b", 105}, Name_Case{"a/b", 105},
                                           Name_Case{"a\\b", 105}, Name_Case{"..", 105}, Name_Case{".", 105},
                                           Name_Case{"../outside", 105}, Name_Case{"x..y", 105},
                                           Name_Case{"name.", 105}, Name_Case{"tab\there", 105},
                                           Name_Case{"what?", 105}, Name_Case{"pipe|", 105},
                                           Name_Case{"star*", 105}, Name_Case{"<less>", 105},
                                           Name_Case{"quote\"", 105}));

TEST(Create_Project, MakesFolderWithBinAndOpensIt) {
    Store s;
    // The leading blank is kept, both in the name and in the folder.
    ASSERT_EQ(Create_Project(s.program, QStringLiteral(" Plant North")), 0);
    EXPECT_EQ(s.program.Project_Name, QStringLiteral(" Plant North")); // kept as typed
    EXPECT_EQ(s.program.Dir_Project, s.program.Dir_Projects + QStringLiteral("/ Plant North"));
    EXPECT_TRUE(QFileInfo(s.program.Dir_Project + QStringLiteral("/bin")).isDir());
    // The project's file paths are set from the new folder at once.
    EXPECT_EQ(s.program.Files.File_OPC_UA_Client,
              s.program.Dir_Project + QStringLiteral("/OPC_UA_Client.xml"));
    // Creating writes no files yet, only the bin folder.
    EXPECT_TRUE(QDir(s.program.Dir_Project).entryList(QDir::Files).isEmpty());
}

TEST(Open_Dialog_List, ListsFoldersOnlyByNameIgnoringCase) {
    Store s;
    for (const char* n : {"beta", "Alpha", "gamma"})
        QDir(s.program.Dir_Projects).mkdir(QString::fromLatin1(n));
    QFile f(s.program.Dir_Projects + QStringLiteral("/file.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // Plain files are skipped and folders sort case-insensitively, so "Alpha" comes before "beta".
    // A missing folder gives an empty list.
    EXPECT_EQ(Load_Existing_Configuration(s.program.Dir_Projects),
              (QStringList{QStringLiteral("Alpha"), QStringLiteral("beta"), QStringLiteral("gamma")}));
    EXPECT_TRUE(Load_Existing_Configuration(s.dir.filePath(QStringLiteral("missing"))).isEmpty());
}

TEST(Open_Dialog_List, FindsTheOpenProjectIgnoringCase) {
    const QStringList list{QStringLiteral("Alpha"), QStringLiteral("Beta")};
    // The result is the index in the list, or -1 when the name is missing or empty.
    EXPECT_EQ(Search_Open_Conf(list, QStringLiteral("beta")), 1);
    EXPECT_EQ(Search_Open_Conf(list, QStringLiteral("ALPHA")), 0);
    EXPECT_EQ(Search_Open_Conf(list, QStringLiteral("Gamma")), -1);
    EXPECT_EQ(Search_Open_Conf(list, QString()), -1);
}
