#pragma once
// Creating and listing projects: folders under PROJECTS, each with a bin sub-folder.
#include "shell/core/Program.h"

#include <QDateTime>
#include <QStringList>

namespace quillon {

// Text indexes of the creation errors.
enum : int {
    Txt_Name_Not_Valid = 105,
    Txt_Name_Exists = 106,
    Txt_Name_Empty = 107,
    Txt_Project_Folder_Failed = 3577, // %1 folder, %2 reason
};

// True when `name` can be a project folder directly under PROJECTS on every desktop file
// system: no separator, no "." or "..", no character Windows refuses, no trailing dot or
// blank, no control character (DEL and C1 included), no mark that reorders the text on
// screen (bidirectional overrides, embeddings, isolates and direction marks).
bool Is_Safe_Project_Name(const QString& name);

// Creates the project folder and its bin sub-folder and opens the project in `program`.
// Returns 0 on success, otherwise the text index of the error (105, 106, 107 or 3577);
// nothing is created then. A name equal to an existing project but for letter case counts as
// existing (projects move between file systems). `message` gets the complete text to show.
int Create_Project(TProgram& program, const QString& name, QString* message = nullptr);

// Names of the project folders, in the order the user sees them (by name, case-insensitive).
QStringList Load_Existing_Configuration(const QString& dirProjects);

// When the project in `dirProject` last changed: the newest of its folder and its files (the
// bank files included); invalid when the folder does not exist.
QDateTime Project_Last_Change(const QString& dirProject);

// Index of the entry equal to `name`, else of the first equal to it ignoring case, or -1.
int Search_Open_Conf(const QStringList& list, const QString& name);

// Name of the open project as it is listed: Dir_Project without Dir_Projects and separator.
QString Open_Project_Listed_Name(const TProgram& program);

} // namespace quillon
