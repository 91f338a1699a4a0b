#pragma once
// Small helpers shared by the tests.
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <sys/resource.h>

#include <string>

namespace quillon::test {

QByteArray Read_All(const QString& path);
void Write_All(const QString& path, const QByteArray& bytes);

// Path of a program built next to the tests (quillon-cli, quillon, ...).
QString Built_Program(const QString& name);

struct Run_Result {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};
// Runs a built program with arguments and waits for it (at most `timeoutMs`).
Run_Result Run_Program(const QString& name, const QStringList& args, int timeoutMs = 60000,
                       const QString& workingDir = QString());

// A test case name from a description: what is not a letter or digit becomes '_'.
std::string Case_Name(const char* description);

// While alive, no file of this process can grow past `bytes`: writes beyond fail as on a full
// disk, whatever the rights of the user running the tests.
class Write_Limit {
public:
    explicit Write_Limit(rlim_t bytes);
    ~Write_Limit();
    Write_Limit(const Write_Limit&) = delete;
    Write_Limit& operator=(const Write_Limit&) = delete;

private:
    rlimit old_{};
    void (*old_handler_)(int) = nullptr;
};

} // namespace quillon::test
