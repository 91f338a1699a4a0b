/*
 * Runs an in-process OPC UA server on loopback TCP that uses only the unsecured policy, gives the
 * handshake and session requests fixed answers, and hands every other request, plus any listed in
 * overrides, to a test-supplied script. Bytes arrive in On_Read, which cuts them into whole chunks
 * by their header size and passes each chunk to Take. Take answers HEL and OpenSecureChannel
 * itself, records the request type, then tries Ordinary_Answer before the script. Every send
 * passes the one m_sequence counter to Build_Chunks, and Stream refills the socket from
 * bytesWritten while its backlog stays under a bound. The file also holds a proxy that rewrites
 * the user name token policies in GetEndpoints answers on unsecured channels, and two helpers that
 * read this process's peak resident memory from /proc.
 */
#include "Hostile_Server.h"

#include "Test_Server.h"
#include "opcua/core/UA_Client.h"
#include "opcua/core/UA_Framing.h"
#include "opcua/core/UA_Security.h"
#include "opcua/core/UA_Types.h"

#include <QFile>
#include <QHostAddress>

#include <algorithm>

namespace quillon::test {

using namespace ua;

namespace {

// Used both as the two buffer sizes announced in the Acknowledge and as the chunk size of every
// answer, so no chunk is larger than the ACK announced; 1u << 16 is 65536 bytes.
constexpr std::uint32_t Client_Buffer = 1u << 16; // what the client takes per chunk
// Channel id given in the OpenSecureChannel token and in every chunk this server builds; Take
// never compares it with the ids in incoming chunks.
constexpr std::uint32_t Channel = 7;
// Pump_Stream stops calling the stream callback once bytesToWrite reaches this 1 MiB and resumes
// on the next bytesWritten signal, so a flood never piles up in this process.
constexpr qint64 Stream_Backlog = 1 << 20; // bytes the socket holds at most while streaming

// Makes a default value of `type` with the response header's timestamp set to 1; the ordinary
// answers and the OpenSecureChannel answer all start from it.
TValue Response(const Type& type) {
    TValue r = Make(type);
    r[Header_Field][RSH_Timestamp].i = 1;
    return r;
}

// An empty `policy` leaves the security policy field as Make produced it, so the login is offered
// with no policy at all; one password test relies on this case.
TValue Token_Policy(const char* id, int type, const std::string& policy) {
    TValue t = Make(UserTokenPolicy);
    t[UTP_Policy_Id] = TValue::Text(TKind::String, id);
    t[UTP_Token_Type].i = type;
    if (!policy.empty()) t[UTP_Security_Policy] = TValue::Text(TKind::String, policy);
    return t;
}

} // namespace

// Port 0 lets the system choose a free port, and the URL is built only after listen so that it
// holds the real address and port.
Hostile_Server::Hostile_Server(Script script) : m_script(std::move(script)) {
    m_server.listen(QHostAddress(Random_Loopback()), 0);
    m_url =
        QStringLiteral("opc.tcp://%1:%2").arg(m_server.serverAddress().toString()).arg(m_server.serverPort());
    connect(&m_server, &QTcpServer::newConnection, this, &Hostile_Server::On_Connection);
}

// Accepted sockets were made children of this object in On_Connection, so they are destroyed with
// it.
Hostile_Server::~Hostile_Server() {
    m_server.close();
}

// Compares Type pointers, so it counts only requests decoded to exactly this Type object.
// m_requests grows by one for each decoded request, OpenSecureChannel included, but not for HEL or
// CLO chunks.
int Hostile_Server::Count(const Type& request) const {
    return static_cast<int>(std::count(m_requests.begin(), m_requests.end(), &request));
}

// Each new connection replaces m_socket and resets the input buffer and the sequence counter, so
// only the latest connection is served. The bytesWritten connection is what keeps Stream going
// after its first burst.
void Hostile_Server::On_Connection() {
    while (QTcpSocket* s = m_server.nextPendingConnection()) {
        s->setParent(this);
        m_socket = s;
        m_inbuf.clear();
        m_sequence = 0;
        connect(s, &QTcpSocket::readyRead, this, &Hostile_Server::On_Read);
        connect(s, &QTcpSocket::bytesWritten, this, &Hostile_Server::Pump_Stream);
    }
}

// All bytes go into m_received before framing, so Received() also shows data that never forms a
// whole chunk.
void Hostile_Server::On_Read() {
    auto* s = qobject_cast<QTcpSocket*>(sender());
    // Data from any socket other than the current one is left unread.
    if (s != m_socket) return;
    const QByteArray data = s->readAll();
    m_received.append(data.constData(), static_cast<std::size_t>(data.size()));
    m_inbuf.append(data.constData(), static_cast<std::size_t>(data.size()));
    // Takes as many whole chunks as the buffer holds; a partial chunk stays in m_inbuf until a
    // later readyRead completes it.
    while (m_inbuf.size() >= Message_Header_Size) {
        std::string error;
        const std::size_t size = Peek_Chunk_Size(m_inbuf, 1u << 24, error);
        // Any error from Peek_Chunk_Size aborts the connection, and the rest of the buffer is not
        // processed.
        if (!error.empty()) {
            s->abort();
            return;
        }
        // A size of 0, or a buffer shorter than the announced size, means more bytes are needed.
        if (size == 0 || m_inbuf.size() < size) return;
        const std::string raw = m_inbuf.substr(0, size);
        m_inbuf.erase(0, size);
        Take(raw);
        // If m_socket changed during Take, m_inbuf now belongs to the new connection, so the loop
        // must not go on for this socket.
        if (m_socket != s) return;
    }
}

// A chunk that does not parse under the None policy is dropped without any answer.
void Hostile_Server::Take(const std::string& raw) {
    auto policy = Make_Policy_None();
    TChunk chunk;
    std::string error;
    if (!Parse_Chunk(raw, chunk, *policy, error)) return;
    if (chunk.messageType == "HEL") {
        TValue ack = Make(Acknowledge);
        ack[ACK_Receive_Buffer].u = Client_Buffer;
        ack[ACK_Send_Buffer].u = Client_Buffer;
        // The four bytes after the message type are placeholders. The loop below overwrites them
        // with the full message length, low byte first; for example, a 28-byte message gets 28, 0,
        // 0, 0.
        std::string out = "ACKF0000";
        TEncoder(out).Structure(Acknowledge, ack);
        const auto n = static_cast<std::uint32_t>(out.size());
        for (int i = 0; i < 4; ++i) out[4 + static_cast<std::size_t>(i)] = static_cast<char>(n >> (8 * i));
        m_socket->write(out.data(), static_cast<qint64>(out.size()));
        return;
    }
    // CLO chunks get no answer and are not counted.
    if (chunk.messageType == "CLO") return;
    const TDecoded_Message m = Decode_Message(chunk.body, Request_Types());
    // A body that decodes to none of Request_Types() is ignored and gets no answer.
    if (!m.type) return;
    m_requests.push_back(m.type);
    // OpenSecureChannel is answered here even when it is listed in overrides, so the script never
    // sees it.
    if (m.type == &OpenSecureChannelRequest) {
        TValue r = Response(OpenSecureChannelResponse);
        r[OPR_Token][TOK_Channel_Id].u = Channel;
        r[OPR_Token][TOK_Token_Id].u = 1;
        r[OPR_Token][TOK_Lifetime].u = 3'600'000;
        // Unlike Answer_Body and Chunk, this send sets no tokenId. The `error` text from
        // Build_Chunks is not inspected, and an empty result sends nothing.
        TSecured_Send how;
        how.messageType = "OPN";
        how.channelId = Channel;
        how.requestId = chunk.requestId;
        how.chunkSize = Client_Buffer;
        for (const std::string& c : Build_Chunks(how, Encode_Message(r), m_sequence, *policy, error))
            m_socket->write(c.data(), static_cast<qint64>(c.size()));
        return;
    }
    // A type listed in overrides skips Ordinary_Answer and goes straight to the script. A type
    // without an ordinary answer also reaches the script. With no script set, the request stays
    // unanswered.
    const bool overridden = std::find(overrides.begin(), overrides.end(), m.type) != overrides.end();
    if (!overridden && Ordinary_Answer(chunk.requestId, m.value)) return;
    if (m_script) m_script(*this, chunk.requestId, m.value);
}

// Returns true once it has answered, and Take then skips the script; it returns false for every
// other request type.
bool Hostile_Server::Ordinary_Answer(std::uint32_t requestId, const TValue& request) {
    if (request.type == &GetEndpointsRequest) {
        TValue r = Response(GetEndpointsResponse);
        TValue ep = Make(EndpointDescription);
        // The endpoint URL is this server's own, so a client that follows the advertised endpoint
        // comes back here.
        ep[EP_Url] = TValue::Text(TKind::String, m_url.toStdString());
        ep[EP_Server][APP_Uri] = TValue::Text(TKind::String, "urn:quillon:hostile");
        ep[EP_Security_Mode].i = Mode_None;
        ep[EP_Security_Policy] = TValue::Text(TKind::String, Policy_None_Uri);
        ep[EP_User_Tokens].isNull = false;
        ep[EP_User_Tokens].items.push_back(Token_Policy("anonymous", Token_Anonymous, {}));
        // The user name login carries userTokenPolicy, which the password tests set to None or to
        // empty.
        ep[EP_User_Tokens].items.push_back(Token_Policy("user", Token_User_Name, userTokenPolicy));
        r[GER_Endpoints].isNull = false;
        r[GER_Endpoints].items.push_back(ep);
        Answer(requestId, r);
        return true;
    }
    if (request.type == &CreateSessionRequest) {
        TValue r = Response(CreateSessionResponse);
        // The session and authentication ids are fixed in namespace 1, and no later request is
        // checked against them.
        r[CSR_Session_Id] = TValue::Node(TNode_Id::Numeric(1, 100));
        r[CSR_Authentication_Token] = TValue::Node(TNode_Id::Numeric(1, 101));
        r[CSR_Timeout].f = 60000;
        Answer(requestId, r);
        return true;
    }
    if (request.type == &ActivateSessionRequest) {
        Answer(requestId, Response(ActivateSessionResponse));
        return true;
    }
    if (request.type == &CloseSessionRequest) {
        Answer(requestId, Response(CloseSessionResponse));
        return true;
    }
    return false;
}

void Hostile_Server::Answer(std::uint32_t requestId, const TValue& response) {
    Answer_Body(requestId, Encode_Message(response));
}

// Sends `body` as given, so a caller can send bytes that Encode_Message would never produce.
// Nothing is sent while no connection has been accepted.
void Hostile_Server::Answer_Body(std::uint32_t requestId, std::string_view body) {
    if (!m_socket) return;
    auto policy = Make_Policy_None();
    TSecured_Send how;
    how.channelId = Channel;
    how.tokenId = 1;
    how.requestId = requestId;
    how.chunkSize = Client_Buffer;
    std::string error;
    for (const std::string& c : Build_Chunks(how, body, m_sequence, *policy, error))
        m_socket->write(c.data(), static_cast<qint64>(c.size()));
}

// Sends a body only if Build_Chunks yields exactly one chunk; a longer body is dropped without
// notice. The byte after the three-letter message type is overwritten with `chunkType`, so a 'C'
// chunk announces data that never has to follow.
void Hostile_Server::Chunk(std::uint32_t requestId, char chunkType, std::string_view body) {
    if (!m_socket) return;
    auto policy = Make_Policy_None();
    TSecured_Send how;
    how.channelId = Channel;
    how.tokenId = 1;
    how.requestId = requestId;
    how.chunkSize = Client_Buffer;
    std::string error;
    std::vector<std::string> chunks = Build_Chunks(how, body, m_sequence, *policy, error);
    if (chunks.size() != 1) return;
    chunks[0][3] = chunkType;
    m_socket->write(chunks[0].data(), static_cast<qint64>(chunks[0].size()));
}

// Replaces any stream in progress and pumps at once; later rounds are started by bytesWritten.
void Hostile_Server::Stream(std::function<bool(Hostile_Server&)> next) {
    m_stream = std::move(next);
    Pump_Stream();
}

// Calls `next` while connected and while the unwritten backlog is under Stream_Backlog. With 60
// 000-byte bodies and nothing drained, 17 chunks (a little over 1 020 000 bytes) are still under 1
// 048 576, so about 18 chunks go out before it pauses. When `next` returns false, the stream is
// dropped for good.
void Hostile_Server::Pump_Stream() {
    while (m_stream && m_socket && m_socket->state() == QAbstractSocket::ConnectedState &&
           m_socket->bytesToWrite() < Stream_Backlog) {
        if (!m_stream(*this)) m_stream = nullptr;
    }
}

// ---------------------------------------------------------------- the proxy

struct Token_Rewriting_Proxy::TPair {
    // The client socket is a Qt child of the proxy; the outgoing socket lives inside the pair.
    QTcpSocket* client = nullptr;
    QTcpSocket server;
    // Bytes from the server that do not yet form a whole chunk.
    std::string fromServer;
    std::string early; // what the client sent before the server took the connection
    std::string held;  // chunks of an unfinished answer on an open channel
    // Set from the last OPN chunk the server sent, and true only when that chunk's policy is None;
    // only then are MSG chunks rebuilt.
    bool open = false;
    // Taken from the server's OPN chunk and passed to Build_Chunks for every rebuilt answer.
    std::uint32_t sequence = 0;
};

// Split_Url gives the host and port used for each outgoing connection; the proxy listens on a
// loopback port of its own.
Token_Rewriting_Proxy::Token_Rewriting_Proxy(const QString& targetUrl) {
    Split_Url(targetUrl, m_host, m_port);
    m_server.listen(QHostAddress(Random_Loopback()), 0);
    m_url =
        QStringLiteral("opc.tcp://%1:%2").arg(m_server.serverAddress().toString()).arg(m_server.serverPort());
    connect(&m_server, &QTcpServer::newConnection, this, &Token_Rewriting_Proxy::On_Connection);
}

// Aborts the outgoing sockets; the pairs, and their sockets, are freed together with m_pairs.
Token_Rewriting_Proxy::~Token_Rewriting_Proxy() {
    for (auto& p : m_pairs) p->server.abort();
    m_server.close();
}

// Each client connection gets a TPair and its own connection to the target. Pairs are kept until
// the proxy is destroyed, so the raw pointer `p` captured by the lambdas stays valid.
void Token_Rewriting_Proxy::On_Connection() {
    while (QTcpSocket* c = m_server.nextPendingConnection()) {
        c->setParent(this);
        auto pair = std::make_unique<TPair>();
        TPair* p = pair.get();
        p->client = c;
        m_pairs.push_back(std::move(pair));
        // Connecting is asynchronous, so client bytes can arrive before the server side is ready;
        // those bytes wait in `early`.
        p->server.connectToHost(m_host, m_port);
        connect(c, &QTcpSocket::readyRead, this, [this, p] {
            const QByteArray data = p->client->readAll();
            // Every client byte is recorded, whether it is forwarded now or later.
            m_received.append(data.constData(), static_cast<std::size_t>(data.size()));
            if (p->server.state() == QAbstractSocket::ConnectedState)
                p->server.write(data);
            else
                p->early.append(data.constData(), static_cast<std::size_t>(data.size()));
        });
        // Without this flush, whatever the client sent before the connection completed would never
        // reach the server.
        connect(&p->server, &QTcpSocket::connected, this, [p] {
            // What the client sent before the server took the connection.
            if (!p->early.empty()) p->server.write(p->early.data(), static_cast<qint64>(p->early.size()));
            p->early.clear();
        });
        // A close on either side closes the other.
        connect(c, &QTcpSocket::disconnected, this, [p] { p->server.disconnectFromHost(); });
        connect(&p->server, &QTcpSocket::disconnected, this, [p] { p->client->disconnectFromHost(); });
        // Cuts the server's bytes into whole chunks as On_Read does, except that a size of 0 stops
        // the round and keeps the bytes buffered.
        connect(&p->server, &QTcpSocket::readyRead, this, [this, p] {
            const QByteArray data = p->server.readAll();
            p->fromServer.append(data.constData(), static_cast<std::size_t>(data.size()));
            auto none = Make_Policy_None();
            while (p->fromServer.size() >= Message_Header_Size) {
                std::string error;
                const std::size_t size = Peek_Chunk_Size(p->fromServer, 1u << 24, error);
                if (size == 0 || p->fromServer.size() < size) return;
                std::string raw = p->fromServer.substr(0, size);
                p->fromServer.erase(0, size);
                TChunk chunk;
                // Every OPN chunk that parses sets `open` and the sequence afresh, so a later
                // secured channel on the same pair is passed through unchanged.
                if (raw.compare(0, 3, "OPN") == 0 && Parse_Chunk(raw, chunk, *none, error)) {
                    p->open = chunk.policyUri == Policy_None_Uri;
                    p->sequence = chunk.sequence;
                }
                // A chunk passes through unchanged unless the channel is open, the chunk is a MSG
                // chunk, and it parses.
                if (!p->open || raw.compare(0, 3, "MSG") != 0 || !Parse_Chunk(raw, chunk, *none, error)) {
                    p->client->write(raw.data(), static_cast<qint64>(raw.size()));
                    continue;
                }
                // An answer on the open channel: held until complete, then passed on changed.
                p->held += chunk.body;
                // Intermediate 'C' chunks are only collected; any other chunk type closes the
                // message and triggers decoding of the whole body.
                if (chunk.chunkType == 'C') continue;
                // The held body is moved out and then cleared, so the next message starts from an
                // empty buffer.
                std::string body = std::move(p->held);
                p->held.clear();
                // Only GetEndpoints answers are decoded. Any other body fails to decode and is
                // re-sent unchanged, though cut into new chunks.
                const Type* known[] = {&GetEndpointsResponse};
                TDecoded_Message m = Decode_Message(body, known);
                if (m.type) {
                    for (TValue& ep : m.value[GER_Endpoints].items)
                        for (TValue& t : ep[EP_User_Tokens].items)
                            if (t[UTP_Token_Type].i == Token_User_Name) {
                                t[UTP_Security_Policy] = TValue::Text(TKind::String, Policy_None_Uri);
                                ++m_rewritten;
                            }
                    body = Encode_Message(m.value);
                }
                // The rebuilt chunks take the ids of the closing chunk and Client_Buffer as their
                // size, so the client may receive a different number of chunks than the server
                // sent.
                TSecured_Send how;
                how.channelId = chunk.channelId;
                how.tokenId = chunk.tokenId;
                how.requestId = chunk.requestId;
                how.chunkSize = Client_Buffer;
                for (const std::string& c : Build_Chunks(how, body, p->sequence, *none, error))
                    p->client->write(c.data(), static_cast<qint64>(c.size()));
            }
        });
    }
}

// ---------------------------------------------------------------- memory

void Reset_Peak_Memory() {
    // If this /proc file cannot be opened, nothing is reset, and Peak_Memory_Kb keeps reporting
    // the earlier peak.
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}

// Returns the VmHWM figure from /proc/self/status in kB, or 0 under AddressSanitizer, when the
// file cannot be opened, or when the line is missing.
long Peak_Memory_Kb() {
#if defined(__SANITIZE_ADDRESS__)
    return 0; // the sanitizer keeps freed memory aside: the peak says nothing about the program
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return 0;
#endif
#endif
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

} // namespace quillon::test
