/*
 * Checks how a `TProgram` loads and saves its settings file inside a temporary program folder.
 * `Load_Settings` reads each value on its own and falls back to that value's default when it is
 * missing or the file cannot be read. `Save_Setting` writes a fixed layout and leaves the old file
 * in place when the write fails. `Reopen_Last_Project` opens the remembered project only while its
 * folder exists.
 */
#include "shell/core/Program.h"
#include "support/TestUtil.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quillon;
using namespace quillon::test;

namespace {

// `write()` puts raw XML at the settings path, so each test loads exactly the bytes it shows.
struct Home {
    QTemporaryDir dir;
    TProgram program;
    Home() { program.Set_Program_Folder(dir.path()); }
    void write(const char* xml) { Write_All(program.Settings_Path(), QByteArray(xml)); }
};

// This text is in exactly the layout `Save_Setting` writes, so a round trip can compare bytes.
const char* const Full_Settings =
    "<Conf_Settings><lastproj><projectname>Plant</projectname></lastproj>"
    "<lastipadd><ipaddress>10.0.0.7</ipaddress></lastipadd><lastlang><language>Italiano</language></lastlang>"
    "<lastinternet><enable_internet>1</enable_internet><enable_update>0</enable_update>"
    "<enable_jump_field_tables>1</enable_jump_field_tables><Double_Click_Auto_Size>1</Double_Click_Auto_Size>"
    "</lastinternet></Conf_Settings>";

} // namespace

TEST(Settings, FirstStartCreatesFoldersAndWritesDefaults) {
    Home h;
    // Setting the program folder alone creates the three folders, before any settings are loaded.
    for (const char* d : {"MASTER", "PROJECTS", "LANGUAGE"})
        EXPECT_TRUE(QFileInfo(h.dir.filePath(QString::fromLatin1(d))).isDir()) << d;
    h.program.Load_Settings();
    // With no settings file these defaults are used.
    EXPECT_EQ(h.program.Device_IP_Address, QStringLiteral("192.168.2.205"));
    EXPECT_EQ(h.program.Language_Name, QStringLiteral("English"));
    // An empty project name is saved as an empty element, and false flags as 0.
    ASSERT_TRUE(h.program.Save_Setting());
    EXPECT_EQ(
        Read_All(h.program.Settings_Path()),
        QByteArray("<Conf_Settings><lastproj><projectname/></lastproj><lastipadd><ipaddress>192.168.2.205</"
                   "ipaddress>"
                   "</lastipadd><lastlang><language>English</language></lastlang><lastinternet>"
                   "<enable_internet>0</enable_internet><enable_update>0</enable_update>"
                   "<enable_jump_field_tables>0</enable_jump_field_tables>"
                   "<Double_Click_Auto_Size>0</Double_Click_Auto_Size></lastinternet></Conf_Settings>"));
}

TEST(Settings, RoundTripsEveryValue) {
    Home h;
    h.write(Full_Settings);
    h.program.Load_Settings();
    EXPECT_EQ(h.program.Project_Name, QStringLiteral("Plant"));
    EXPECT_EQ(h.program.Device_IP_Address, QStringLiteral("10.0.0.7"));
    EXPECT_EQ(h.program.Language_Name, QStringLiteral("Italiano"));
    EXPECT_TRUE(h.program.Enable_Internet);
    EXPECT_FALSE(h.program.Enable_Update);
    EXPECT_TRUE(h.program.Enable_Jump_Field_Tables);
    EXPECT_TRUE(h.program.Double_Click_Auto_Size);
    ASSERT_TRUE(h.program.Save_Setting());
    // Byte-for-byte equality also fixes the element order, the absence of an XML declaration and
    // the absence of whitespace.
    EXPECT_EQ(Read_All(h.program.Settings_Path()), QByteArray(Full_Settings));
}

TEST(Settings, MissingPiecesTakeTheirDefaultsOneByOne) {
    Home h;
    // No lastinternet: all four flags false, the rest still read. Root name does not matter.
    h.write("<Other><lastlang><language>Deutsch</language></lastlang><lastipadd/></Other>");
    // Set true first, so the test sees `Load_Settings` put the flag back to false.
    h.program.Enable_Internet = true;
    h.program.Load_Settings();
    EXPECT_EQ(h.program.Language_Name, QStringLiteral("Deutsch"));
    EXPECT_EQ(h.program.Device_IP_Address, QStringLiteral("192.168.2.205"));
    EXPECT_TRUE(h.program.Project_Name.isEmpty());
    EXPECT_FALSE(h.program.Enable_Internet);
}

