/*
 * Helpers for the update tests: reproducible firmware bytes, bank files whose first bank holds a
 * valid checksum, a random loopback address whose boot ports are free, and Sim_Process.
 * Sim_Process runs gateway-sim on such an address and stops it when destroyed. When no address is
 * given it tries a fresh one on each of a few attempts, because an address may be taken between
 * the probe and the start.
 */
#include "Update_Test_Util.h"

#include "support/TestUtil.h"
#include "update/core/Boot_Protocol.h"

#include <QDir>
#include <QHostAddress>
#include <QRandomGenerator>
#include <QUdpSocket>
#include <gtest/gtest.h>

namespace quillon::test {

// Pseudo-random but repeatable: x follows a 32-bit multiply-add sequence from seed, wrapping
// modulo 2^32, and each byte is the top 8 bits of x, so equal seeds give equal bytes.
QByteArray Make_Firmware(int size, quint32 seed) {
    QByteArray bytes(size, '\0');
    quint32 x = seed;
    for (int i = 0; i < size; ++i) {
        x = x * 1664525u + 1013904223u;
        bytes[i] = char(x >> 24);
    }
    return bytes;
}

void Write_Bank_Files(const QString& binDir, int bank2Size, int bank3Size) {
    QDir().mkpath(binDir);
    QByteArray bank1 = Make_Firmware(boot::Bank1_Size, 1);
    const quint32 sum = boot::Bank1_Checksum(bank1);
    // Stores the checksum little-endian at Bank1_Checksum_Offset, computed on the bytes before the
    // patch; byte i holds bits 8i to 8i+7, so 0x12345678 becomes 78 56 34 12. Seeds 1, 2 and 3
    // keep the banks apart.
    for (int i = 0; i < 4; ++i) bank1[boot::Bank1_Checksum_Offset + i] = char((sum >> (8 * i)) & 0xFF);
    Write_All(binDir + QStringLiteral("/bank1.bin"), bank1);
    Write_All(binDir + QStringLiteral("/bank2.bin"), Make_Firmware(bank2Size, 2));
    Write_All(binDir + QStringLiteral("/bank3.bin"), Make_Firmware(bank3Size, 3));
}

QString Free_Device_Address() {
    for (;;) {
        QRandomGenerator& random = *QRandomGenerator::global();
        // Builds 127.a.b.c with a and c in 1..254 and b in 0..255, since bounded excludes its
        // upper limit.
        const QHostAddress address(quint32(127u << 24 | random.bounded(1u, 255u) << 16 |
                                           random.bounded(0u, 256u) << 8 | random.bounded(1u, 255u)));
        bool free = true;
        for (const quint16 port : {quint16(boot::Port_Command), quint16(boot::Port_Data)}) {
            QUdpSocket probe;
            // Both boot ports must bind without sharing; the && skips the second bind once the
            // first fails, and each probe closes at the end of its pass, which frees the port
            // again.
            free = free && probe.bind(address, port, QAbstractSocket::DontShareAddress);
        }
        if (free) return address.toString();
    }
}

Sim_Process::Sim_Process(const QString& address, const QString& store, const QStringList& extra) {
    // Another program may take a free address between the probe and the simulator's start.
    for (int attempt = 0; attempt < 5 && !m_ok; ++attempt) {
        m_address = address.isEmpty() ? Free_Device_Address() : address;
        m_ok = Start(store, extra);
        // A given address is tried only once; an empty one gets a new free address on each of up
        // to five attempts.
        if (!address.isEmpty()) break;
    }
}

bool Sim_Process::Start(const QString& store, const QStringList& extra) {
    // Each attempt gets a new QProcess in place of the previous one, and merged channels let the
    // "listening" line be seen whichever stream carries it.
    m_process = std::make_unique<QProcess>();
    m_output.clear();
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    m_process->start(Built_Program(QStringLiteral("gateway-sim")),
                     QStringList{QStringLiteral("--listen"), m_address, QStringLiteral("--store"), store,
                                 QStringLiteral("--lifetime"), QStringLiteral("240")} +
                         extra);
    if (!m_process->waitForStarted(10000)) return false;
    // Polls up to 100 times for about 100 ms each, roughly 10 s, for "listening", and gives up
    // early once the simulator has exited.
    for (int i = 0; i < 100 && !m_output.contains("listening"); ++i) {
        if (m_process->state() == QProcess::NotRunning) break;
        m_process->waitForReadyRead(100);
        m_output += m_process->readAll();
    }
    return m_output.contains("listening");
}

QString Sim_Process::stop() {
    // Asks the simulator to end, kills it if it has not ended within 5 s, and returns all the
    // output, including what was still unread.
    if (m_process->state() != QProcess::NotRunning) {
        m_process->terminate();
        if (!m_process->waitForFinished(5000)) {
            m_process->kill();
            m_process->waitForFinished(5000);
        }
    }
    m_output += m_process->readAll();
    return QString::fromLocal8Bit(m_output);
}

Sim_Process::~Sim_Process() {
    stop();
}

} // namespace quillon::test
