#pragma once
// ICMP echo: the reachability check of the update dialog sends echo requests through this
// small interface. Icmp_Echo_Client is the real one (a datagram ICMP socket where the system
// allows it, a raw socket otherwise); the tests have one that answers from a script.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <cstdint>

namespace quillon {

enum class TEcho_Status {
    Pending,  // no reply yet
    Answered, // the echo reply of the last request arrived
    Failed,   // the request could not be sent (client unusable, address refused)
};

struct TEcho_Poll {
    TEcho_Status status = TEcho_Status::Pending;
    int bytes = 0; // echo data carried by the reply
    QString error; // why, when Failed
};

class IEcho_Client {
public:
    virtual ~IEcho_Client() = default;
    // Sends one echo request to the IPv4 address (host byte order) with `data` as its echo
    // data. False (with the reason) when the client cannot be used or the send is refused.
    virtual bool Send_Request(quint32 address, const QByteArray& data, QString* error) = 0;
    // Waits at most `waitMs` for the reply of the last request.
    virtual TEcho_Poll Poll_Reply(int waitMs) = 0;
    // The millisecond tick the waits of this client run against.
    virtual qint64 Tick_Ms() = 0;
};

// The real client over a socket.
class TIcmp_Echo_Client : public IEcho_Client {
public:
    enum class TSocket_Kind { Automatic, Datagram, Raw };
    explicit TIcmp_Echo_Client(TSocket_Kind kind = TSocket_Kind::Automatic);
    ~TIcmp_Echo_Client() override;
    TIcmp_Echo_Client(const TIcmp_Echo_Client&) = delete;
    TIcmp_Echo_Client& operator=(const TIcmp_Echo_Client&) = delete;

    bool Send_Request(quint32 address, const QByteArray& data, QString* error) override;
    TEcho_Poll Poll_Reply(int waitMs) override;
    qint64 Tick_Ms() override;

    // The kind of socket in use after the first request (Automatic before).
    TSocket_Kind Kind_In_Use() const { return m_inUse; }

private:
    bool Open_Socket(QString* error);

    TSocket_Kind m_kind;
    TSocket_Kind m_inUse = TSocket_Kind::Automatic;
    int m_fd = -1;
    quint16 m_ident = 0;
    quint16 m_sequence = 0;
    quint32 m_target = 0;
    QByteArray m_data;
    bool m_waiting = false;
};

// An ICMP echo packet as this program builds and checks it.
namespace icmp {
inline constexpr quint8 Echo_Request = 8;
inline constexpr quint8 Echo_Reply = 0;
QByteArray Build_Echo_Request(quint16 ident, quint16 sequence, const QByteArray& data);
quint16 Checksum(const QByteArray& bytes);
// Checks a received packet (`withIpHeader` for raw sockets, which see the IPv4 header) and
// returns the number of echo data bytes when it is the echo reply from `from` to the given
// request, or -1 when it is anything else: another type (an unreachable or time-exceeded
// report counts as no answer), another host, identifier, sequence or echo data.
int Match_Echo_Reply(const QByteArray& packet, bool withIpHeader, quint32 source, quint32 expectedSource,
                     bool checkIdent, quint16 ident, quint16 sequence, const QByteArray& data);
} // namespace icmp

} // namespace quillon
