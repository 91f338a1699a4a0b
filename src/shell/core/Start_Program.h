#pragma once
// Starting an external program and waiting for it, at most 150 s. The wait runs an event
// loop, so windows keep painting; the window layer puts a modal wait indicator in front
// meanwhile (shell/ui/Wait_Indicator.h). The end of the wait never ends the program: it runs
// on, also after this program has ended.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace quillon {

inline constexpr int Start_Program_Wait_Ms = 150000;

// Set (to "1") in the environment of a program started hidden: it has no window to show.
inline constexpr char Start_Hidden_Variable[] = "QUILLON_START_HIDDEN";

struct TStart_Result {
    bool started = false;   // false: could not be started (`error` says why)
    bool finished = false;  // false after a start: still running when the wait ended
    bool crashed = false;   // ended without an exit code of its own
    bool cancelled = false; // stopped on request (TStart_Wait::cancel)
    int exitCode = -1;
    QString error;
    QByteArray output; // what it wrote on its standard output and error, merged
};

// How long and how to wait.
struct TStart_Wait {
    int waitMs = Start_Program_Wait_Ms; // negative: until the program ends
    // Each piece of the program's output as it comes (it is collected in the result too).
    std::function<void(const QByteArray&)> output;
    // Asked several times a second; true stops the program (terminate, then kill after a
    // grace time) and ends the wait with `cancelled` set.
    std::function<bool()> cancel;
};

// Starts `NomeSW` with `Parameter` in `workDir` (the current folder when empty); `tipo` 0
// shows it normally, any other value starts it hidden. Returns when it has ended or after
// `waitMs`; a program still running then is left running, and goes on running when this
// program ends.
TStart_Result Start_Program(const QString& NomeSW, const QStringList& Parameter, int tipo,
                            const QString& workDir = QString(), int waitMs = Start_Program_Wait_Ms);
TStart_Result Start_Program(const QString& NomeSW, const QStringList& Parameter, int tipo,
                            const QString& workDir, const TStart_Wait& wait);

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