TEST(Settings, FlagIsTrueOnlyForExactlyOne) {
    Home h;
    // "true" and " 1" both read as false, and Double_Click_Auto_Size is absent, so only
    // enable_jump_field_tables is true.
    h.write("<Conf_Settings><lastinternet><enable_internet>true</enable_internet><enable_update> "
            "1</enable_update>"
            "<enable_jump_field_tables>1</enable_jump_field_tables></lastinternet></Conf_Settings>");
    h.program.Load_Settings();
    EXPECT_FALSE(h.program.Enable_Internet);
    EXPECT_FALSE(h.program.Enable_Update);
    EXPECT_TRUE(h.program.Enable_Jump_Field_Tables);
    EXPECT_FALSE(h.program.Double_Click_Auto_Size);
}

TEST(Settings, NotWellFormedGivesDefaultsAndSaysWhy) {
    Home h;
    h.write("<Conf_Settings><lastproj><projectname>Plant</projectname>");
    // Set to "X" first, to prove the failed load replaces it with the default.
    h.program.Language_Name = QStringLiteral("X");
    QString problem;
    h.program.Load_Settings(&problem);
    EXPECT_FALSE(problem.isEmpty());
    EXPECT_TRUE(h.program.Project_Name.isEmpty());
    EXPECT_EQ(h.program.Language_Name, QStringLiteral("English"));
}

TEST(Settings, FirstNodeIsTheRootEvenWhenItIsAComment) {
    Home h;
    // The comment is taken as the root, so none of the elements are read and the default language
    // stays.
    h.write("<!-- note --><Conf_Settings><lastlang><language>Deutsch</language></lastlang></Conf_Settings>");
    h.program.Load_Settings();
    EXPECT_EQ(h.program.Language_Name, QStringLiteral("English"));
}

TEST(Settings, FailedSaveKeepsTheOldFile) {
    Home h;
    h.write(Full_Settings);
    h.program.Load_Settings();
    h.program.Language_Name = QStringLiteral("Deutsch");
    QString error;
    bool saved = true;
    {
        // The disk fills up halfway through the new file.
        Write_Limit full(16);
        saved = h.program.Save_Setting(&error);
    }
    EXPECT_FALSE(saved);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(Read_All(h.program.Settings_Path()), QByteArray(Full_Settings));
    // Only the settings file is counted (folders are not files), so the failed save left no
    // temporary file.
    EXPECT_EQ(QDir(h.dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no temporary file left";
}

TEST(Settings, SaveThatCannotReplaceTheFileReportsIt) {
    Home h;
    // A folder at the settings path means the file cannot be replaced.
    QDir().mkdir(h.program.Settings_Path());
    QString error;
    EXPECT_FALSE(h.program.Save_Setting(&error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(Settings, RemembersProjectOnlyWhileItsFolderExists) {
    Home h;
    h.write(Full_Settings);
    h.program.Load_Settings();
    // The Plant folder does not exist, so the remembered name is cleared and no project is open.
    h.program.Reopen_Last_Project();
    EXPECT_FALSE(h.program.Project_Open());
    EXPECT_TRUE(h.program.Project_Name.isEmpty());

    QDir(h.program.Dir_Projects).mkdir(QStringLiteral("Plant"));
    // Loading again brings the name back after the previous call cleared it.
    h.program.Load_Settings();
    h.program.Reopen_Last_Project();
    ASSERT_TRUE(h.program.Project_Open());
    EXPECT_EQ(h.program.Dir_Project, h.program.Dir_Projects + QStringLiteral("/Plant"));
    // Opening the project sets its file paths from the project folder.
    EXPECT_EQ(h.program.Files.File_ParGen, h.program.Dir_Project + QStringLiteral("/ParGen.xml"));
    EXPECT_EQ(h.program.Files.File_KNX_SetAccess,
              h.program.Dir_Project + QStringLiteral("/KNX_SetAccess.xml"));
}
