/*
 * Sends ICMP echo requests (pings) and waits for their matching replies over POSIX sockets. The
 * icmp helpers build a request with its Internet checksum and test whether a received packet
 * answers it. TIcmp_Echo_Client opens a datagram or raw ICMP socket on first use. Send_Request
 * sends one request and remembers its target, sequence and data. Poll_Reply then reads until a
 * matching reply arrives or the wait runs out. Each send increments the sequence, so replies to
 * earlier requests no longer match.
 */
#include "update/core/Echo_Client.h"

#include <QtEndian>

#include <chrono>
#include <random>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace quillon {

namespace icmp {

namespace {
// Type, code, checksum at bytes 2–3, identifier at 4–5, sequence at 6–7.
constexpr int Header_Size = 8;
}

// Ones' complement sum of big-endian 16-bit words, with an odd last byte padded by a zero low byte
// and carries folded back; words 0x0800 and 0x0001 sum to 0x0801 and give 0xF7FE.
quint16 Checksum(const QByteArray& bytes) {
    quint32 sum = 0;
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i + 1 < n; i += 2) sum += (quint32(p[i]) << 8) | p[i + 1];
    if (n % 2) sum += quint32(p[n - 1]) << 8;
    while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
    return quint16(~sum & 0xFFFF);
}

QByteArray Build_Echo_Request(quint16 ident, quint16 sequence, const QByteArray& data) {
    // The checksum field stays zero while the checksum is computed and is filled in last; the code
    // byte stays 0.
    QByteArray packet(Header_Size, '\0');
    packet[0] = char(Echo_Request);
    qToBigEndian<quint16>(ident, packet.data() + 4);
    qToBigEndian<quint16>(sequence, packet.data() + 6);
    packet += data;
    qToBigEndian<quint16>(Checksum(packet), packet.data() + 2);
    return packet;
}

// Returns the echoed data length, or -1 when the packet is not the awaited reply; both addresses
// are in host order.
int Match_Echo_Reply(const QByteArray& packet, bool withIpHeader, quint32 source, quint32 expectedSource,
                     bool checkIdent, quint16 ident, quint16 sequence, const QByteArray& data) {
    if (source != expectedSource) return -1;
    qsizetype offset = 0;
    if (withIpHeader) {
        // Raw sockets deliver the IPv4 header too; its low nibble counts 32-bit words, so a first
        // byte of 0x45 means the ICMP part starts at offset 20.
        if (packet.size() < 20) return -1;
        const uchar first = uchar(packet[0]);
        if ((first >> 4) != 4) return -1;
        offset = (first & 0x0F) * 4;
        if (offset < 20) return -1;
    }
    if (packet.size() < offset + Header_Size) return -1;
    const char* h = packet.constData() + offset;
    if (uchar(h[0]) != Echo_Reply || uchar(h[1]) != 0) return -1;
    // The caller passes raw for checkIdent because on datagram sockets the system replaces the
    // identifier.
    if (checkIdent && qFromBigEndian<quint16>(h + 4) != ident) return -1;
    if (qFromBigEndian<quint16>(h + 6) != sequence) return -1;
    const QByteArray echoed = packet.mid(offset + Header_Size);
    // The data must come back byte for byte; any difference rejects the packet.
    if (echoed != data) return -1;
    return int(echoed.size());
}

} // namespace icmp

// A random identifier and starting sequence make stray replies from other pings unlikely to match.
TIcmp_Echo_Client::TIcmp_Echo_Client(TSocket_Kind kind) : m_kind(kind) {
    std::random_device rd;
    m_ident = quint16(rd());
    m_sequence = quint16(rd());
}

TIcmp_Echo_Client::~TIcmp_Echo_Client() {
    if (m_fd >= 0) ::close(m_fd);
}

qint64 TIcmp_Echo_Client::Tick_Ms() {
    using namespace std::chrono;
    // A steady clock, so changes to the wall clock do not move the deadlines.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Raw skips the datagram attempt and Datagram skips the raw one; any other kind tries datagram
// first, then raw, and the error text reports the last failure.
bool TIcmp_Echo_Client::Open_Socket(QString* error) {
    if (m_fd >= 0) return true;
    int lastErrno = 0;
    if (m_kind != TSocket_Kind::Raw) {
        // The unprivileged kind: the system keeps the identifier and hands this socket only
        // its own replies.
        m_fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
        if (m_fd >= 0) {
            m_inUse = TSocket_Kind::Datagram;
            return true;
        }
        lastErrno = errno;
    }
    if (m_kind != TSocket_Kind::Datagram) {
        m_fd = ::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
        if (m_fd >= 0) {
            m_inUse = TSocket_Kind::Raw;
            return true;
        }
        lastErrno = errno;
    }
    if (error)
        *error = QStringLiteral("no ICMP socket can be opened: %1")
                     .arg(QString::fromLocal8Bit(std::strerror(lastErrno)));
    return false;
}

bool TIcmp_Echo_Client::Send_Request(quint32 address, const QByteArray& data, QString* error) {
    // Cleared first, so after a failed send Poll_Reply returns Pending without reading.
    m_waiting = false;
    if (!Open_Socket(error)) return false;
    // quint16 wraps, so 65535 is followed by 0.
    ++m_sequence;
    m_target = address;
    m_data = data;
    const QByteArray packet = icmp::Build_Echo_Request(m_ident, m_sequence, data);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(address);
    const ssize_t n = ::sendto(m_fd, packet.constData(), size_t(packet.size()), 0,
                               reinterpret_cast<sockaddr*>(&to), sizeof to);
    // A short send counts as failure; when nothing negative was returned the text reports
    // EMSGSIZE.
    if (n != packet.size()) {
        if (error) *error = QString::fromLocal8Bit(std::strerror(n < 0 ? errno : EMSGSIZE));
        return false;
    }
    m_waiting = true;
    return true;
}

TEcho_Poll TIcmp_Echo_Client::Poll_Reply(int waitMs) {
    // Without an outstanding request the result is Pending at once.
    if (!m_waiting || m_fd < 0) return {TEcho_Status::Pending, 0, {}};
    const qint64 deadline = Tick_Ms() + qMax(0, waitMs);
    const bool raw = m_inUse == TSocket_Kind::Raw;
    // 65536 bytes hold any IPv4 datagram.
    QByteArray buffer(65536, '\0');
    for (;;) {
        // Read everything that is there: other hosts' replies and error reports are skipped.
        for (;;) {
            sockaddr_in from{};
            socklen_t fromLen = sizeof from;
            const ssize_t n = ::recvfrom(m_fd, buffer.data(), size_t(buffer.size()), MSG_DONTWAIT,
                                         reinterpret_cast<sockaddr*>(&from), &fromLen);
            if (n < 0) {
                if (errno == EINTR) continue;
                break; // nothing more (or an error report queued on the socket: no answer)
            }
            const int bytes = icmp::Match_Echo_Reply(buffer.left(n), raw, ntohl(from.sin_addr.s_addr),
                                                     m_target, raw, m_ident, m_sequence, m_data);
            if (bytes >= 0) {
                m_waiting = false;
                return {TEcho_Status::Answered, bytes, {}};
            }
        }
        const qint64 left = deadline - Tick_Ms();
        // A waitMs of zero or below gives one non-blocking pass before Pending is returned.
        if (left <= 0) return {TEcho_Status::Pending, 0, {}};
        // Waits at most the remaining time; the poll result is ignored because the loop reads
        // again and rechecks the deadline.
        pollfd p{m_fd, POLLIN, 0};
        ::poll(&p, 1, int(left));
    }
}

} // namespace quillon
