#pragma once
// Starting an external program and waiting for it, at most 150 s. The wait runs an event
// loop of its own on the calling thread; a window calls it from an operation's worker thread
// (shell/core/Operation.h) with a monitor, so that it stays served and can cancel the wait.
// The end of the wait never ends the program: it runs on, also after this program has ended.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

namespace quillon {

inline constexpr int Start_Program_Wait_Ms = 150000;

// Set (to "1") in the environment of a program started hidden: it has no window to show.
inline constexpr char Start_Hidden_Variable[] = "QUILLON_START_HIDDEN";

struct TStart_Result {
    bool started = false;   // false: could not be started (`error` says why)
    bool finished = false;  // false after a start: still running when the wait ended
    bool crashed = false;   // ended without an exit code of its own
    bool cancelled = false; // it was asked to end before it finished
    int exitCode = -1;
    QString error;
    QByteArray output; // what it wrote on its standard output and error, merged
};

class TStart_Monitor;

// How long and how to wait.
struct TStart_Wait {
    int waitMs = Start_Program_Wait_Ms; // negative: until the program ends
    // Each piece of the program's output as it comes (it is collected in the result too).
    std::function<void(const QByteArray&)> output;
    // Asked several times a second; true asks the program to end (it may finish the step it
    // is in), ends it by force after `cancelGraceMs`, and waits for its end whatever the limit.
    std::function<bool()> cancel;
    int cancelGraceMs = 5000;
    // A window's monitor: its cancel is heard at once, not at the next ask.
    TStart_Monitor* monitor = nullptr;
};

// Watches a started program for a window: its output as it arrives, and a way to end it. The
// program may be started and waited for on a worker thread: the output then reaches the
// window's thread through the signal, and a cancel from the window reaches the wait.
class TStart_Monitor : public QObject {
    Q_OBJECT
public:
    // Grace time between asking the program to end and ending it by force.
    static constexpr int Cancel_Grace_Ms = 30000;

    // Asks the running program to end (it finishes the step it is in and stops).
    void Cancel() {
        m_cancelled = true;
        Q_EMIT Cancel_Asked();
    }
    bool Cancelled() const { return m_cancelled.load(); }
    void Reset() { m_cancelled = false; }

Q_SIGNALS:
    void Output(const QByteArray& bytes);
    void Cancel_Asked();

private:
    std::atomic<bool> m_cancelled{false};
};

// Starts `NomeSW` with `Parameter` in `workDir` (the current folder when empty); `tipo` 0
// shows it normally, any other value starts it hidden. Returns when it has ended or after
// `waitMs`; a program still running then is left running, and goes on running when this
// program ends. With a `monitor`, its output is passed on as it arrives and a cancel asks it to
// end (by force after the grace time).
TStart_Result Start_Program(const QString& NomeSW, const QStringList& Parameter, int tipo,
                            const QString& workDir = QString(), int waitMs = Start_Program_Wait_Ms,
                            TStart_Monitor* monitor = nullptr);
TStart_Result Start_Program(const QString& NomeSW, const QStringList& Parameter, int tipo,
                            const QString& workDir, const TStart_Wait& wait);

// The way windows start programs, so that tests can substitute it.
class IProgram_Starter {
public:
    virtual ~IProgram_Starter() = default;
    virtual TStart_Result Start(const QString& NomeSW, const QStringList& Parameter, int tipo,
                                const QString& workDir) = 0;
    // The same, watched by `monitor`. By default the output is passed on once, at the end,
    // and a cancel is not heard.
    virtual TStart_Result Start_Monitored(const QString& NomeSW, const QStringList& Parameter, int tipo,
                                          const QString& workDir, TStart_Monitor& monitor) {
        TStart_Result r = Start(NomeSW, Parameter, tipo, workDir);
        if (!r.output.isEmpty()) Q_EMIT monitor.Output(r.output);
        return r;
    }
};

// Start_Program as it is, without an indicator.
class TProgram_Starter : public IProgram_Starter {
public:
    TStart_Result Start(const QString& NomeSW, const QStringList& Parameter, int tipo,
                        const QString& workDir) override {
        return Start_Program(NomeSW, Parameter, tipo, workDir);
    }
    TStart_Result Start_Monitored(const QString& NomeSW, const QStringList& Parameter, int tipo,
                                  const QString& workDir, TStart_Monitor& monitor) override {
        return Start_Program(NomeSW, Parameter, tipo, workDir, Start_Program_Wait_Ms, &monitor);
    }
};

} // namespace quillon
