#pragma once
// Starting an external program and waiting for it, at most 150 s. The wait runs an event
// loop, so windows keep painting; the window layer puts a modal wait indicator in front
// meanwhile (shell/ui/Wait_Indicator.h).
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace quillon {

inline constexpr int Start_Program_Wait_Ms = 150000;

// Set (to "1") in the environment of a program started hidden: it has no window to show.
inline constexpr char Start_Hidden_Variable[] = "QUILLON_START_HIDDEN";

struct TStart_Result {
    bool started = false;  // false: could not be started (`error` says why)
    bool finished = false; // false after a start: still running when the wait ended
    bool crashed = false;  // ended without an exit code of its own
    int exitCode = -1;
    QString error;
    QByteArray output; // what it wrote on its standard output and error, merged
};

// Starts `NomeSW` with `Parameter` in `workDir` (the current folder when empty); `tipo` 0
// shows it normally, any other value starts it hidden. Returns when it has ended or after
// `waitMs`; a program still running then is left running.
TStart_Result Start_Program(const QString& NomeSW, const QStringList& Parameter, int tipo,
                            const QString& workDir = QString(), int waitMs = Start_Program_Wait_Ms);

// The way windows start programs, so that tests can substitute it.
class IProgram_Starter {
public:
    virtual ~IProgram_Starter() = default;
    virtual TStart_Result Start(const QString& NomeSW, const QStringList& Parameter, int tipo,
                                const QString& workDir) = 0;
};

// Start_Program as it is, without an indicator.
class TProgram_Starter : public IProgram_Starter {
public:
    TStart_Result Start(const QString& NomeSW, const QStringList& Parameter, int tipo,
                        const QString& workDir) override {
        return Start_Program(NomeSW, Parameter, tipo, workDir);
    }
};

} // namespace quillon
