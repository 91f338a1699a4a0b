#pragma once
// The platform services for tests: HTTP and the program starter answer from a script (the
// echo client is in Scripted_Echo_Client.h). Left as they are, they do nothing harmful: HTTP
// answers with an empty body, the starter starts nothing.
#include "lang/core/Version_Check.h"
#include "shell/core/Operation.h"
#include "shell/core/Start_Program.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace quillon::test {

// Answers at once with `answer`, or, with `later`, only when the test says so through
// `pending` (a cancel ends the request unanswered).
struct Scripted_Http : IHttp_Get {
    QString answer;
    bool later = false;
    TOperation* pending = nullptr;
    QStringList asked;
    void Get(const QString& url, TOperation& operation) override {
        asked.append(url);
        if (later) {
            pending = &operation;
            QObject::connect(&operation, &TOperation::Cancel_Asked, &operation,
                             [&operation] { operation.Finish(false); });
        } else {
            operation.Finish(true, answer);
        }
    }
};

// Records every start and answers with `result`.
class Scripted_Starter : public IProgram_Starter {
public:
    struct Call {
        QString program;
        QStringList parameter;
        int tipo;
        QString workDir;
    };
    QList<Call> calls;
    TStart_Result result;
    TStart_Result Start(const QString& NomeSW, const QStringList& Parameter, int tipo,
                        const QString& workDir) override {
        calls.append({NomeSW, Parameter, tipo, workDir});
        return result;
    }
};

inline TStart_Result Finished(int exitCode, const QByteArray& output = {}) {
    TStart_Result r;
    r.started = true;
    r.finished = true;
    r.exitCode = exitCode;
    r.output = output;
    return r;
}

} // namespace quillon::test
