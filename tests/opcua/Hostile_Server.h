#pragma once
// A small OPC UA server of the tests, in this process, that answers as a test scripts it: the
// session's requests get ordinary answers (one endpoint without security, anonymous and user
// name logins), every other request goes to the script, which may answer with anything (a
// response of another request, a huge answer, chunks for request ids nobody asked, endless
// continuation points). It listens on a random loopback address and a port the system picks.
// Also here: a proxy that forwards a real server and rewrites what the first, unsecured
// connection learns of its endpoints; and the peak memory of this process.
#include "opcua/core/UA_Binary.h"

#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::test {

class Hostile_Server : public QObject {
public:
    // Gets every request the server has no ordinary answer for, and those `override` names;
    // it answers through the server (or does not answer at all).
    using Script =
        std::function<void(Hostile_Server& server, std::uint32_t requestId, const ua::TValue& request)>;
    explicit Hostile_Server(Script script);
    ~Hostile_Server() override;

    const QString& url() const { return m_url; }
    // Requests answered by the script although the server has an ordinary answer for them.
    std::vector<const ua::Type*> overrides;
    // The security policy of the user name login offered (none: the password travels plain).
    std::string userTokenPolicy = "http://opcfoundation.org/UA/SecurityPolicy#Basic256Sha256";

    // One message, cut into chunks as large as the client takes.
    void Answer(std::uint32_t requestId, const ua::TValue& response);
    // One message body of the server's own making (its encoding id first).
    void Answer_Body(std::uint32_t requestId, std::string_view body);
    // A chunk of its own: 'C' (more follows) or 'F', for any request id.
    void Chunk(std::uint32_t requestId, char chunkType, std::string_view body);
    // Sends chunks from `next` while the socket takes them (a flood that does not pile up in
    // this process); `next` returns false when it has no more.
    void Stream(std::function<bool(Hostile_Server&)> next);

    // Requests received, by type; every byte the client sent.
    int Count(const ua::Type& request) const;
    const std::string& Received() const { return m_received; }

private:
    void On_Connection();
    void On_Read();
    void Pump_Stream();
    void Take(const std::string& raw);
    bool Ordinary_Answer(std::uint32_t requestId, const ua::TValue& request);

    QTcpServer m_server;
    QTcpSocket* m_socket = nullptr;
    Script m_script;
    QString m_url;
    std::string m_inbuf;
    std::string m_received;
    std::uint32_t m_sequence = 0;
    std::vector<const ua::Type*> m_requests;
    std::function<bool(Hostile_Server&)> m_stream;
};

// Forwards every connection to `target`; on a connection whose channel has no security it
// gives every user name login of the server's endpoint list the security policy None, as an
// attacker between client and server could. Keeps every byte the client sent.
class Token_Rewriting_Proxy : public QObject {
public:
    explicit Token_Rewriting_Proxy(const QString& targetUrl);
    ~Token_Rewriting_Proxy() override;
    const QString& url() const { return m_url; }
    const std::string& Received() const { return m_received; }
    int Rewritten() const { return m_rewritten; }

private:
    struct TPair;
    void On_Connection();
    QTcpServer m_server;
    QString m_host;
    quint16 m_port = 0;
    QString m_url;
    std::string m_received;
    int m_rewritten = 0;
    std::vector<std::unique_ptr<TPair>> m_pairs;
};

// The peak resident memory of this process in KB since the last Reset_Peak_Memory(); 0 where
// the system does not tell it or a sanitizer keeps freed memory aside (the tests then do not
// judge memory).
void Reset_Peak_Memory();
long Peak_Memory_Kb();

} // namespace quillon::test
