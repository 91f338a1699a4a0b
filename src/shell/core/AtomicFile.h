#pragma once
// Every file the program writes goes through here: the old file stays intact until the new
// content is completely on disk.
#include <QByteArray>
#include <QList>
#include <QString>

namespace quillon {

// Replaces `path` with `bytes`. On failure the old file is untouched and `error` says why.
bool Write_File_Atomic(const QString& path, const QByteArray& bytes, QString* error = nullptr);

struct File_Content {
    QString path;
    QByteArray bytes;
};

// Replaces a set of files together: every file is written in full before any of them
// replaces its old version, so a file that cannot be written leaves all of them as they
// were. On failure `failedPath` and `error` name the file and the reason.
bool Write_Files_Atomic(const QList<File_Content>& files, QString* failedPath = nullptr,
                        QString* error = nullptr);

} // namespace quillon
