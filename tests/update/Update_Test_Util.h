#pragma once
// Helpers of the update tests: a firmware image, the gateway simulator as a child process
// (the scripted program starter is in support/Scripted_Services.h).
#include "support/Scripted_Services.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>

namespace quillon::test {

// Deterministic bytes standing in for the firmware image.
QByteArray Make_Firmware(int size, quint32 seed = 12345);

// Writes bank files (bank 1 with a correct checksum) into `binDir`.
void Write_Bank_Files(const QString& binDir, int bank2Size = 40, int bank3Size = 300);

// A loopback address of the calling test alone (127.1.0.1 to 127.254.255.254, drawn at random)
// on which the device's two ports are free, so that test programs and whole test runs can play
// devices side by side. Nothing listens there unless the caller starts something.
QString Free_Device_Address();

// The gateway simulator on a loopback address, stopped when this goes away.
class Sim_Process {
public:
    // Starts it and waits for its "listening" line; ok() tells whether that came. With an
    // empty address it takes a free one of its own (see address()).
    Sim_Process(const QString& address, const QString& store, const QStringList& extra = {});
    ~Sim_Process();
    bool ok() const { return m_ok; }
    const QString& address() const { return m_address; }
    // Stops it and returns everything it printed.
    QString stop();

private:
    std::unique_ptr<QProcess> m_process;
    QByteArray m_output;
    QString m_address;
    bool m_ok = false;

    bool Start(const QString& store, const QStringList& extra);
};

} // namespace quillon::test
