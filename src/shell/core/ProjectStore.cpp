/*
 * Checks a proposed project name, creates the project folder under program.Dir_Projects with a bin
 * sub-folder, and lists the existing project folders. It also finds when a project last changed,
 * matches a name in a list regardless of case, and strips Dir_Projects from the open project's
 * path to get its listed name.
 */
#include "shell/core/ProjectStore.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <algorithm>

namespace quillon {

// Refuses an empty name, "." and "..", any name containing "..", control characters below 0x20,
// the characters in `refused`, and a trailing dot or blank; for example "a..b" and "notes." both
// fail.
bool Is_Safe_Project_Name(const QString& name) {
    if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral("..")) return false;
    if (name.contains(QStringLiteral(".."))) return false;
    static const QString refused = QStringLiteral("<>:\"/\\|?*");
    for (const QChar c : name)
        if (c.unicode() < 0x20 || refused.contains(c)) return false;
    if (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' '))) return false;
    return true;
}

int Create_Project(Program& program, const QString& name) {
    if (name.isEmpty()) return Txt_Name_Empty;
    if (!Is_Safe_Project_Name(name)) return Txt_Name_Not_Valid;
    const QString folder = program.Dir_Projects + QLatin1Char('/') + name;
    // Only an existing folder counts as taken here; a plain file with that name makes mkdir fail
    // below, which returns Txt_Name_Not_Valid.
    if (QFileInfo(folder).isDir()) return Txt_Name_Exists;
    if (!QDir().mkdir(folder)) return Txt_Name_Not_Valid;
    // The bin sub-folder is created only after the project folder itself succeeded, and the
    // project is opened last.
    QDir().mkpath(folder + QStringLiteral("/bin"));
    program.Set_Project(name);
    return 0;
}

QStringList Load_Existing_Configuration(const QString& dirProjects) {
    return QDir(dirProjects)
        .entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
}

// The result is the newest modification time among the folder and every file beneath it, hidden
// files and sub-folders included; it is an invalid QDateTime when the path is not a folder.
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

// Returns the first entry equal to `name` ignoring case, or -1.
int Search_Open_Conf(const QStringList& list, const QString& name) {
    for (int i = 0; i < list.size(); ++i)
        if (list[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// With Dir_Projects "/p" and Dir_Project "/p/Alpha" the result is "Alpha"; a path outside
// Dir_Projects comes back whole.
QString Open_Project_Listed_Name(const Program& program) {
    if (program.Dir_Project.isEmpty()) return {};
    const QString prefix = program.Dir_Projects + QLatin1Char('/');
    return program.Dir_Project.startsWith(prefix) ? program.Dir_Project.mid(prefix.size())
                                                  : program.Dir_Project;
}

} // namespace quillon
