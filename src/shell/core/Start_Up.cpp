#include "shell/core/Start_Up.h"

#include "lang/core/Text_Table.h"
#include "shell/core/Program.h"
#include "shell/core/Xml.h"

#include <QFile>
#include <QFileInfo>

namespace quillon {

QList<TMessage> Start_Up(TProgram& program, const QString& home, bool createFolders) {
    QList<TMessage> problems;
    program.Set_Program_Folder(home, createFolders);
    QString settingsProblem;
    program.Load_Settings(&settingsProblem);
    if (!settingsProblem.isEmpty()) {
        // Keep the unreadable file: the next save would otherwise replace it. Only a file that
        // can be read at all is kept (a pipe or a device in its place is left alone), and only
        // by a caller that writes into the program folder: a command that only reads leaves
        // the folder as it is.
        QString keptAs = program.Settings_Path() + QStringLiteral(".bad");
        const QFileInfo settings(program.Settings_Path());
        if (!createFolders || !settings.isFile() || settings.size() > xml::Max_File_Size) keptAs.clear();
        if (!keptAs.isEmpty()) QFile::remove(keptAs);
        if (!keptAs.isEmpty() && !QFile::copy(program.Settings_Path(), keptAs)) keptAs.clear();
        TMessage message(Txt_Settings_Not_Read);
        message.Add_Literal(settingsProblem + (keptAs.isEmpty() ? QString() : QStringLiteral("\n") + keptAs));
        problems.append(message);
    }
    Lang_Texts().Select_Language(program.Dir_Language, program.Language_Name);
    program.Reopen_Last_Project();
    return problems;
}

} // namespace quillon
