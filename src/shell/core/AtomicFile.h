#pragma once
// Every file the program writes goes through here: the old file stays intact until the new
// content is completely on disk.
#include <QByteArray>
#include <QString>

namespace quillon {

// Replaces `path` with `bytes`. On failure the old file is untouched and `error` says why.
bool Write_File_Atomic(const QString& path, const QByteArray& bytes, QString* error = nullptr);

} // namespace quillon
