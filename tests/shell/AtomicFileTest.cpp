// Replacing files when the disk gives out part of the way through.
#include "shell/core/Atomic_File.h"
#include "support/TestUtil.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quillon;
using namespace quillon::test;

namespace {

// Owns a temporary folder for one test. `files()` also lists hidden entries, so a dot-named
// temporary left beside the target would still be counted.
struct Folder {
    QTemporaryDir dir;
    QString path(const char* name) const { return dir.filePath(QLatin1String(name)); }
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
};

const QByteArray Old_Bytes("old content");
// 4096 bytes, far more than the 100-byte write limits below, so writing these bytes always runs
// past the limit.
const QByteArray New_Bytes(4096, 'n');

} // namespace

TEST(Atomic_File, ReplacesTheFile) {
    Folder f;
    Write_All(f.path("a.xml"), Old_Bytes);
    QString error;
    EXPECT_TRUE(Write_File_Atomic(f.path("a.xml"), New_Bytes, &error)) << error.toStdString();
    EXPECT_EQ(Read_All(f.path("a.xml")), New_Bytes);
    // Only a.xml is listed, so a successful replace leaves no temporary file beside it.
    EXPECT_EQ(f.files(), QStringList{QStringLiteral("a.xml")});
}

TEST(Atomic_File, FullDiskKeepsTheOldFileAndSaysSo) {
    Folder f;
    Write_All(f.path("a.xml"), Old_Bytes);
    QString error;
    bool written = true;
    {
        // The braces end the write limit before the file is read back and listed.
        Write_Limit full(100);
        written = Write_File_Atomic(f.path("a.xml"), New_Bytes, &error);
    }
    EXPECT_FALSE(written);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(Read_All(f.path("a.xml")), Old_Bytes);
    EXPECT_EQ(f.files(), QStringList{QStringLiteral("a.xml")}) << "no temporary file left";
}

TEST(Atomic_File, FullDiskOnTheLastOfASetChangesNoneOfThem) {
    Folder f;
    // Every file starts with the same old bytes, so any file the set touched would show.
    for (const char* name : {"bank1.bin", "bank2.bin", "bank3.bin"}) Write_All(f.path(name), Old_Bytes);
    // The first two fit under the limit, the third does not.
    const QList<TFile_Content> set{{f.path("bank1.bin"), QByteArray(50, '1')},
                                   {f.path("bank2.bin"), QByteArray(50, '2')},
                                   {f.path("bank3.bin"), New_Bytes}};
    QString failed, error;
    bool written = true;
    {
        Write_Limit full(100);
        written = Write_Files_Atomic(set, &failed, &error);
    }
    EXPECT_FALSE(written);
    // `failed` names the file whose write ran out of room, here the third.
    EXPECT_EQ(failed, f.path("bank3.bin"));
    EXPECT_FALSE(error.isEmpty());
    // bank1 and bank2 still hold their old bytes although their own writes fitted, so a set is
    // kept whole or not written at all.
    for (const char* name : {"bank1.bin", "bank2.bin", "bank3.bin"})
        EXPECT_EQ(Read_All(f.path(name)), Old_Bytes) << name;
    // Three entries means none of the three writes left a temporary behind.
    EXPECT_EQ(f.files().size(), 3) << "no temporary file left";
}
