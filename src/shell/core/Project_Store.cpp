/*
 * Validates project names and creates, lists and matches project folders under a PROJECTS
 * directory. Create_Project runs the checks in a fixed order: empty name, unsafe name, an existing
 * file or a listed folder equal but for case, then the system mkdir. Each failure returns a text
 * index and, when asked, fills `message` with the text to show. Load_Existing_Configuration feeds
 * Search_Open_Conf, which prefers an exact match over a case-insensitive one. Project_Last_Change
 * and Open_Project_Listed_Name read a project's folder and path.
 */
#include "shell/core/Project_Store.h"

#include "lang/core/Text_Table.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace quillon {

bool Is_Safe_Project_Name(const QString& name) {
    if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral("..")) return false;
    if (name.contains(QStringLiteral(".."))) return false;
    static const QString refused = QStringLiteral("<>:\"/\\|?*");
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        // DEL and the C1 control range are refused along with the C0 controls.
        if (u < 0x20 || (u >= 0x7F && u <= 0x9F) || refused.contains(c)) return false;
        // These code points are the direction marks and the bidirectional embeddings, overrides
        // and isolates that can make a name display differently from its stored characters.
        if (u == 0x061C || u == 0x200E || u == 0x200F || (u >= 0x202A && u <= 0x202E) ||
            (u >= 0x2066 && u <= 0x2069))
            return false;
    }
    if (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' '))) return false;
    return true;
}

int Create_Project(TProgram& program, const QString& name, QString* message) {
    // Every failure path goes through this lambda, so `message` gets either the plain text of the
    // index or a prepared full text, and the index is still what the caller receives.
    const auto fail = [message](int text, const QString& full = QString()) {
        if (message) *message = full.isEmpty() ? T(text) : full;
        return text;
    };
    if (name.isEmpty()) return fail(Txt_Name_Empty);
    if (!Is_Safe_Project_Name(name)) return fail(Txt_Name_Not_Valid);
    const QString folder = program.Dir_Projects + QLatin1Char('/') + name;
    // exists() also catches a plain file of that name. The case-insensitive list search refuses
    // "alpha" when "Alpha" is already listed, even on a case-sensitive file system.
    if (QFileInfo(folder).exists() ||
        Search_Open_Conf(Load_Existing_Configuration(program.Dir_Projects), name) >= 0)
        return fail(Txt_Name_Exists);
    // The name passed every test above, so a refusal of the system is the folder's fault (no
    // PROJECTS folder, no right to write, a full disk), and the message says which.
    if (::mkdir(QFile::encodeName(folder).constData(), 0777) != 0) {
        // errno is read immediately after mkdir, before any other call can change it.
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        // %1 gets the folder in the platform's own separators and %2 the system's reason.
        return fail(Txt_Project_Folder_Failed,
                    T(Txt_Project_Folder_Failed).arg(QDir::toNativeSeparators(folder), reason));
    }
    QDir().mkpath(folder + QStringLiteral("/bin"));
    program.Set_Project(name);
    return 0;
}

QStringList Load_Existing_Configuration(const QString& dirProjects) {
    return QDir(dirProjects)
        .entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
}

QDateTime Project_Last_Change(const QString& dirProject) {
    const QFileInfo folder(dirProject);
    if (!folder.isDir()) return {};
    QDateTime newest = folder.lastModified();
    QDirIterator it(dirProject, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        newest = std::max(newest, it.fileInfo().lastModified());
    }
    return newest;
}

int Search_Open_Conf(const QStringList& list, const QString& name) {
    // An exact match wins over an earlier case-only match: for the list {"ALPHA", "alpha"} and the
    // name "alpha" the result is 1, not 0. An empty name skips this step.
    if (const int exact = static_cast<int>(list.indexOf(name)); exact >= 0 && !name.isEmpty()) return exact;
    for (int i = 0; i < list.size(); ++i)
        if (list[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// For Dir_Projects "/p" and Dir_Project "/p/Beta" this returns "Beta"; any other path is returned
// unchanged.
QString Open_Project_Listed_Name(const TProgram& program) {
    if (program.Dir_Project.isEmpty()) return {};
    const QString prefix = program.Dir_Projects + QLatin1Char('/');
    return program.Dir_Project.startsWith(prefix) ? program.Dir_Project.mid(prefix.size())
                                                  : program.Dir_Project;
}

} // namespace quillon
