/*
 * Carries out the operations of a read parameter file over UDP. Run reads every file first and
 * totals the bytes for progress, then runs the operations in order and checks stop between them.
 * Run_Operation opens a TLink per operation and sends Open, the data blocks and Commit, then
 * optional Read requests to verify and an optional Start_App. TLink retries command requests and
 * matches them by sequence number, and it streams blocks to the data port with a window of
 * unacknowledged blocks, each retried on its own timer.
 */
#include "update/core/Update_Transfer.h"

#include "shell/core/Xml.h"
#include "update/core/Reachability.h"

#include <QElapsedTimer>

#include <QFileInfo>
#include <QHostAddress>
#include <QNetworkDatagram>
#include <QUdpSocket>

#include <map>
#include <random>

namespace quillon::boot {

namespace {

// One device conversation: requests on the command port, blocks on the data port.
class TLink {
public:
    TLink(const QHostAddress& device, quint16 port, quint16 dataPort, const TTransfer_Settings& s,
          const std::function<void()>& idle)
        : m_device(device), m_port(port), m_dataPort(dataPort), m_settings(s), m_idle(idle) {
        std::random_device rd;
        // The session is random per link, so Receive drops datagrams of any other session; or-ing
        // in 1 makes it odd and therefore never 0.
        m_session = rd() | 1u;
    }

    bool Open_Socket(QString* error) {
        if (m_socket.bind(QHostAddress(QHostAddress::AnyIPv4), 0)) return true;
        if (error) *error = QStringLiteral("no UDP socket: %1").arg(m_socket.errorString());
        return false;
    }

    // Sends a request until its reply arrives; the reply's status and the rest of its payload.
    bool Call(TType type, const QByteArray& payload, TStatus& status, QByteArray& rest, QString* error) {
        // The sequence is incremented before use, so the first request of a link carries 1; a late
        // reply to an earlier request then fails the sequence test and is skipped.
        THeader h{quint8(type), m_session, ++m_sequence};
        const QByteArray datagram = Encode(h, payload);
        // The same datagram is resent on each attempt: with maxTries 3 and retryMs 500, the call
        // gives up after about 1.5 s without a matching reply.
        for (int attempt = 0; attempt < m_settings.maxTries; ++attempt) {
            Send(datagram, m_port);
            QElapsedTimer timer;
            timer.start();
            while (timer.elapsed() < m_settings.retryMs) {
                Wait(int(m_settings.retryMs - timer.elapsed()));
                THeader r;
                QByteArray p;
                while (Receive(r, p)) {
                    // A reply must carry this request's type with Reply_Bit set, the same sequence
                    // and at least the status byte; status is the first payload byte and rest is
                    // everything after it.
                    if (r.type != (quint8(type) | Reply_Bit) || r.sequence != h.sequence || p.isEmpty())
                        continue;
                    status = TStatus(uchar(p[0]));
                    rest = p.mid(1);
                    return true;
                }
            }
        }
        if (error)
            *error = QStringLiteral("the device %1 does not answer on port %2")
                         .arg(m_device.toString())
                         .arg(m_port);
        return false;
    }

    // Sends every block of `bytes`, keeping `window` blocks in flight, until all are acknowledged.
    bool Send_Blocks(const QByteArray& bytes, const std::function<void(qint64)>& advance, QString* error) {
        // Rounds up: bytes worth two and a half blocks give 3 blocks, the last one half full.
        const quint32 count = quint32((bytes.size() + Block_Size - 1) / Block_Size);
        struct TIn_Flight {
            qint64 sentAt;
            int tries;
        };
        std::map<quint32, TIn_Flight> flight;
        std::vector<bool> acked(count, false);
        quint32 next = 0;
        quint32 done = 0;
        QElapsedTimer clock;
        clock.start();
        auto send = [&](quint32 index) {
            QByteArray payload;
            Put_U32(payload, index * Block_Size);
            payload.append(bytes.mid(qsizetype(index) * Block_Size, Block_Size));
            // For data, the header's sequence field carries the block index and the payload starts
            // with the 32-bit byte offset index * Block_Size.
            Send(Encode(THeader{quint8(TType::Data), m_session, index}, payload), m_dataPort);
        };
        while (done < count) {
            // Keeps the window full: with window 4 and 10 blocks, blocks 0..3 go out first, and
            // each acknowledgement lets the next unsent block follow on the next pass.
            while (flight.size() < size_t(m_settings.window) && next < count) {
                send(next);
                flight[next] = {clock.elapsed(), 1};
                ++next;
            }
            // Waits until the earliest retry deadline among the blocks in flight, but at least 1
            // ms, so resends are not late and the loop does not spin.
            qint64 earliest = clock.elapsed() + m_settings.retryMs;
            for (const auto& [index, f] : flight) earliest = qMin(earliest, f.sentAt + m_settings.retryMs);
            Wait(int(qMax<qint64>(1, earliest - clock.elapsed())));
            THeader r;
            QByteArray p;
            while (Receive(r, p)) {
                if (r.type != (quint8(TType::Data) | Reply_Bit) || p.size() < 7) continue;
                const TStatus status = TStatus(uchar(p[0]));
                // The block is found from the echoed offset; duplicate acknowledgements and
                // offsets past the end are ignored, so progress counts each block once.
                const quint32 index = Get_U32(p, 1) / Block_Size;
                if (index >= count || acked[index]) continue;
                if (status != TStatus::Ok) {
                    if (error)
                        *error = QStringLiteral("the device refused a block: %1").arg(Status_Text(status));
                    return false;
                }
                acked[index] = true;
                flight.erase(index);
                ++done;
                // The last block may be short: for bytes worth 2.5 blocks its advance is half a
                // block, so the advances add up to bytes.size().
                advance(qMin<qint64>(Block_Size, bytes.size() - qint64(index) * Block_Size));
            }
            for (auto& [index, f] : flight) {
                if (clock.elapsed() - f.sentAt < m_settings.retryMs) continue;
                // tries counts sends including the first, so a block goes out at most maxTries
                // times before the transfer fails.
                if (f.tries >= m_settings.maxTries) {
                    if (error)
                        *error = QStringLiteral("the device %1 does not answer on port %2")
                                     .arg(m_device.toString())
                                     .arg(m_dataPort);
                    return false;
                }
                send(index);
                f.sentAt = clock.elapsed();
                ++f.tries;
            }
        }
        return true;
    }

private:
    void Send(const QByteArray& datagram, quint16 port) { m_socket.writeDatagram(datagram, m_device, port); }

