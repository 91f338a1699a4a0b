#include "opcua/core/UA_Client.h"

#include "lang/core/TextTable.h"
#include "opcua/core/OPC_UA_Conversions.h"
#include "opcua/core/UA_Status.h"
#include "opcua/core/UA_Texts.h"
#include "opcua/core/UA_Types.h"

#include <QDateTime>
#include <QUrl>

namespace quillon::ua {

namespace {

constexpr std::uint32_t Receive_Buffer = 1u << 16; // bytes per chunk we accept (larger ones cost the server)
constexpr std::uint32_t Max_Message = 64u << 20;   // bytes per answer we accept
constexpr std::uint32_t Max_Chunks = 4096;         // chunks per answer we accept
constexpr double Session_Timeout = 60'000;         // ms asked for the session
constexpr int Close_Timeout_Ms = 3000;             // wait for CloseSession at most
constexpr const char* Binary_Transport = "http://opcfoundation.org/UA-Profile/Transport/uatcp-uasc-uabinary";

std::int64_t Now_DateTime() {
    // 100 ns ticks since 1601-01-01.
    return (QDateTime::currentMSecsSinceEpoch() + 11'644'473'600'000LL) * 10'000LL;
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
    if (p <= 0 || p > 65535) return false;
    host = u.host();
    port = static_cast<quint16>(p);
    return true;
}

UA_Client::UA_Client(QObject* parent)
    : QObject(parent), policy_(Make_Policy_None()), assembler_(Max_Message, Max_Chunks) {
    connect(&socket_, &QTcpSocket::connected, this, &UA_Client::onConnected);
    connect(&socket_, &QTcpSocket::readyRead, this, &UA_Client::onReadyRead);
    connect(&socket_, &QTcpSocket::errorOccurred, this, &UA_Client::onSocketError);
    connect(&socket_, &QTcpSocket::disconnected, this, &UA_Client::onSocketError);
    tick_.setInterval(100);
    connect(&tick_, &QTimer::timeout, this, &UA_Client::onTick);
}

UA_Client::~UA_Client() {
    abort();
}

void UA_Client::open(const TConnect_Settings& settings) {
    abort();
    state_ = State::Idle;
    // A client can be opened again: nothing of the last connection stays.
    inbuf_.clear();
    assembler_ = TMessage_Assembler(Max_Message, Max_Chunks);
    sequenceCheck_.reset();
    sendChunkSize_ = Min_Chunk_Size;
    sendMaxChunks_ = 0;
    channelId_ = tokenId_ = sequence_ = nextRequestId_ = 0;
    renewAt_ = QDeadlineTimer(QDeadlineTimer::Forever);
    renewing_ = false;
    authToken_ = NodeId();
    endpoint_ = Value();
    tokenPolicy_ = Value();
    settings_ = settings;
    shownUrl_ = settings.url.trimmed();
    QString host;
    quint16 port = 0;
    if (!Split_Url(settings.url, host, port)) {
        fail(T(TX_Scan_Bad_Url).arg(shownUrl_));
        return;
    }
    // Signed and encrypted channels and certificate logins are not there yet.
    if (settings.securityType != 0) {
        fail(T(TX_Scan_Unsupported).arg(shownUrl_, Security_Type_To_Str(settings.securityType)));
        return;
    }
    if (settings.authorization != 0 && settings.authorization != 1) {
        fail(T(TX_Scan_Unsupported).arg(shownUrl_, Authorization_To_Str(settings.authorization)));
        return;
    }
    state_ = State::Connecting;
    armDeadline();
    tick_.start();
    socket_.connectToHost(host, port);
}

void UA_Client::armDeadline() {
    stateDeadline_ = QDeadlineTimer(settings_.timeoutMs);
}

void UA_Client::onConnected() {
    socket_.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    state_ = State::Hello;
    armDeadline();
    Value hello = Make(Hello);
    hello[HEL_Receive_Buffer].u = Receive_Buffer;
    hello[HEL_Send_Buffer].u = Receive_Buffer;
    hello[HEL_Max_Message].u = Max_Message;
    hello[HEL_Max_Chunks].u = Max_Chunks;
    hello[HEL_Url] = Value::Text(Kind::String, Utf8(shownUrl_));
    const std::string bytes = Build_Hello(hello);
    socket_.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

void UA_Client::onSocketError() {
    if (state_ == State::Done || state_ == State::Idle) return;
    if (state_ == State::Closing) {
        finishClose();
        return;
    }
    // The connection is gone: nothing more can be sent.
    const QString message = state_ == State::Connecting
                                ? T(TX_Scan_Unreachable).arg(shownUrl_, socket_.errorString())
                                : T(TX_Scan_Closed).arg(shownUrl_);
    abort();
    emit failed(message);
}

void UA_Client::takeToken(const Value& response) {
    const Value& token = response[OPR_Token];
    channelId_ = static_cast<std::uint32_t>(token[TOK_Channel_Id].u);
    tokenId_ = static_cast<std::uint32_t>(token[TOK_Token_Id].u);
    // Renewed when three quarters of its lifetime have passed: the server drops a channel
    // whose token has expired, and large servers take longer to scan than a token lives.
    const auto lifetime = static_cast<qint64>(token[TOK_Lifetime].u);
    renewAt_ = lifetime > 0 ? QDeadlineTimer(lifetime * 3 / 4) : QDeadlineTimer(QDeadlineTimer::Forever);
    renewing_ = false;
}

void UA_Client::renewToken() {
    renewing_ = true;
    Value opn = Make(OpenSecureChannelRequest);
    opn[OPQ_Request_Type].i = 1; // renew
    opn[OPQ_Security_Mode].i = Mode_None;
    opn[OPQ_Lifetime].u = settings_.channelLifetimeMs;
    sendSecured("OPN", opn, [this](Value&& response) { takeToken(response); });
}

void UA_Client::onTick() {
    if (state_ == State::Done || state_ == State::Idle) return;
    if (!renewing_ && renewAt_.hasExpired() && state_ != State::Closing) renewToken();
    bool late = false;
    if (state_ != State::Open && state_ != State::Closing) late = stateDeadline_.hasExpired();
    for (const auto& [id, p] : pending_)
        if (p.deadline.hasExpired()) late = true;
    if (!late) return;
    if (state_ == State::Closing) {
        finishClose();
        return;
    }
    fail(T(TX_Scan_Timeout).arg(shownUrl_).arg(settings_.timeoutMs / 1000.0));
}

void UA_Client::onReadyRead() {
    const QByteArray data = socket_.readAll();
    inbuf_.append(data.constData(), static_cast<std::size_t>(data.size()));
    std::size_t at = 0;
    while (state_ != State::Done) {
        std::string error;
        const std::size_t size = Peek_Chunk_Size(std::string_view(inbuf_).substr(at), Receive_Buffer, error);
        if (!error.empty()) {
            fail(T(TX_Scan_Garbled).arg(shownUrl_, QString::fromStdString(error)));
            return;
        }
        if (size == 0 || inbuf_.size() - at < size) break;
        TChunk chunk;
        if (!Parse_Chunk(inbuf_.substr(at, size), chunk, *policy_, error)) {
            fail(T(TX_Scan_Garbled).arg(shownUrl_, QString::fromStdString(error)));
            return;
        }
        at += size;
        handleChunk(std::move(chunk));
    }
    if (state_ != State::Done) inbuf_.erase(0, at);
}

void UA_Client::handleChunk(TChunk&& chunk) {
    if (chunk.messageType == "ERR") {
        Decoder d(chunk.body);
        const Value err = d.structure(Error_Message);
        fail(T(TX_Scan_Error_Message)
                 .arg(shownUrl_,
                      QString::fromStdString(Status_Text(static_cast<std::uint32_t>(err[ERR_Status].u))),
                      QString::fromStdString(err[ERR_Reason].s)));
        return;
    }
    if (chunk.messageType == "ACK") {
        if (state_ != State::Hello) {
            fail(T(TX_Scan_Garbled).arg(shownUrl_, QStringLiteral("unexpected ACK")));
            return;
        }
        Decoder d(chunk.body);
        const Value ack = d.structure(Acknowledge);
        if (!d.ok()) {
            fail(T(TX_Scan_Garbled).arg(shownUrl_, QString::fromStdString(d.error())));
            return;
        }
        // The server's receive buffer bounds our chunks.
        sendChunkSize_ =
            static_cast<std::uint32_t>(std::min<std::uint64_t>(ack[ACK_Receive_Buffer].u, Receive_Buffer));
        sendMaxChunks_ = static_cast<std::uint32_t>(ack[ACK_Max_Chunks].u);
        if (sendChunkSize_ < Min_Chunk_Size) {
            fail(T(TX_Scan_Garbled).arg(shownUrl_, QStringLiteral("receive buffer too small")));
            return;
        }
        state_ = State::Channel;
        armDeadline();
        Value opn = Make(OpenSecureChannelRequest);
        opn[OPQ_Request_Type].i = 0; // issue
        opn[OPQ_Security_Mode].i = Mode_None;
        opn[OPQ_Lifetime].u = settings_.channelLifetimeMs;
        sendSecured("OPN", opn, [this](Value&& response) {
            takeToken(response);
            state_ = State::Endpoints;
            armDeadline();
            Value ge = Make(GetEndpointsRequest);
            ge[GEQ_Url] = Value::Text(Kind::String, Utf8(shownUrl_));
            sendSecured("MSG", ge, [this](Value&& r) { onEndpoints(std::move(r)); });
        });
        return;
    }
    if (chunk.messageType != "OPN" && chunk.messageType != "MSG") {
        fail(T(TX_Scan_Garbled).arg(shownUrl_, QString::fromStdString("unexpected " + chunk.messageType)));
        return;
    }
    if (!sequenceCheck_.accept(chunk.sequence)) {
        fail(T(TX_Scan_Garbled).arg(shownUrl_, QStringLiteral("a chunk is out of sequence")));
        return;
    }
    std::string message;
    std::string error;
    const std::uint32_t requestId = chunk.requestId;
    switch (assembler_.add(std::move(chunk), message, error)) {
    case TMessage_Assembler::Result::Incomplete:
        return;
    case TMessage_Assembler::Result::Complete:
        handleMessage(requestId, message);
        return;
    case TMessage_Assembler::Result::Aborted:
        fail(T(TX_Scan_Error_Message).arg(shownUrl_, QString(), QString::fromStdString(error)));
        return;
    case TMessage_Assembler::Result::Error:
        fail(T(TX_Scan_Garbled).arg(shownUrl_, QString::fromStdString(error)));
        return;
    }
}

void UA_Client::handleMessage(std::uint32_t requestId, const std::string& body) {
    auto it = pending_.find(requestId);
    if (it == pending_.end()) return; // an answer nobody waits for any more
    Pending p = std::move(it->second);
    pending_.erase(it);
    Decoded_Message m = Decode_Message(body, Response_Types());
    if (!m.type) {
        fail(T(TX_Scan_Garbled).arg(shownUrl_, QString::fromStdString(m.error)));
        return;
    }
    const auto status = static_cast<std::uint32_t>(m.value[Header_Field][RSH_Service_Result].u);
    if (m.type == &ServiceFault || Is_Bad(status)) {
        if (state_ == State::Closing) {
            finishClose();
            return;
        }
        const QString statusText = QString::fromStdString(Status_Text(status));
        if (state_ == State::Activate && Is_Login_Refused(status)) {
            fail(T(TX_Scan_Login_Refused).arg(shownUrl_, statusText));
        } else {
            fail(T(TX_Scan_Refused).arg(shownUrl_, QString::fromLatin1(p.request->name), statusText));
        }
        return;
    }
    p.handler(std::move(m.value));
}

void UA_Client::sendSecured(const char* messageType, Value& request, Handler handler) {
    Value& header = request[Header_Field];
    header[RQH_Authentication_Token] = Value::Node(authToken_);
    header[RQH_Timestamp].i = Now_DateTime();
    header[RQH_Request_Handle].u = nextRequestId_ + 1;
    header[RQH_Timeout_Hint].u = static_cast<std::uint64_t>(settings_.timeoutMs);
    TSecured_Send how;
    how.messageType = messageType;
    how.channelId = channelId_;
    how.tokenId = tokenId_;
    how.requestId = ++nextRequestId_;
    how.chunkSize = sendChunkSize_;
    how.maxChunks = sendMaxChunks_;
    std::string error;
    const std::vector<std::string> chunks =
        Build_Chunks(how, Encode_Message(request), sequence_, *policy_, error);
    if (chunks.empty()) {
        fail(T(TX_Scan_Refused)
                 .arg(shownUrl_, QString::fromLatin1(request.type->name), QString::fromStdString(error)));
        return;
    }
    for (const std::string& c : chunks) socket_.write(c.data(), static_cast<qint64>(c.size()));
    if (handler)
        pending_[how.requestId] =
            Pending{std::move(handler), request.type, QDeadlineTimer(settings_.timeoutMs)};
}

void UA_Client::send(Value request, Handler onResponse) {
    if (state_ != State::Open) return;
    sendSecured("MSG", request, std::move(onResponse));
}

void UA_Client::onEndpoints(Value&& response) {
    // An endpoint without security that offers the login; for a password, one that has it
    // encrypted is preferred over one that sends it plain.
    const int wanted = settings_.authorization == 1 ? Token_User_Name : Token_Anonymous;
    int best = 0;
    for (const Value& ep : response[GER_Endpoints].items) {
        const std::string& transport = ep[EP_Transport].s;
        if (ep[EP_Security_Mode].i != Mode_None || ep[EP_Security_Policy].s != Policy_None_Uri) continue;
        if (!transport.empty() && transport != Binary_Transport) continue;
        for (const Value& policy : ep[EP_User_Tokens].items) {
            if (policy[UTP_Token_Type].i != wanted) continue;
            const int rank =
                wanted == Token_Anonymous ? 1 : Password_Policy_Rank(policy[UTP_Security_Policy].s);
            if (rank <= best) continue;
            best = rank;
            endpoint_ = ep;
            tokenPolicy_ = policy;
        }
    }
    if (!endpoint_.type) {
        fail(T(TX_Scan_Unsupported).arg(shownUrl_, Authorization_To_Str(settings_.authorization)));
        return;
    }
    state_ = State::Session;
    armDeadline();
    Value cs = Make(CreateSessionRequest);
    Value& client = cs[CSQ_Client];
    client[APP_Uri] = Value::Text(Kind::String, "urn:quillon:configurator");
    client[APP_Product_Uri] = Value::Text(Kind::String, "urn:quillon");
    client[APP_Name].s = "Quillon";
    client[APP_Type].i = 1; // client
    // The endpoint as the user typed it: servers often advertise a host name nobody can reach.
    cs[CSQ_Endpoint_Url] = Value::Text(Kind::String, Utf8(shownUrl_));
    cs[CSQ_Session_Name] = Value::Text(Kind::String, "Quillon scan");
    cs[CSQ_Nonce] = Value::Text(Kind::ByteString, Random_Bytes(32));
    cs[CSQ_Timeout].f = Session_Timeout;
    cs[CSQ_Max_Response].u = Max_Message;
    sendSecured("MSG", cs, [this](Value&& r) { onSessionCreated(std::move(r)); });
}

void UA_Client::onSessionCreated(Value&& response) {
    authToken_ = response[CSR_Authentication_Token].node;
    Value as = Make(ActivateSessionRequest);
    Value token = Value::Scalar(Kind::ExtensionObject);
    if (settings_.authorization == 1) {
        const std::string& policyUri = tokenPolicy_[UTP_Security_Policy].s.empty()
                                           ? endpoint_[EP_Security_Policy].s
                                           : tokenPolicy_[UTP_Security_Policy].s;
        const std::string& certificate =
            endpoint_[EP_Certificate].s.empty() ? response[CSR_Certificate].s : endpoint_[EP_Certificate].s;
        const TUser_Password secret =
            Prepare_User_Password(policyUri, Utf8(settings_.password), response[CSR_Nonce].s, certificate);
        if (!secret.error.empty()) {
            fail(T(TX_Scan_Login_Refused).arg(shownUrl_, QString::fromStdString(secret.error)));
            return;
        }
        Value user = Make(UserNameIdentityToken);
        user[USR_Policy_Id] = tokenPolicy_[UTP_Policy_Id];
        user[USR_Name] = Value::Text(Kind::String, Utf8(settings_.userName));
        user[USR_Password] = Value::Text(Kind::ByteString, secret.password);
        if (!secret.algorithm.empty()) user[USR_Algorithm] = Value::Text(Kind::String, secret.algorithm);
        token.type = &UserNameIdentityToken;
        token.items.push_back(std::move(user));
    } else {
        Value anonymous = Make(AnonymousIdentityToken);
        anonymous[ANO_Policy_Id] = tokenPolicy_[UTP_Policy_Id];
        token.type = &AnonymousIdentityToken;
        token.items.push_back(std::move(anonymous));
    }
    as[ASQ_Identity] = std::move(token);
    state_ = State::Activate;
    armDeadline();
    sendSecured("MSG", as, [this](Value&&) {
        state_ = State::Open;
        emit opened();
    });
}

void UA_Client::close() {
    if (state_ == State::Done || state_ == State::Idle) return;
    if (state_ != State::Open) {
        abort();
        emit closed();
        return;
    }
    // Answers still on the way are of no interest any more.
    pending_.clear();
    Value cs = Make(CloseSessionRequest);
    cs[CLQ_Delete_Subscriptions].i = 1;
    sendSecured("MSG", cs, [this](Value&&) { finishClose(); });
    state_ = State::Closing;
    auto it = pending_.find(nextRequestId_);
    if (it != pending_.end()) it->second.deadline = QDeadlineTimer(Close_Timeout_Ms);
}

void UA_Client::finishClose() {
    if (state_ != State::Closing) return;
    if (socket_.state() == QAbstractSocket::ConnectedState) {
        Value clo = Make(CloseSecureChannelRequest);
        sendSecured("CLO", clo, nullptr);
        socket_.flush();
    }
    abort();
    emit closed();
}

void UA_Client::abort() {
    state_ = State::Done;
    tick_.stop();
    pending_.clear();
    socket_.abort();
}

void UA_Client::fail(const QString& message) {
    if (state_ == State::Done) return;
    // A session the server already made (a refused login among them) is closed at once, so
    // that it does not hold one of the server's few sessions until it times out.
    if ((state_ == State::Activate || state_ == State::Open) &&
        socket_.state() == QAbstractSocket::ConnectedState) {
        pending_.clear();
        Value cs = Make(CloseSessionRequest);
        cs[CLQ_Delete_Subscriptions].i = 1;
        state_ = State::Closing;
        sendSecured("MSG", cs, nullptr);
        Value clo = Make(CloseSecureChannelRequest);
        sendSecured("CLO", clo, nullptr);
        socket_.flush();
    }
    abort();
    emit failed(message);
}

} // namespace quillon::ua
