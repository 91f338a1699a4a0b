#pragma once
// Every file the program writes goes through here: the old file stays intact until the new
// content is completely on disk.
#include <QByteArray>
#include <QList>
#include <QString>

namespace quillon {

// Message when a path to write is a symbolic link (%1 the path): nothing is written then.
inline constexpr int Txt_Is_Symbolic_Link = 3539;

// Replaces `path` with `bytes`. On failure the old file is untouched and `error` says why.
bool Write_File_Atomic(const QString& path, const QByteArray& bytes, QString* error = nullptr);

struct TFile_Content {
    QString path;
    QByteArray bytes;
};

// Replaces a set of files: every file is written in full beside its old version before any
// of them replaces it, so a file that cannot be written (a full disk, no right, a link in
// the way) leaves all of them as they were. The replacing itself is one rename per file in
// turn; only a rename that fails after an earlier one succeeded (the folder removed or its
// rights taken away in that instant) leaves old and new files side by side, and that is
// reported like any other failure. Callers that must exclude other writers meanwhile hold a
// lock on the folder. On failure `failedPath` and `error` name the file and the reason.
bool Write_Files_Atomic(const QList<TFile_Content>& files, QString* failedPath = nullptr,
                        QString* error = nullptr);

} // namespace quillon
