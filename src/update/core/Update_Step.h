#pragma once
// The update as the dialog and the command line run it: reachability check, parameter file,
// updater. The outcome says what happened and which text tells the user.
#include "shell/core/Start_Program.h"
#include "update/core/Echo_Client.h"
#include "update/core/Update_Params.h"

#include <QString>
#include <functional>
#include <optional>

namespace quillon {

class TProgram;

// Texts of the outcome of an update (the failures of the check are 1036 and 1037).
enum : int {
    Txt_Wait_Updater = 3540,
    Txt_Update_Succeeded = 3541,
    Txt_Update_Failed = 3542,
    Txt_Updater_Still_Running = 3543,
    Txt_Updater_Not_Started = 3544,
    Txt_Updater_Not_Found = 3545,
    Txt_Parameter_File_Failed = 3546,
    Txt_Update_Lock_Waiting = 3573,
    Txt_Update_Lock_Busy = 3574,
    Txt_Update_Cancelled = 3554, // %1 what the updater said last (what the device holds)
};

// Lock file beside the parameter file. An update holds it from writing the parameter file
// until the updater has ended (the updater inherits it), so that two updates from one program
// folder never hand each other's parameters to their updaters.
inline const QString Update_Lock_File_Name = QStringLiteral("Ethernet_Update.lock");

// File name of the updater on this system.
QString Updater_File_Name();
// The updater in the program folder, otherwise in `besideFolder` (this program's own folder
// when not given); empty when it is in neither.
QString Find_Updater(const QString& dirProgram, const std::optional<QString>& besideFolder = std::nullopt);

struct TUpdate_Outcome {
    enum class TKind {
        Device_Not_Found, // check: no answer (text 1036)
        Address_Unusable, // check: address or echo client unusable (text 1037)
        File_Failed,      // the parameter file could not be written
        Updater_Missing,
        Updater_Not_Started,
        Busy,          // another update from the same program folder is running
        Still_Running, // the updater had not ended after the wait
        Failed,        // the updater ended and reported a failure
        Succeeded,
        Check_Cancelled,   // the user stopped the check: nothing was written or started
        Updater_Cancelled, // the user stopped the updater
    };
    TKind kind = TKind::Address_Unusable;
    int ping_res = 0;
    bool checked = false; // the device answered the check: the request is the one to remember
    int text = 0;         // index of the message to show
    QString detail;       // appended to the message (reason, file, updater's last line)
    QByteArray output;    // the updater's output
    bool Ok() const { return kind == TKind::Succeeded; }
    // The full message: T(text) followed by the detail.
    QString Message() const;
};

struct TUpdate_Step_Hooks {
    std::function<void(const QString&)> log; // one line per step, for the command line
    std::function<void()> updaterStarting;   // the check has passed and the updater starts
    std::optional<QString> updaterBeside;    // second place to look for the updater
    // Set: when another update holds the program folder, wait for it (this is called once,
    // before the wait). Not set: refuse at once (Kind::Busy).
    std::function<void()> lockWaiting;
    // For a window: the check stops when it is cancelled, and the updater runs hidden, watched
    // by the monitor (its output as it comes, a cancel ends it).
    TStart_Monitor* monitor = nullptr;
};

// Runs the update of the open project for `request` (its ipAddress, option and read-back).
// After an answered check the remembered address, option and read-back are set in `program`
// (Remember_Update_Request). It may run on a worker thread with a program of its own: a window
// then remembers the request itself when the outcome says `checked`.
void Remember_Update_Request(TProgram& program, const TUpdate_Request& request);

TUpdate_Outcome Execute_Update(TProgram& program, const TUpdate_Request& request, IEcho_Client& echo,
                               IProgram_Starter& starter, const TUpdate_Step_Hooks& hooks = {});

} // namespace quillon
