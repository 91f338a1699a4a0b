#pragma once
// The program's start, the same for the window and the command line: the program folder, the
// settings file (an unreadable one is kept beside as ".bad" before anything can replace it),
// the language, the remembered project. What went wrong is returned for the caller to show.
#include "shell/core/Message.h"

#include <QList>
#include <QString>

namespace quillon {

class TProgram;

enum TStart_Up_Text_Id : int {
    Txt_Settings_Not_Read = 3585, // followed by the reason and the kept copy
    Txt_Settings_Not_Saved = 3586,
};

// Warnings for the user; the program runs on with the defaults where something was unreadable.
// Only callers that write into the program folder (`createFolders`) create its missing folders
// and keep an unreadable settings file as ".bad"; the others write nothing there.
QList<TMessage> Start_Up(TProgram& program, const QString& home, bool createFolders);

} // namespace quillon
