/*
 * File, process and test-name helpers, plus an RAII guard that lowers the file size limit of the
 * process and puts it back when destroyed.
 */
#include "support/TestUtil.h"

#include <cctype>
#include <csignal>

#include <QFile>
#include <gtest/gtest.h>

namespace quillon::test {

QByteArray Read_All(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

void Write_All(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // ASSERT_TRUE returns only from this function, so the test goes on after a failed open, but it
    // is marked failed.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
}

QString Built_Program(const QString& name) {
    // QUILLON_BIN_DIR is a string literal macro that is joined with "/" at compile time.
    return QStringLiteral(QUILLON_BIN_DIR "/") + name;
}

Run_Result Run_Program(const QString& name, const QStringList& args, int timeoutMs,
                       const QString& workingDir) {
    QProcess p;
    if (!workingDir.isEmpty()) p.setWorkingDirectory(workingDir);
    p.start(Built_Program(name), args);
    Run_Result r;
    // A program that does not start gives the default result, exit code -1 with no output.
    if (!p.waitForStarted(10000)) return r;
    // Closing stdin lets a program that reads its input see end of file instead of waiting.
    p.closeWriteChannel();
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        // The killed process is waited for, and the result stays -1 with empty output.
        p.waitForFinished();
        return r;
    }
    // A crash is reported as -1, the same code as a timeout or a failed start.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

std::string Case_Name(const char* description) {
    std::string name;
    for (const char* c = description; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

Write_Limit::Write_Limit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    // Without this the kernel ends the process instead of failing the write.
    old_handler_ = signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered; the hard limit is kept, so the destructor can raise it back.
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

Write_Limit::~Write_Limit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, old_handler_);
}

} // namespace quillon::test