    // With idle set, the wait runs in slices of at most 10 ms and calls idle after each, ending
    // early once a datagram is waiting; without idle it blocks once for up to ms.
    void Wait(int ms) {
        if (m_idle) {
            // Short slices so that a window stays responsive.
            QElapsedTimer t;
            t.start();
            while (!m_socket.hasPendingDatagrams() && t.elapsed() < ms) {
                m_socket.waitForReadyRead(int(qMin<qint64>(10, qMax<qint64>(1, ms - t.elapsed()))));
                m_idle();
            }
        } else if (!m_socket.hasPendingDatagrams()) {
            m_socket.waitForReadyRead(qMax(1, ms));
        }
    }

    // Next datagram of this session from the device, skipping everything else.
    bool Receive(THeader& h, QByteArray& payload) {
        while (m_socket.hasPendingDatagrams()) {
            const QNetworkDatagram d = m_socket.receiveDatagram();
            // Datagrams from another host, undecodable ones and those of another session are
            // consumed and dropped.
            if (!d.isValid() || d.senderAddress().toIPv4Address() != m_device.toIPv4Address()) continue;
            if (!Decode(d.data(), h, payload) || h.session != m_session) continue;
            return true;
        }
        return false;
    }

    QUdpSocket m_socket;
    QHostAddress m_device;
    quint16 m_port;
    quint16 m_dataPort;
    TTransfer_Settings m_settings;
    std::function<void()> m_idle;
    quint32 m_session = 0;
    quint32 m_sequence = 0;
};

} // namespace

namespace {

// What the device holds after the first `done` operations.
QString Stop_Text(const TUpdate_Parameters& params, int done) {
    QStringList written;
    QStringList unchanged;
    for (int i = 0; i < params.operations.size(); ++i)
        (i < done ? written : unchanged).append(QFileInfo(params.operations[i].fileName).fileName());
    // With operations firmware, bank1.bin, bank2.bin and bank3.bin and done 2, the text lists the
    // firmware and bank1.bin as written and bank2.bin and bank3.bin as unchanged; done 0 gives the
    // unchanged message.
    if (written.isEmpty())
        return QStringLiteral("update cancelled before the first operation: the device is unchanged");
    return QStringLiteral("update cancelled after %1 of %2 operation(s): the device holds the new %3; "
                          "the areas of %4 are as before")
        .arg(done)
        .arg(params.operations.size())
        .arg(written.join(QStringLiteral(", ")), unchanged.join(QStringLiteral(", ")));
}

} // namespace

// m_done grows by the bytes sent and verified, and progress receives it with the total computed by
// Run.
void TUpdate_Transfer::Advance(qint64 bytes) {
    m_done += bytes;
    if (progress) progress(m_done, m_total);
}

bool TUpdate_Transfer::Run(const TUpdate_Parameters& params, QString* error) {
    // Every file is read first: a missing file stops the update before the device is touched.
    QList<QByteArray> contents;
    m_done = 0;
    m_total = 0;
    for (const TUpdate_Operation& op : params.operations) {
        QByteArray bytes;
        const xml::TParse_Result read = xml::Read_File(op.fileName, bytes);
        if (!read.ok) {
            if (error) *error = QStringLiteral("cannot read %1: %2").arg(op.fileName, read.error);
            return false;
        }
        contents.append(bytes);
        if (contents.back().isEmpty()) {
            if (error) *error = QStringLiteral("%1 is empty").arg(op.fileName);
            return false;
        }
        // Read-back counts the bytes a second time: a 1000-byte file with readBack adds 2000 to
        // the total, 1000 advanced by Send_Blocks and 1000 by the read-back loop.
        m_total += contents.back().size() * (op.readBack ? 2 : 1);
    }
    if (progress) progress(0, m_total);
    m_stopped = false;
    for (int i = 0; i < params.operations.size(); ++i) {
        // stop is asked only between operations, so an operation that has begun runs to its end or
        // failure; Stop_Text then reports the i operations already done.
        if (stop && stop()) {
            m_stopped = true;
            if (error) *error = Stop_Text(params, i);
            return false;
        }
        if (!Run_Operation(params, params.operations[i], i + 1, int(params.operations.size()), contents[i],
                           error))
            return false;
    }
    Say(QStringLiteral("update completed: %1 operation(s)").arg(params.operations.size()));
    return true;
}

bool TUpdate_Transfer::Run_Operation(const TUpdate_Parameters& params, const TUpdate_Operation& op, int index,
                                     int count, const QByteArray& bytes, QString* error) {
    const QString where = Address_Text(op.startAddress);
    auto fail = [&](const QString& why) {
        if (error)
            *error = QStringLiteral("operation %1 (%2 to %3): %4").arg(index).arg(op.fileName, where, why);
        return false;
    };
    // Steps this updater does not perform are refused rather than skipped.
    if (op.goToBootBefore || op.goToAppBefore || op.writeInternalData || op.protectionEnabled)
        return fail(QStringLiteral("asks for a step this updater does not perform "
                                   "(go to boot/application before, internal data or protection)"));
    // An empty Ope_IP_Address falls back to the file's IP_Address_Dev, and the chosen text must
    // still parse as an IPv4 address.
    const QString ip = op.ipAddress.isEmpty() ? params.ipAddress : op.ipAddress;
    const auto address = Parse_Device_Address(ip);
    if (!address) return fail(QStringLiteral("\"%1\" is not a device address").arg(ip));
    if (op.port == 0 || op.portSec == 0) return fail(QStringLiteral("port 0"));

    Say(QStringLiteral("operation %1/%2: %3 (%4 bytes) to %5 on %6")
            .arg(index)
            .arg(count)
            .arg(QFileInfo(op.fileName).fileName())
            .arg(bytes.size())
            .arg(where, ip));
    // Each operation gets its own link, socket and session.
    TLink link(QHostAddress(*address), op.port, op.portSec, settings, idle);
    QString why;
    if (!link.Open_Socket(&why)) return fail(why);

    TOpen_Request open;
    open.start = op.startAddress;
    open.length = quint32(bytes.size());
    // Open announces the whole area before any block is sent: start, length and CRC-32 of the
    // file, with the erase and CSS flags.
    open.crc = Crc32(bytes);
    open.memoryType = op.memoryType;
    open.bankType = op.bankType;
    open.flags = quint8((op.eraseMemory ? Open_Erase : 0) | (op.writeCss ? Open_Write_Css : 0));
    open.cssAddress = op.cssAddress;
    open.cssCommand = op.cssCommand;
    TStatus status = TStatus::Ok;
    QByteArray rest;
    if (!link.Call(TType::Open, Encode_Open(open), status, rest, &why)) return fail(why);
    if (status != TStatus::Ok)
        return fail(QStringLiteral("the device refused the area: ") + Status_Text(status));

    if (!link.Send_Blocks(
            bytes, [this](qint64 n) { Advance(n); }, &why))
        return fail(why);
    // Commit follows the last acknowledged block, and its status is checked the same way as
    // Open's.
    if (!link.Call(TType::Commit, {}, status, rest, &why)) return fail(why);
    if (status != TStatus::Ok)
        return fail(QStringLiteral("the device refused the area: ") + Status_Text(status));
    Say(QStringLiteral("  written"));

    if (op.readBack) {
        // Reads the area back block by block with a 32-bit address and a 16-bit length. The first
        // four bytes after the status are skipped, and the rest must equal the file bytes at that
        // offset.
        for (qsizetype offset = 0; offset < bytes.size(); offset += Block_Size) {
            const quint16 length = quint16(qMin<qsizetype>(Block_Size, bytes.size() - offset));
            QByteArray request;
            Put_U32(request, op.startAddress + quint32(offset));
            Put_U16(request, length);
            if (!link.Call(TType::Read, request, status, rest, &why)) return fail(why);
            if (status != TStatus::Ok)
                return fail(QStringLiteral("read-back refused at %1: %2")
                                .arg(Address_Text(op.startAddress + quint32(offset)), Status_Text(status)));
            if (rest.mid(4) != bytes.mid(offset, length))
                return fail(QStringLiteral("read-back differs in the block at %1")
                                .arg(Address_Text(op.startAddress + quint32(offset))));
            Advance(length);
        }
        Say(QStringLiteral("  verified by reading back"));
    }
    // Start_App is sent last, after writing and any verification.
    if (op.goToAppAfter) {
        if (!link.Call(TType::Start_App, {}, status, rest, &why)) return fail(why);
        if (status != TStatus::Ok)
            return fail(QStringLiteral("the device did not start: ") + Status_Text(status));
        Say(QStringLiteral("  the device starts its application"));
    }
    return true;
}

} // namespace quillon::boot
