/*
 * Runs one OPC UA client connection over a Qt TCP socket as a state machine driven by socket
 * signals and a 100 ms timer. Open resets all state and connects. The socket's signals then carry
 * the client through the Hello/Acknowledge exchange, an unsecured channel to read the endpoints,
 * and for a secured choice a second connection with the chosen policy. It then creates and
 * activates a session and emits Opened. Incoming bytes are split into chunks, checked for
 * sequence, assembled per request id and dispatched to the handler stored with each pending
 * request. Every failure goes through Fail, which closes a session the server already made, aborts
 * and emits Failed exactly once.
 */
#include "opcua/core/UA_Client.h"

#include "lang/core/Text_Table.h"
#include "opcua/core/OPC_UA_Conversions.h"
#include "opcua/core/UA_Status.h"
#include "opcua/core/UA_Texts.h"
#include "opcua/core/UA_Types.h"

#include <QDateTime>
#include <QStringList>
#include <QUrl>

#include <algorithm>

namespace quillon::ua {

namespace {

// Offered in Hello as both our receive and send buffer, it also caps the chunk size we send and
// the largest incoming chunk Peek_Chunk_Size accepts.
constexpr std::uint32_t Receive_Buffer = 1u << 16; // bytes per chunk we accept (larger ones cost the server)
constexpr std::uint32_t Max_Message = 64u << 20;   // bytes per answer we accept
constexpr std::uint32_t Max_Chunks = 4096;         // chunks per answer we accept
// Twice the largest answer, so 128 MiB across all answers the assembler is still collecting.
constexpr std::size_t Max_Held = 2 * std::size_t{Max_Message}; // bytes of unfinished answers together
constexpr std::size_t Decode_Factor = 24;                      // decoded bytes per byte of an answer
constexpr std::size_t Decode_Floor = 16u << 20;                // decoded bytes any answer may take
constexpr double Session_Timeout = 60'000;                     // ms asked for the session
constexpr int Close_Timeout_Ms = 3000;                         // wait for CloseSession at most
constexpr const char* Binary_Transport = "http://opcfoundation.org/UA-Profile/Transport/uatcp-uasc-uabinary";

// Shifts Unix milliseconds to the epoch named below, then multiplies by 10,000 because one
// millisecond is 10,000 ticks of 100 ns; used as the request timestamp.
std::int64_t Now_DateTime() {
    // 100 ns ticks since 1601-01-01.
    return (QDateTime::currentMSecsSinceEpoch() + 11'644'473'600'000LL) * 10'000LL;
}

// The decoder's limits for an answer of `size` bytes: what it decodes to is held to a small
// multiple of the answer itself (and a floor for small answers of many small values).
TLimits Answer_Limits(std::size_t size) {
    TLimits limits;
    // For example, a 1 MiB answer may decode to 16 MiB + 24 MiB = 40 MiB; a 100-byte answer still
    // gets the 16 MiB floor.
    limits.maxDecodedBytes = Decode_Floor + Decode_Factor * size;
    return limits;
}

std::string Utf8(const QString& text) {
    return text.toUtf8().toStdString();
}

} // namespace

bool Split_Url(const QString& url, QString& host, quint16& port) {
    const QString trimmed = url.trimmed();
    if (!trimmed.startsWith(QLatin1String("opc.tcp://"), Qt::CaseInsensitive)) return false;
    const QUrl u(trimmed, QUrl::StrictMode);
    if (!u.isValid() || u.host().isEmpty()) return false;
    const int p = u.port(4840);
    // Port 0 is rejected as well as anything beyond the 16-bit range.
    if (p <= 0 || p > 65535) return false;
    host = u.host();
    port = static_cast<quint16>(p);
    return true;
}

// The timer is set up here but only started by Open, and it ticks every 100 ms to drive deadlines
// and token renewal.
TUA_Client::TUA_Client(QObject* parent)
    : QObject(parent), m_policy(Make_Policy_None()), m_assembler(Max_Message, Max_Chunks, Max_Held) {
    connect(&m_socket, &QTcpSocket::connected, this, &TUA_Client::On_Connected);
    connect(&m_socket, &QTcpSocket::readyRead, this, &TUA_Client::On_Ready_Read);
    connect(&m_socket, &QTcpSocket::errorOccurred, this, &TUA_Client::On_Socket_Error);
    // A disconnect and a socket error take the same path; On_Socket_Error tells them apart only by
    // the current state.
    connect(&m_socket, &QTcpSocket::disconnected, this, &TUA_Client::On_Socket_Error);
    m_tick.setInterval(100);
    connect(&m_tick, &QTimer::timeout, this, &TUA_Client::On_Tick);
}

TUA_Client::~TUA_Client() {
    // Abort stops the timer and drops the socket before the Qt members are destroyed.
    Abort();
}

void TUA_Client::Open(const TConnect_Settings& settings) {
    // Abort ends any earlier connection; the state is then set back to Idle so that Fail below
    // still emits Failed, since Fail stays silent only in Done.
    Abort();
    m_state = TState::Idle;
    // A client can be opened again: nothing of the last connection stays.
    m_inbuf.clear();
    m_assembler = TMessage_Assembler(Max_Message, Max_Chunks, Max_Held);
    m_sequenceCheck.Reset();
    // Until the server's Acknowledge arrives the send chunk size is the protocol minimum; a
    // maximum of 0 chunks is passed on unchanged to Build_Chunks.
    m_sendChunkSize = Min_Chunk_Size;
    m_sendMaxChunks = 0;
    m_channelId = m_tokenId = m_sequence = m_nextRequestId = 0;
    m_renewAt = QDeadlineTimer(QDeadlineTimer::Forever);
    m_renewing = false;
    m_authToken = TNode_Id();
    m_endpoint = TValue();
    m_tokenPolicy = TValue();
    m_endpointKeys.clear();
    m_settings = settings;
    m_shownUrl = settings.url.trimmed();
    m_secured = false;
    // m_secure is a plain pointer into the policy that m_policy owns; resetting both keeps it from
    // pointing into a policy freed below.
    m_secure = nullptr;
    m_policy = Make_Policy_None();
    m_own = TOwn_Certificate();
    m_userCertificate.clear();
    m_userKey = TRsa_Key();
    QString host;
    quint16 port = 0;
    if (!Split_Url(settings.url, host, port)) {
        Fail(T(Txt_Scan_Bad_Url).arg(m_shownUrl));
        return;
    }
    m_host = host;
    m_port = port;
    // The accepted range 0..2 matches the mode arithmetic elsewhere, where the security mode sent
    // is securityType + 1.
    if (settings.securityType < 0 || settings.securityType > 2) {
        Fail(T(Txt_Scan_Unsupported).arg(m_shownUrl, Security_Type_To_Str(settings.securityType)));
        return;
    }
    if (settings.authorization < 0 || settings.authorization > 2) {
        Fail(T(Txt_Scan_Unsupported).arg(m_shownUrl, Authorization_To_Str(settings.authorization)));
        return;
    }
    // Authorization 2 is the certificate login; the certificate and key are parsed now so a bad
    // PEM text fails before any network traffic.
    if (settings.authorization == 2) {
        // The user certificate and its key, from the record's PEM texts.
        std::string error;
        m_userCertificate = Certificate_From_Pem(Utf8(settings.certificate), error);
        // The key is read only if the certificate parsed, so error keeps the first reason that
        // went wrong.
        if (!m_userCertificate.empty()) m_userKey = Private_Key_From_Pem(Utf8(settings.privateKey), error);
        if (m_userCertificate.empty() || m_userKey.Is_Null() ||
            !Key_Matches_Certificate(m_userKey, m_userCertificate)) {
            // Key_Matches_Certificate may fail without setting an error text, so a mismatch gets
            // this fixed reason.
            if (error.empty()) error = "the private key does not belong to the certificate";
            Fail(T(Txt_Scan_Secure_Failed)
                     .arg(m_shownUrl, QStringLiteral("user certificate: ") + QString::fromStdString(error)));
            return;
        }
    }
    // From here the timer checks m_stateDeadline; On_Connected or On_Socket_Error moves the state
    // on.
    m_state = TState::Connecting;
    Arm_Deadline();
    m_tick.start();
    m_socket.connectToHost(host, port);
}

void TUA_Client::Arm_Deadline() {
    // Each phase of the handshake re-arms this one deadline; On_Tick fails the client when it
    // expires in any state other than Open or Closing.
    m_stateDeadline = QDeadlineTimer(m_settings.timeoutMs);
}

void TUA_Client::On_Connected() {
    // The handshake is many small request/answer round trips, so Nagle's delay is switched off.
    m_socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    m_state = TState::Hello;
    Arm_Deadline();
    TValue hello = Make(Hello);
    hello[HEL_Receive_Buffer].u = Receive_Buffer;
    hello[HEL_Send_Buffer].u = Receive_Buffer;
    hello[HEL_Max_Message].u = Max_Message;
    hello[HEL_Max_Chunks].u = Max_Chunks;
    // The URL as typed, not as the server may advertise itself, is sent in Hello.
    hello[HEL_Url] = TValue::Text(TKind::String, Utf8(m_shownUrl));
    const std::string bytes = Build_Hello(hello);
    m_socket.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

void TUA_Client::On_Socket_Error() {
    // In Idle a disconnect is expected, for example while switching to the secured connection in
    // On_Endpoints, and in Done it comes from Abort itself.
    if (m_state == TState::Done || m_state == TState::Idle) return;
    if (m_state == TState::Closing) {
        // A dropped connection while closing counts as a finished close, not a failure.
        Finish_Close();
        return;
    }
    // The connection is gone: nothing more can be sent.
    const QString message = m_state == TState::Connecting
                                ? T(Txt_Scan_Unreachable).arg(m_shownUrl, m_socket.errorString())
                                : T(Txt_Scan_Closed).arg(m_shownUrl);
    // The message is built first because Abort resets the socket and would lose its error string.
    Abort();
    emit Failed(message);
}

void TUA_Client::Take_Token(const TValue& response) {
    const TValue& token = response[OPR_Token];
    m_channelId = static_cast<std::uint32_t>(token[TOK_Channel_Id].u);
    m_tokenId = static_cast<std::uint32_t>(token[TOK_Token_Id].u);
    // Renewed when three quarters of its lifetime have passed: the server drops a channel
    // whose token has expired, and large servers take longer to scan than a token lives.
    const auto lifetime = static_cast<qint64>(token[TOK_Lifetime].u);
    // For example, a lifetime of 600,000 ms schedules renewal after 450,000 ms; a lifetime of 0
    // never schedules one.
    m_renewAt = lifetime > 0 ? QDeadlineTimer(lifetime * 3 / 4) : QDeadlineTimer(QDeadlineTimer::Forever);
    // Clears the flag Renew_Token set, so On_Tick may renew again once the new deadline passes.
    m_renewing = false;
}

void TUA_Client::Renew_Token() {
    // Set before sending, so On_Tick does not start a second renewal while this one is
    // outstanding.
    m_renewing = true;
    TValue opn = Make(OpenSecureChannelRequest);
    // Same request as the one sent after Acknowledge, but with type 1 and a fresh client nonce, so
    // a secured policy derives new keys from the new nonces.
    opn[OPQ_Request_Type].i = 1; // renew
    opn[OPQ_Security_Mode].i = m_secure ? m_settings.securityType + 1 : Mode_None;
    if (m_secure) opn[OPQ_Nonce] = TValue::Text(TKind::ByteString, m_secure->New_Client_Nonce());
    opn[OPQ_Lifetime].u = m_settings.channelLifetimeMs;
    Send_Secured("OPN", opn, [this](TValue&& response) {
        Take_Token(response);
        std::string error;
        // The server's new nonce is bound to the new token id; failing that ends the client
        // because later messages could not be secured.
        if (m_secure && !m_secure->Take_Server_Nonce(m_tokenId, response[OPR_Nonce].s, error))
            Fail(T(Txt_Scan_Secure_Failed).arg(m_shownUrl, QString::fromStdString(error)));
    });
}

void TUA_Client::On_Tick() {
    // Trusting is skipped so the user's trust question has no deadline, and renewal cannot start
    // while the channel is being replaced.
    if (m_state == TState::Done || m_state == TState::Idle || m_state == TState::Trusting) return;
    if (!m_renewing && m_renewAt.hasExpired() && m_state != TState::Closing) Renew_Token();
    bool late = false;
    // The per-phase deadline applies only during the handshake; in Open and Closing only the
    // deadlines of pending requests count.
    if (m_state != TState::Open && m_state != TState::Closing) late = m_stateDeadline.hasExpired();
    for (const auto& [id, p] : m_pending)
        if (p.deadline.hasExpired()) late = true;
    if (!late) return;
    if (m_state == TState::Closing) {
        // An overdue CloseSession, whose deadline Close shortened to 3 s, just ends the close
        // without a failure.
        Finish_Close();
        return;
    }
    Fail(T(Txt_Scan_Timeout).arg(m_shownUrl).arg(m_settings.timeoutMs / 1000.0));
}

void TUA_Client::On_Ready_Read() {
    // All buffered bytes are appended and then split into complete chunks; a partial chunk stays
    // in m_inbuf for the next signal.
    const QByteArray data = m_socket.readAll();
    m_inbuf.append(data.constData(), static_cast<std::size_t>(data.size()));
    std::size_t at = 0;
    while (m_state != TState::Done) {
        std::string error;
        // Looks at the header at offset at; the size is checked against Receive_Buffer so an
        // oversized chunk fails here before its bytes pile up.
        const std::size_t size = Peek_Chunk_Size(std::string_view(m_inbuf).substr(at), Receive_Buffer, error);
        if (!error.empty()) {
            Fail(T(Txt_Scan_Garbled).arg(m_shownUrl, QString::fromStdString(error)));
            return;
        }
        // A size of 0 or fewer bytes than the chunk needs means its data has not all arrived yet.
        if (size == 0 || m_inbuf.size() - at < size) break;
        TChunk chunk;
        // Decryption and signature checks use the current policy, which is why m_policy must
        // already be the secured one when the second connection's answers arrive.
        if (!Parse_Chunk(m_inbuf.substr(at, size), chunk, *m_policy, error)) {
            Fail(T(Txt_Scan_Garbled).arg(m_shownUrl, QString::fromStdString(error)));
            return;
        }
        at += size;
        // On_Endpoints bumps m_connection and clears m_inbuf when it switches connections, so `at`
        // would no longer refer to that buffer.
        const unsigned connection = m_connection;
        // Nothing a server sends may end the program: whatever a decoder or a handler
        // throws over an answer ends this client with a message.
        try {
            Handle_Chunk(std::move(chunk));
        } catch (const std::bad_alloc&) {
            Fail(T(Txt_Scan_Garbled).arg(m_shownUrl, QStringLiteral("the answer does not fit in memory")));
            return;
        } catch (const std::exception& e) {
            Fail(T(Txt_Scan_Garbled).arg(m_shownUrl, QString::fromLocal8Bit(e.what())));
            return;
        }
        if (connection != m_connection) return; // a new connection has begun meanwhile
    }
    // Consumed chunks are removed only now, so the loop can index with `at` and not shift the
    // buffer per chunk; after Done the client has ended and the buffer is left as it is.
    if (m_state != TState::Done) m_inbuf.erase(0, at);
}

void TUA_Client::Handle_Chunk(TChunk&& chunk) {
    // An ERR chunk ends the connection in any state; its status code and reason are shown to the
    // user.
    if (chunk.messageType == "ERR") {
        TDecoder d(chunk.body);
        const TValue err = d.Structure(Error_Message);
        // The old-policy case only gets a clearer message while the channel is being opened, where
        // a server refusing the policy is likely.
        if (m_secure && m_secure->Info().deprecated &&
            (m_state == TState::Channel || m_state == TState::Hello)) {
            // Servers and their crypto libraries often switch the old policies off.
            Fail(T(Txt_Scan_Secure_Failed)
                     .arg(m_shownUrl,
                          QStringLiteral("the server does not open a channel with the old policy %1 (%2 %3)")
                              .arg(QString::fromLatin1(m_secure->Info().name),
                                   QString::fromStdString(
                                       Status_Text(static_cast<std::uint32_t>(err[ERR_Status].u))),
                                   QString::fromStdString(err[ERR_Reason].s))));
            return;
        }
        Fail(T(Txt_Scan_Error_Message)
                 .arg(m_shownUrl,
                      QString::fromStdString(Status_Text(static_cast<std::uint32_t>(err[ERR_Status].u))),
                      QString::fromStdString(err[ERR_Reason].s)));
        return;
    }
    if (chunk.messageType == "ACK") {
        // Acknowledge is valid only in answer to Hello; one arriving later is treated as garbage.
        if (m_state != TState::Hello) {
            Fail(T(Txt_Scan_Garbled).arg(m_shownUrl, QStringLiteral("unexpected ACK")));
            return;
        }
        TDecoder d(chunk.body);
        const TValue ack = d.Structure(Acknowledge);
        if (!d.Ok()) {
            Fail(T(Txt_Scan_Garbled).arg(m_shownUrl, QString::fromStdString(d.Error())));
            return;
        }
        // The server's receive buffer bounds our chunks.
        m_sendChunkSize =
            static_cast<std::uint32_t>(std::min<std::uint64_t>(ack[ACK_Receive_Buffer].u, Receive_Buffer));
        m_sendMaxChunks = static_cast<std::uint32_t>(ack[ACK_Max_Chunks].u);
        if (m_sendChunkSize < Min_Chunk_Size) {
            Fail(T(Txt_Scan_Garbled).arg(m_shownUrl, QStringLiteral("receive buffer too small")));
            return;
        }
        m_state = TState::Channel;
        Arm_Deadline();
        TValue opn = Make(OpenSecureChannelRequest);
        opn[OPQ_Request_Type].i = 0; // issue
        opn[OPQ_Security_Mode].i = m_secure ? m_settings.securityType + 1 : Mode_None;
        if (m_secure) opn[OPQ_Nonce] = TValue::Text(TKind::ByteString, m_secure->New_Client_Nonce());
        opn[OPQ_Lifetime].u = m_settings.channelLifetimeMs;
        // The first OpenSecureChannel issues a token; its answer goes to On_Channel_Opened for
        // both the unsecured and the secured connection.
        Send_Secured("OPN", opn, [this](TValue&& response) { On_Channel_Opened(std::move(response)); });
        return;
    }
    if (chunk.messageType != "OPN" && chunk.messageType != "MSG") {
        Fail(T(Txt_Scan_Garbled).arg(m_shownUrl, QString::fromStdString("unexpected " + chunk.messageType)));
        return;
    }
    // Every OPN or MSG chunk counts for the sequence, even one whose answer is dropped below, so
    // the check sees every number the server sent.
    if (!m_sequenceCheck.Accept(chunk.sequence)) {
        Fail(T(Txt_Scan_Garbled).arg(m_shownUrl, QStringLiteral("a chunk is out of sequence")));
        return;
    }
    std::string message;
    std::string error;
    const std::uint32_t requestId = chunk.requestId;
    // Requests cleared by Close or Abort, or sent without a handler, have no entry; their chunks
    // are dropped and any part already held is freed.
    if (!m_pending.count(requestId)) {
        // An answer nobody waits for (any more): its chunks are not kept.
        m_assembler.Drop(requestId);
        return;
    }
    switch (m_assembler.Add(std::move(chunk), message, error)) {
    case TMessage_Assembler::TResult::Incomplete:
        return;
    case TMessage_Assembler::TResult::Complete:
        Handle_Message(requestId, message);
        return;
    case TMessage_Assembler::TResult::Aborted:
        // Aborted means the server cancelled the answer midway and the assembler returns the
        // server's reason; there is no status text, so the second argument is empty.
        Fail(T(Txt_Scan_Error_Message).arg(m_shownUrl, QString(), QString::fromStdString(error)));
        return;
    case TMessage_Assembler::TResult::Error:
        Fail(T(Txt_Scan_Garbled).arg(m_shownUrl, QString::fromStdString(error)));
        return;
    }
}

void TUA_Client::Handle_Message(std::uint32_t requestId, const std::string& body) {
    auto it = m_pending.find(requestId);
    if (it == m_pending.end()) return; // an answer nobody waits for any more
    // The entry is removed before the handler runs, so a handler may send new requests and reuse
    // m_pending freely.
    TPending p = std::move(it->second);
    m_pending.erase(it);
    // Decoding is bounded by the answer's own size via Answer_Limits, so a small answer cannot
    // unfold into huge memory.
    TAnswer m = Decode_Answer(body, *p.request, Answer_Limits(body.size()));
    // wrongType is set when the answer decodes to another type than the one asked for, whose name
    // is kept in the pending entry.
    if (m.wrongType) {
        Fail(T(Txt_Scan_Wrong_Answer)
                 .arg(m_shownUrl, QString::fromLatin1(p.request->name),
                      QString::fromLatin1(m.wrongType->name)));
        return;
    }
    if (!m.type) {
        Fail(T(Txt_Scan_Garbled).arg(m_shownUrl, QString::fromStdString(m.error)));
        return;
    }
    const auto status = static_cast<std::uint32_t>(m.value[Header_Field][RSH_Service_Result].u);
    // A ServiceFault and a good answer with a bad service result are treated alike; the handler
    // only ever sees answers with a good status.
    if (m.type == &ServiceFault || Is_Bad(status)) {
        // A refused CloseSession still ends the close normally.
        if (m_state == TState::Closing) {
            Finish_Close();
            return;
        }
        const QString statusText = QString::fromStdString(Status_Text(status));
        // A bad status to ActivateSession that Is_Login_Refused accepts gets its own message, so
        // wrong credentials are told apart from other refusals.
        if (m_state == TState::Activate && Is_Login_Refused(status)) {
            Fail(T(Txt_Scan_Login_Refused).arg(m_shownUrl, statusText));
        } else {
            Fail(T(Txt_Scan_Refused).arg(m_shownUrl, QString::fromLatin1(p.request->name), statusText));
        }
        return;
    }
    p.handler(std::move(m.value));
}

// Fills the request header, encodes and chunks the request under the current channel, token and
// policy, writes the chunks, and registers the handler under the new request id. On any failure it
// calls Fail and sends nothing.
void TUA_Client::Send_Secured(const char* messageType, TValue& request, Handler handler) {
    TValue& header = request[Header_Field];
    header[RQH_Authentication_Token] = TValue::Node(m_authToken);
    header[RQH_Timestamp].i = Now_DateTime();
    // The request handle is the id assigned just below, so handle and request id of a message are
    // the same number.
    header[RQH_Request_Handle].u = m_nextRequestId + 1;
    header[RQH_Timeout_Hint].u = static_cast<std::uint64_t>(m_settings.timeoutMs);
    TSecured_Send how;
    how.messageType = messageType;
    how.channelId = m_channelId;
    how.tokenId = m_tokenId;
    how.requestId = ++m_nextRequestId;
    how.chunkSize = m_sendChunkSize;
    how.maxChunks = m_sendMaxChunks;
    std::string error;
    const std::vector<std::string> chunks =
        Build_Chunks(how, Encode_Message(request), m_sequence, *m_policy, error);
    // An empty chunk list means failure; on a secured channel the policy name is added to the
    // message.
    if (chunks.empty() && m_secure) {
        // The crypto library refused (an old padding or digest switched off, a key too short).
        Fail(T(Txt_Scan_Secure_Failed)
                 .arg(m_shownUrl, QStringLiteral("%1 (%2)").arg(QString::fromStdString(error),
                                                                QString::fromLatin1(m_secure->Info().name))));
        return;
    }
    if (chunks.empty()) {
        Fail(T(Txt_Scan_Refused)
                 .arg(m_shownUrl, QString::fromLatin1(request.type->name), QString::fromStdString(error)));
        return;
    }
    // Writes are buffered by QTcpSocket; nothing here waits for them to be sent.
    for (const std::string& c : chunks) m_socket.write(c.data(), static_cast<qint64>(c.size()));
    // A null handler is used for CloseSecureChannel and the close in Fail, which expect no answer,
    // so nothing waits for them and On_Tick cannot time them out.
    if (handler)
        m_pending[how.requestId] =
            TPending{std::move(handler), request.type, QDeadlineTimer(m_settings.timeoutMs)};
}

void TUA_Client::Send(TValue request, Handler onResponse) {
    // Outside Open the request is dropped silently and its handler is never called.
    if (m_state != TState::Open) return;
    Send_Secured("MSG", request, std::move(onResponse));
}

// Runs twice on a secured connection: first on the unsecured channel, which only reads the
// endpoints, then on the secured one, where m_secured is true and the session follows.
void TUA_Client::On_Channel_Opened(TValue&& response) {
    Take_Token(response);
    if (m_secure) {
        std::string error;
        if (!m_secure->Take_Server_Nonce(m_tokenId, response[OPR_Nonce].s, error)) {
            Fail(T(Txt_Scan_Secure_Failed).arg(m_shownUrl, QString::fromStdString(error)));
            return;
        }
    }
    if (m_secured) {
        Create_Session();
        return;
    }
    m_state = TState::Endpoints;
    Arm_Deadline();
    TValue ge = Make(GetEndpointsRequest);
    // The URL as typed is asked for, matching what Hello and CreateSession send.
    ge[GEQ_Url] = TValue::Text(TKind::String, Utf8(m_shownUrl));
    Send_Secured("MSG", ge, [this](TValue&& r) { On_Endpoints(std::move(r)); });
}

namespace {

// Rank of a user token policy for the login asked: 0 unusable, higher is better.
int Token_Rank(int authorization, const TValue& tokenPolicy, const std::string& channelPolicy) {
    const std::string& uri = tokenPolicy[UTP_Security_Policy].s;
    const bool secured = channelPolicy != Policy_None_Uri;
    switch (authorization) {
    case 0:
        // An anonymous login has only one kind of token policy, so any one will do.
        return 1;
    case 1: {
        // A password on a secured channel without a policy of its own is safe; otherwise one
        // that is encrypted is preferred over one that is sent plain, and a current policy
        // over an old one (which servers' crypto libraries may no longer decrypt).
        if (uri.empty() && secured) return 6;
        const TPolicy_Info* p = Policy_By_Uri(uri);
        // Twice Password_Policy_Rank, plus 1 for a known, secured, current policy, so the policy's
        // own rank decides first and being current only breaks ties.
        return Password_Policy_Rank(uri) * 2 + (p && p->code != 0 && !p->deprecated ? 1 : 0);
    }
    default: {
        // A certificate login signs with the token's policy, or the channel's.
        const TPolicy_Info* p = Policy_By_Uri(uri.empty() ? channelPolicy : uri);
        // An unknown policy or one without security ranks 0, which On_Endpoints never picks; a
        // deprecated one ranks 1, a current one 2.
        return p && p->code != 0 ? (p->deprecated ? 1 : 2) : 0;
    }
    }
}

// Builds the text for one endpoint offer, "mode / policy", listed when the wanted security is not
// offered.
QString Offer_Text(const TValue& endpoint) {
    const TPolicy_Info* p = Policy_By_Uri(endpoint[EP_Security_Policy].s);
    const QString policy =
        p ? Security_Policy_To_Str(p->code) : QString::fromStdString(endpoint[EP_Security_Policy].s);
    const auto mode = static_cast<int>(endpoint[EP_Security_Mode].i);
    // Mode - 1 turns the protocol's mode back into the settings' security type; a mode outside the
    // known range is shown as its number.
    return QStringLiteral("%1 / %2").arg(mode >= Mode_None && mode <= Mode_Sign_Encrypt
                                             ? Security_Type_To_Str(mode - 1)
                                             : QString::number(mode),
                                         policy);
}

// What of an endpoint a session must confirm: its security and the logins offered. (Servers
// may leave the certificate out there; the secured channel has proved it already.)
std::string Endpoint_Key(const TValue& ep) {
    // For example, a mode-3 endpoint with one anonymous token yields "3|<policy uri>|<policy
    // id>,0,"; the certificate is left out.
    std::string key = std::to_string(ep[EP_Security_Mode].i) + '|' + ep[EP_Security_Policy].s;
    std::vector<std::string> tokens;
    for (const TValue& t : ep[EP_User_Tokens].items)
        tokens.push_back(t[UTP_Policy_Id].s + ',' + std::to_string(t[UTP_Token_Type].i) + ',' +
                         t[UTP_Security_Policy].s);
    // The tokens are sorted so that servers listing the same tokens in another order still give
    // the same key.
    std::sort(tokens.begin(), tokens.end());
    for (const std::string& t : tokens) key += '|' + t;
    return key;
}

// The endpoints of the binary transport, each as its key, in order.
std::vector<std::string> Endpoint_Keys(const TValue& endpoints) {
    std::vector<std::string> keys;
    for (const TValue& ep : endpoints.items) {
        const std::string& transport = ep[EP_Transport].s;
        // An empty transport is taken as the binary one, matching the filter in On_Endpoints.
        if (transport.empty() || transport == Binary_Transport) keys.push_back(Endpoint_Key(ep));
    }
    // The keys are sorted so the list before the session and the one in it compare as sets with
    // duplicates.
    std::sort(keys.begin(), keys.end());
    return keys;
}

} // namespace

void TUA_Client::On_Endpoints(TValue&& response) {
    // The endpoint of the security asked that offers the login; among several, the best
    // token policy wins.
    const int wantedMode = m_settings.securityType + 1;
    const TPolicy_Info* wantedPolicy =
        m_settings.securityType == 0 ? Policy_By_Code(0) : Policy_By_Code(m_settings.securityPolicy);
    const int wantedToken = m_settings.authorization; // the token types have the same numbers
    int best = 0;
    bool modeOffered = false;
    QStringList offers;
    // Kept so that On_Session_Created can compare it with the endpoints the server repeats over
    // the session's channel.
    m_endpointKeys = Endpoint_Keys(response[GER_Endpoints]);
    for (const TValue& ep : response[GER_Endpoints].items) {
        const std::string& transport = ep[EP_Transport].s;
        if (!transport.empty() && transport != Binary_Transport) continue;
        const QString offer = Offer_Text(ep);
        // The offers are collected from every binary endpoint, not just the matching ones, so the
        // failure message shows what the server does offer.
        if (!offers.contains(offer)) offers << offer;
        if (!wantedPolicy || ep[EP_Security_Mode].i != wantedMode ||
            ep[EP_Security_Policy].s != wantedPolicy->uri)
            continue;
        modeOffered = true;
        for (const TValue& policy : ep[EP_User_Tokens].items) {
            if (policy[UTP_Token_Type].i != wantedToken) continue;
            const int rank = Token_Rank(m_settings.authorization, policy, ep[EP_Security_Policy].s);
            // best starts at 0, so rank-0 policies are never chosen, and a strict comparison keeps
            // the first of equally ranked ones.
            if (rank <= best) continue;
            best = rank;
            m_endpoint = ep;
            m_tokenPolicy = policy;
        }
    }
    if (!modeOffered) {
        Fail(T(Txt_Scan_No_Endpoint)
                 .arg(m_shownUrl, Security_Type_To_Str(m_settings.securityType),
                      m_settings.securityType == 0 ? Security_Policy_To_Str(0)
                                                   : Security_Policy_To_Str(m_settings.securityPolicy),
                      offers.isEmpty() ? QStringLiteral("-") : offers.join(QStringLiteral(", "))));
        return;
    }
    // The wanted security is offered but no token policy of the wanted login ranks above 0.
    if (!m_endpoint.type) {
        Fail(T(Txt_Scan_Unsupported).arg(m_shownUrl, Authorization_To_Str(m_settings.authorization)));
        return;
    }
    // Without security the unsecured channel already in use carries the session.
    if (m_settings.securityType == 0) {
        Create_Session();
        return;
    }
    // The secured channel needs a connection of its own (the server closes this one with its
    // channel); this one ends before the user is asked to trust the server.
    TValue clo = Make(CloseSecureChannelRequest);
    // Sent without a handler; the flush pushes it out before the abort drops the socket.
    Send_Secured("CLO", clo, nullptr);
    m_socket.flush();
    // Set before aborting so the disconnect signal finds Idle and On_Socket_Error ignores it; the
    // timer also ignores Idle and keeps running.
    m_state = TState::Idle; // the end of this connection is no failure
    m_socket.abort();
    // A new connection number makes On_Ready_Read stop its loop over the old buffer, which is
    // cleared next.
    ++m_connection;
    m_inbuf.clear();
    m_assembler = TMessage_Assembler(Max_Message, Max_Chunks, Max_Held);
    m_sequenceCheck.Reset();
    m_pending.clear();
    m_sendChunkSize = Min_Chunk_Size;
    m_sendMaxChunks = 0;
    m_channelId = m_tokenId = m_sequence = 0;
    m_renewAt = QDeadlineTimer(QDeadlineTimer::Forever);
    m_renewing = false;
    // Secure_Endpoint has already failed the client if it returns false.
    if (!Secure_Endpoint()) return;
    // Makes On_Channel_Opened go straight to the session on the new connection, without reading
    // endpoints again.
    m_secured = true;
    m_state = TState::Connecting;
    Arm_Deadline();
    m_socket.connectToHost(m_host, m_port);
}

bool TUA_Client::Secure_Endpoint() {
    const std::string& serverCertificate = m_endpoint[EP_Certificate].s;
    TServer_Check check;
    check.url = m_shownUrl;
    // The certificate is checked against the host typed by the user and the server's application
    // URI; a non-empty reason ends the client.
    const QString why = Check_Server_Certificate(serverCertificate, m_host, m_endpoint[EP_Server][APP_Uri].s,
                                                 QDateTime::currentSecsSinceEpoch(), check);
    if (!why.isEmpty()) {
        Fail(T(Txt_Scan_Secure_Failed).arg(m_shownUrl, why));
        return false;
    }
    if (m_settings.pkiFolder.isEmpty()) {
        Fail(T(Txt_Scan_Secure_Failed).arg(m_shownUrl, QStringLiteral("no folder for certificates")));
        return false;
    }
    // The trust store in the PKI folder decides first; the user is asked only about a certificate
    // it does not already trust.
    const TTrust_Store store(m_settings.pkiFolder);
    if (!store.Is_Trusted(serverCertificate)) {
        // A different certificate trusted earlier for the same server is remembered, so the
        // message can report that the server's certificate changed.
        check.previousSha1 = store.Trusted_Before(check.info);
        const QString sha1 = QString::fromStdString(check.info.sha1);
        TTrust_Answer answer = TTrust_Answer::Refuse;
        if (m_settings.trust) {
            // The question may take the user a while: no deadline runs meanwhile.
            m_state = TState::Trusting;
            answer = m_settings.trust->Decide(check);
            // If the state is no longer Trusting when Decide returns, the client has been ended or
            // reopened meanwhile, so nothing more is done.
            if (m_state != TState::Trusting) return false; // ended meanwhile
            // Back to Idle so the timer keeps ignoring the client until the caller sets
            // Connecting.
            m_state = TState::Idle;
        }
        if (answer == TTrust_Answer::Refuse) {
            QString message = T(Txt_Trust_Unknown).arg(m_shownUrl, sha1);
            if (check.Changed())
                message = T(Txt_Trust_Changed).arg(m_shownUrl, sha1, check.previousSha1) + QLatin1Char(' ') +
                          message;
            Fail(message);
            return false;
        }
        QString error;
        // Only Always stores the certificate; any other answer other than Refuse goes on for this
        // connection without storing it.
        if (answer == TTrust_Answer::Always && !store.Trust(serverCertificate, error)) {
            Fail(T(Txt_Scan_Secure_Failed).arg(m_shownUrl, error));
            return false;
        }
    }
    QString error;
    // Our own certificate and key are needed both to secure the channel and to sign the session.
    if (!Load_Own_Certificate(m_settings.pkiFolder, m_own, error)) {
        Fail(T(Txt_Scan_Secure_Failed).arg(m_shownUrl, error));
        return false;
    }
    std::string keyError;
    TRsa_Key serverKey = Public_Key_Of_Certificate(serverCertificate, keyError);
    const TPolicy_Info* info = Policy_By_Uri(m_endpoint[EP_Security_Policy].s);
    if (serverKey.Is_Null() || !info) {
        Fail(T(Txt_Scan_Secure_Failed).arg(m_shownUrl, QString::fromStdString(keyError)));
        return false;
    }
    // True for security type 2 selects the encrypting mode of the policy, since type 2 is sent as
    // the third mode.
    auto policy = std::make_unique<TSecure_Policy>(*info, m_settings.securityType == 2, m_own.der, m_own.key,
                                                   serverCertificate, serverKey);
    // The raw pointer is taken before ownership moves into m_policy, which keeps the object alive
    // for it.
    m_secure = policy.get();
    m_policy = std::move(policy);
    Arm_Deadline();
    return true;
}

void TUA_Client::Create_Session() {
    m_state = TState::Session;
    Arm_Deadline();
    TValue cs = Make(CreateSessionRequest);
    TValue& client = cs[CSQ_Client];
    client[APP_Uri] = TValue::Text(TKind::String, Application_Uri);
    client[APP_Product_Uri] = TValue::Text(TKind::String, "urn:quillon");
    client[APP_Name].s = "Quillon";
    client[APP_Type].i = 1; // client
    // The endpoint as the user typed it: servers often advertise a host name nobody can reach.
    cs[CSQ_Endpoint_Url] = TValue::Text(TKind::String, Utf8(m_shownUrl));
    cs[CSQ_Session_Name] = TValue::Text(TKind::String, "Quillon scan");
    // The 32-byte nonce is kept because the server's session signature is verified over our
    // certificate and this nonce.
    m_clientNonce = Random_Bytes(32);
    cs[CSQ_Nonce] = TValue::Text(TKind::ByteString, m_clientNonce);
    // Our certificate is sent only on a secured channel, where the server needs it to verify our
    // session signature.
    if (m_secure) cs[CSQ_Certificate] = TValue::Text(TKind::ByteString, m_own.der);
    cs[CSQ_Timeout].f = Session_Timeout;
    cs[CSQ_Max_Response].u = Max_Message;
    Send_Secured("MSG", cs, [this](TValue&& r) { On_Session_Created(std::move(r)); });
}

// Builds the identity token for ActivateSession from the chosen token policy, using the server's
// certificate and nonce from the CreateSession answer. It fills tokenSignature for a certificate
// login. On false it has already called Fail.
bool TUA_Client::Identity_Token(const TValue& session, TValue& token, TValue& tokenSignature) {
    const std::string& certificate =
        session[CSR_Certificate].s.empty() ? m_endpoint[EP_Certificate].s : session[CSR_Certificate].s;
    const std::string& serverNonce = session[CSR_Nonce].s;
    const std::string& policyUri = m_tokenPolicy[UTP_Security_Policy].s.empty()
                                       ? m_endpoint[EP_Security_Policy].s
                                       : m_tokenPolicy[UTP_Security_Policy].s;
    token = TValue::Scalar(TKind::ExtensionObject);
    if (m_settings.authorization == 1) {
        // On a secured channel a token policy without a policy of its own uses the channel's.
        // A password leaves this program encrypted: by the token's policy, or by a channel
        // that encrypts everything; never in clear, whatever the server's list says.
        const bool passwordEncrypted = !policyUri.empty() && policyUri != Policy_None_Uri;
        // A token policy without security or none at all is accepted only on a channel of security
        // type 2, which encrypts everything.
        if (!passwordEncrypted && m_settings.securityType != 2) {
            Fail(T(Txt_Scan_Password_Plain).arg(m_shownUrl));
            return false;
        }
        const TUser_Password secret =
            Prepare_User_Password(policyUri, Utf8(m_settings.password), serverNonce, certificate);
        if (!secret.error.empty()) {
            Fail(T(Txt_Scan_Login_Refused).arg(m_shownUrl, QString::fromStdString(secret.error)));
            return false;
        }
        TValue user = Make(UserNameIdentityToken);
        user[USR_Policy_Id] = m_tokenPolicy[UTP_Policy_Id];
        user[USR_Name] = TValue::Text(TKind::String, Utf8(m_settings.userName));
        user[USR_Password] = TValue::Text(TKind::ByteString, secret.password);
        if (!secret.algorithm.empty()) user[USR_Algorithm] = TValue::Text(TKind::String, secret.algorithm);
        token.type = &UserNameIdentityToken;
        token.items.push_back(std::move(user));
    } else if (m_settings.authorization == 2) {
        // The user proves the key of the certificate: it signs server certificate and nonce.
        const TPolicy_Info* p = Policy_By_Uri(policyUri);
        // A token whose policy is unknown or without security still needs a signature algorithm,
        // so the policy with a fixed code is taken instead.
        if (!p || p->code == 0) p = Policy_By_Code(3);
        std::string signature;
        std::string error;
        // The data signed is the server certificate followed by the server nonce, the same order
        // this client uses for its own session signature.
        if (!Rsa_Sign(m_userKey, p->asymmetricSignature, certificate + serverNonce, signature, error)) {
            Fail(T(Txt_Scan_Secure_Failed)
                     .arg(m_shownUrl, QStringLiteral("user certificate: ") + QString::fromStdString(error)));
            return false;
        }
        TValue x509 = Make(X509IdentityToken);
        x509[X509_Policy_Id] = m_tokenPolicy[UTP_Policy_Id];
        x509[X509_Certificate] = TValue::Text(TKind::ByteString, m_userCertificate);
        token.type = &X509IdentityToken;
        token.items.push_back(std::move(x509));
        tokenSignature[SIG_Algorithm] = TValue::Text(TKind::String, p->signatureUri);
        tokenSignature[SIG_Signature] = TValue::Text(TKind::ByteString, signature);
    } else {
        TValue anonymous = Make(AnonymousIdentityToken);
        anonymous[ANO_Policy_Id] = m_tokenPolicy[UTP_Policy_Id];
        token.type = &AnonymousIdentityToken;
        token.items.push_back(std::move(anonymous));
    }
    return true;
}

void TUA_Client::On_Session_Created(TValue&& response) {
    // From here on a failure closes the session the server has made, so that it does not
    // hold one of the server's few sessions until it times out.
    m_authToken = response[CSR_Authentication_Token].node;
    m_state = TState::Activate;
    // The session repeats the server's endpoints over the channel just made; a difference to
    // the list read before (over an open channel, where anyone between could change it) means
    // the choice of endpoint and login may have been steered.
    const TValue& sessionEndpoints = response[CSR_Endpoints];
    // An empty list in the session answer skips the comparison rather than failing.
    if (!sessionEndpoints.items.empty() && Endpoint_Keys(sessionEndpoints) != m_endpointKeys) {
        const std::string chosen = Endpoint_Key(m_endpoint);
        const std::vector<std::string> confirmed = Endpoint_Keys(sessionEndpoints);
        // The message tells whether the chosen endpoint itself was confirmed: if so, both counts
        // are shown; if not, the chosen offer is named.
        const bool chosenConfirmed = std::find(confirmed.begin(), confirmed.end(), chosen) != confirmed.end();
        Fail(T(Txt_Scan_Endpoints_Differ)
                 .arg(m_shownUrl, chosenConfirmed ? QStringLiteral("endpoints %1 before, %2 in the session")
                                                        .arg(m_endpointKeys.size())
                                                        .arg(confirmed.size())
                                                  : Offer_Text(m_endpoint)));
        return;
    }
    TValue as = Make(ActivateSessionRequest);
    if (m_secure) {
        const TPolicy_Info& info = m_secure->Info();
        const std::string& serverCertificate =
            response[CSR_Certificate].s.empty() ? m_endpoint[EP_Certificate].s : response[CSR_Certificate].s;
        // The server proves its key over our certificate and nonce; we prove ours over its.
        TRsa_Key serverKey;
        std::string error;
        serverKey = Public_Key_Of_Certificate(serverCertificate, error);
        const TValue& serverSignature = response[CSR_Signature];
        // The server's signature must verify over our certificate followed by the nonce from
        // Create_Session; a missing server key fails the same way.
        if (serverKey.Is_Null() || !Rsa_Verify(serverKey, info.asymmetricSignature, m_own.der + m_clientNonce,
                                               serverSignature[SIG_Signature].s)) {
            Fail(T(Txt_Scan_Secure_Failed)
                     .arg(m_shownUrl,
                          QStringLiteral("the signature of the server over the session does not verify")));
            return;
        }
        std::string signature;
        // Our signature covers the server certificate followed by the server's session nonce, with
        // the channel policy's algorithm.
        if (!Rsa_Sign(m_own.key, info.asymmetricSignature, serverCertificate + response[CSR_Nonce].s,
                      signature, error)) {
            Fail(T(Txt_Scan_Secure_Failed).arg(m_shownUrl, QString::fromStdString(error)));
            return;
        }
        as[ASQ_Signature][SIG_Algorithm] = TValue::Text(TKind::String, info.signatureUri);
        as[ASQ_Signature][SIG_Signature] = TValue::Text(TKind::ByteString, signature);
    }
    TValue token;
    // Identity_Token writes the user-certificate signature straight into the request and calls
    // Fail itself on error.
    if (!Identity_Token(response, token, as[ASQ_Token_Signature])) return;
    as[ASQ_Identity] = std::move(token);
    m_state = TState::Activate;
    Arm_Deadline();
    // The handler runs only for a good answer; Handle_Message has already turned a bad status into
    // a refused login or failure.
    Send_Secured("MSG", as, [this](TValue&&) {
        m_state = TState::Open;
        emit Opened();
    });
}

void TUA_Client::Close() {
    // Closing twice, or a client never opened, emits nothing.
    if (m_state == TState::Done || m_state == TState::Idle) return;
    // Before the session is open there is nothing to close politely, so the client aborts and
    // still reports Closed.
    if (m_state != TState::Open) {
        Abort();
        emit Closed();
        return;
    }
    // Answers still on the way are of no interest any more.
    m_pending.clear();
    TValue cs = Make(CloseSessionRequest);
    cs[CLQ_Delete_Subscriptions].i = 1;
    // Finish_Close runs on the answer; a bad answer or a socket error while Closing also ends in
    // Finish_Close.
    Send_Secured("MSG", cs, [this](TValue&&) { Finish_Close(); });
    m_state = TState::Closing;
    auto it = m_pending.find(m_nextRequestId);
    // The CloseSession just sent carries the highest request id; its deadline is shortened to 3 s
    // so a silent server does not hold up the close.
    if (it != m_pending.end()) it->second.deadline = QDeadlineTimer(Close_Timeout_Ms);
}

void TUA_Client::Finish_Close() {
    // Only Closing calls for the channel close; any other state has already ended the client.
    if (m_state != TState::Closing) return;
    // The secure channel is closed only while the socket is still connected, since the close may
    // also come from a dropped connection.
    if (m_socket.state() == QAbstractSocket::ConnectedState) {
        TValue clo = Make(CloseSecureChannelRequest);
        Send_Secured("CLO", clo, nullptr);
        m_socket.flush();
    }
    Abort();
    emit Closed();
}

void TUA_Client::Abort() {
    // Done is set before the socket is aborted, so On_Socket_Error ignores the disconnect the
    // abort raises.
    m_state = TState::Done;
    m_tick.stop();
    m_pending.clear();
    m_socket.abort();
}

void TUA_Client::Fail(const QString& message) {
    // Only the first failure is reported; later calls during teardown do nothing.
    if (m_state == TState::Done) return;
    // A session the server already made (a refused login among them) is closed at once, so
    // that it does not hold one of the server's few sessions until it times out.
    if ((m_state == TState::Activate || m_state == TState::Open) &&
        m_socket.state() == QAbstractSocket::ConnectedState) {
        m_pending.clear();
        TValue cs = Make(CloseSessionRequest);
        cs[CLQ_Delete_Subscriptions].i = 1;
        // Closing is set before sending, so failures inside Send_Secured do not enter this block
        // again.
        m_state = TState::Closing;
        // Both close requests go without handlers and are flushed, since Abort drops the socket
        // right after.
        Send_Secured("MSG", cs, nullptr);
        TValue clo = Make(CloseSecureChannelRequest);
        Send_Secured("CLO", clo, nullptr);
        m_socket.flush();
    }
    Abort();
    emit Failed(message);
}

} // namespace quillon::ua
