#include "shell/core/Atomic_File.h"

#include "lang/core/Text_Table.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <memory>
#include <vector>

namespace quillon {

bool Write_Files_Atomic(const QList<TFile_Content>& files, QString* failedPath, QString* error) {
    std::vector<std::unique_ptr<QSaveFile>> pending;
    const auto fail = [&](const QString& path, const QString& why) {
        if (failedPath) *failedPath = path;
        if (error) *error = why;
        for (auto& f : pending) f->cancelWriting();
        return false;
    };
    // A link is never written through: its target may be any file of the user's.
    for (const TFile_Content& c : files)
        if (QFileInfo(c.path).isSymLink())
            return fail(c.path, T(Txt_Is_Symbolic_Link).arg(QDir::toNativeSeparators(c.path)));
    for (const TFile_Content& c : files) {
        auto file = std::make_unique<QSaveFile>(c.path);
        if (!file->open(QIODevice::WriteOnly)) return fail(c.path, file->errorString());
        // commit() does not notice when the final flush of its buffer fails (a full disk, a file
        // size limit) and would put the cut-off file in place: flush first and check.
        if (file->write(c.bytes) != c.bytes.size() || !file->flush())
            return fail(c.path, file->errorString());
        pending.push_back(std::move(file));
    }
    for (std::size_t i = 0; i < pending.size(); ++i)
        if (!pending[i]->commit()) return fail(files[static_cast<int>(i)].path, pending[i]->errorString());
    return true;
}

bool Write_File_Atomic(const QString& path, const QByteArray& bytes, QString* error) {
    return Write_Files_Atomic({TFile_Content{path, bytes}}, nullptr, error);
}

} // namespace quillon
