#include "opcua/core/UA_Client.h"

#include "lang/core/TextTable.h"
#include "opcua/core/OPC_UA_Conversions.h"
#include "opcua/core/UA_Status.h"
#include "opcua/core/UA_Texts.h"
#include "opcua/core/UA_Types.h"

#include <QDateTime>
#include <QStringList>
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
    secured_ = false;
    secure_ = nullptr;
    policy_ = Make_Policy_None();
    own_ = TOwn_Certificate();
    userCertificate_.clear();
    userKey_ = TRsa_Key();
    QString host;
    quint16 port = 0;
    if (!Split_Url(settings.url, host, port)) {
        fail(T(Txt_Scan_Bad_Url).arg(shownUrl_));
        return;
    }
    host_ = host;
    port_ = port;
    if (settings.securityType < 0 || settings.securityType > 2) {
        fail(T(Txt_Scan_Unsupported).arg(shownUrl_, Security_Type_To_Str(settings.securityType)));
        return;
    }
    if (settings.authorization < 0 || settings.authorization > 2) {
        fail(T(Txt_Scan_Unsupported).arg(shownUrl_, Authorization_To_Str(settings.authorization)));
        return;
    }
    if (settings.authorization == 2) {
        // The user certificate and its key, from the record's PEM texts.
        std::string error;
        userCertificate_ = Certificate_From_Pem(Utf8(settings.certificate), error);
        if (!userCertificate_.empty()) userKey_ = Private_Key_From_Pem(Utf8(settings.privateKey), error);
        if (userCertificate_.empty() || userKey_.isNull() ||
            !Key_Matches_Certificate(userKey_, userCertificate_)) {
            if (error.empty()) error = "the private key does not belong to the certificate";
            fail(T(Txt_Scan_Secure_Failed)
                     .arg(shownUrl_, QStringLiteral("user certificate: ") + QString::fromStdString(error)));
            return;
        }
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
                                ? T(Txt_Scan_Unreachable).arg(shownUrl_, socket_.errorString())
                                : T(Txt_Scan_Closed).arg(shownUrl_);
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
    opn[OPQ_Security_Mode].i = secure_ ? settings_.securityType + 1 : Mode_None;
    if (secure_) opn[OPQ_Nonce] = Value::Text(Kind::ByteString, secure_->newClientNonce());
    opn[OPQ_Lifetime].u = settings_.channelLifetimeMs;
    sendSecured("OPN", opn, [this](Value&& response) {
        takeToken(response);
        std::string error;
        if (secure_ && !secure_->takeServerNonce(tokenId_, response[OPR_Nonce].s, error))
            fail(T(Txt_Scan_Secure_Failed).arg(shownUrl_, QString::fromStdString(error)));
    });
}

void UA_Client::onTick() {
    if (state_ == State::Done || state_ == State::Idle || state_ == State::Trusting) return;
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
    fail(T(Txt_Scan_Timeout).arg(shownUrl_).arg(settings_.timeoutMs / 1000.0));
}

void UA_Client::onReadyRead() {
    const QByteArray data = socket_.readAll();
    inbuf_.append(data.constData(), static_cast<std::size_t>(data.size()));
    std::size_t at = 0;
    while (state_ != State::Done) {
        std::string error;
        const std::size_t size = Peek_Chunk_Size(std::string_view(inbuf_).substr(at), Receive_Buffer, error);
        if (!error.empty()) {
            fail(T(Txt_Scan_Garbled).arg(shownUrl_, QString::fromStdString(error)));
            return;
        }
        if (size == 0 || inbuf_.size() - at < size) break;
        TChunk chunk;
        if (!Parse_Chunk(inbuf_.substr(at, size), chunk, *policy_, error)) {
            fail(T(Txt_Scan_Garbled).arg(shownUrl_, QString::fromStdString(error)));
            return;
        }
        at += size;
        const unsigned connection = connection_;
        handleChunk(std::move(chunk));
        if (connection != connection_) return; // a new connection has begun meanwhile
    }
    if (state_ != State::Done) inbuf_.erase(0, at);
}

void UA_Client::handleChunk(TChunk&& chunk) {
    if (chunk.messageType == "ERR") {
        Decoder d(chunk.body);
        const Value err = d.structure(Error_Message);
        if (secure_ && secure_->info().deprecated && (state_ == State::Channel || state_ == State::Hello)) {
            // Servers and their crypto libraries often switch the old policies off.
            fail(T(Txt_Scan_Secure_Failed)
                     .arg(shownUrl_,
                          QStringLiteral("the server does not open a channel with the old policy %1 (%2 %3)")
                              .arg(QString::fromLatin1(secure_->info().name),
                                   QString::fromStdString(
                                       Status_Text(static_cast<std::uint32_t>(err[ERR_Status].u))),
                                   QString::fromStdString(err[ERR_Reason].s))));
            return;
        }
        fail(T(Txt_Scan_Error_Message)
                 .arg(shownUrl_,
                      QString::fromStdString(Status_Text(static_cast<std::uint32_t>(err[ERR_Status].u))),
                      QString::fromStdString(err[ERR_Reason].s)));
        return;
    }
    if (chunk.messageType == "ACK") {
        if (state_ != State::Hello) {
            fail(T(Txt_Scan_Garbled).arg(shownUrl_, QStringLiteral("unexpected ACK")));
            return;
        }
        Decoder d(chunk.body);
        const Value ack = d.structure(Acknowledge);
        if (!d.ok()) {
            fail(T(Txt_Scan_Garbled).arg(shownUrl_, QString::fromStdString(d.error())));
            return;
        }
        // The server's receive buffer bounds our chunks.
        sendChunkSize_ =
            static_cast<std::uint32_t>(std::min<std::uint64_t>(ack[ACK_Receive_Buffer].u, Receive_Buffer));
        sendMaxChunks_ = static_cast<std::uint32_t>(ack[ACK_Max_Chunks].u);
        if (sendChunkSize_ < Min_Chunk_Size) {
            fail(T(Txt_Scan_Garbled).arg(shownUrl_, QStringLiteral("receive buffer too small")));
            return;
        }
        state_ = State::Channel;
        armDeadline();
        Value opn = Make(OpenSecureChannelRequest);
        opn[OPQ_Request_Type].i = 0; // issue
        opn[OPQ_Security_Mode].i = secure_ ? settings_.securityType + 1 : Mode_None;
        if (secure_) opn[OPQ_Nonce] = Value::Text(Kind::ByteString, secure_->newClientNonce());
        opn[OPQ_Lifetime].u = settings_.channelLifetimeMs;
        sendSecured("OPN", opn, [this](Value&& response) { onChannelOpened(std::move(response)); });
        return;
    }
    if (chunk.messageType != "OPN" && chunk.messageType != "MSG") {
        fail(T(Txt_Scan_Garbled).arg(shownUrl_, QString::fromStdString("unexpected " + chunk.messageType)));
        return;
    }
    if (!sequenceCheck_.accept(chunk.sequence)) {
        fail(T(Txt_Scan_Garbled).arg(shownUrl_, QStringLiteral("a chunk is out of sequence")));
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
        fail(T(Txt_Scan_Error_Message).arg(shownUrl_, QString(), QString::fromStdString(error)));
        return;
    case TMessage_Assembler::Result::Error:
        fail(T(Txt_Scan_Garbled).arg(shownUrl_, QString::fromStdString(error)));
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
        fail(T(Txt_Scan_Garbled).arg(shownUrl_, QString::fromStdString(m.error)));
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
            fail(T(Txt_Scan_Login_Refused).arg(shownUrl_, statusText));
        } else {
            fail(T(Txt_Scan_Refused).arg(shownUrl_, QString::fromLatin1(p.request->name), statusText));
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
    if (chunks.empty() && secure_) {
        // The crypto library refused (an old padding or digest switched off, a key too short).
        fail(T(Txt_Scan_Secure_Failed)
                 .arg(shownUrl_, QStringLiteral("%1 (%2)").arg(QString::fromStdString(error),
                                                               QString::fromLatin1(secure_->info().name))));
        return;
    }
    if (chunks.empty()) {
        fail(T(Txt_Scan_Refused)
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

void UA_Client::onChannelOpened(Value&& response) {
    takeToken(response);
    if (secure_) {
        std::string error;
        if (!secure_->takeServerNonce(tokenId_, response[OPR_Nonce].s, error)) {
            fail(T(Txt_Scan_Secure_Failed).arg(shownUrl_, QString::fromStdString(error)));
            return;
        }
    }
    if (secured_) {
        createSession();
        return;
    }
    state_ = State::Endpoints;
    armDeadline();
    Value ge = Make(GetEndpointsRequest);
    ge[GEQ_Url] = Value::Text(Kind::String, Utf8(shownUrl_));
    sendSecured("MSG", ge, [this](Value&& r) { onEndpoints(std::move(r)); });
}

namespace {

// Rank of a user token policy for the login asked: 0 unusable, higher is better.
int Token_Rank(int authorization, const Value& tokenPolicy, const std::string& channelPolicy) {
    const std::string& uri = tokenPolicy[UTP_Security_Policy].s;
    const bool secured = channelPolicy != Policy_None_Uri;
    switch (authorization) {
    case 0:
        return 1;
    case 1: {
        // A password on a secured channel without a policy of its own is safe; otherwise one
        // that is encrypted is preferred over one that is sent plain, and a current policy
        // over an old one (which servers' crypto libraries may no longer decrypt).
        if (uri.empty() && secured) return 6;
        const TPolicy_Info* p = Policy_By_Uri(uri);
        return Password_Policy_Rank(uri) * 2 + (p && p->code != 0 && !p->deprecated ? 1 : 0);
    }
    default: {
        // A certificate login signs with the token's policy, or the channel's.
        const TPolicy_Info* p = Policy_By_Uri(uri.empty() ? channelPolicy : uri);
        return p && p->code != 0 ? (p->deprecated ? 1 : 2) : 0;
    }
    }
}

QString Offer_Text(const Value& endpoint) {
    const TPolicy_Info* p = Policy_By_Uri(endpoint[EP_Security_Policy].s);
    const QString policy =
        p ? Security_Policy_To_Str(p->code) : QString::fromStdString(endpoint[EP_Security_Policy].s);
    const auto mode = static_cast<int>(endpoint[EP_Security_Mode].i);
    return QStringLiteral("%1 / %2").arg(mode >= Mode_None && mode <= Mode_Sign_Encrypt
                                             ? Security_Type_To_Str(mode - 1)
                                             : QString::number(mode),
                                         policy);
}

} // namespace

void UA_Client::onEndpoints(Value&& response) {
    // The endpoint of the security asked that offers the login; among several, the best
    // token policy wins.
    const int wantedMode = settings_.securityType + 1;
    const TPolicy_Info* wantedPolicy =
        settings_.securityType == 0 ? Policy_By_Code(0) : Policy_By_Code(settings_.securityPolicy);
    const int wantedToken = settings_.authorization; // the token types have the same numbers
    int best = 0;
    bool modeOffered = false;
    QStringList offers;
    for (const Value& ep : response[GER_Endpoints].items) {
        const std::string& transport = ep[EP_Transport].s;
        if (!transport.empty() && transport != Binary_Transport) continue;
        const QString offer = Offer_Text(ep);
        if (!offers.contains(offer)) offers << offer;
        if (!wantedPolicy || ep[EP_Security_Mode].i != wantedMode ||
            ep[EP_Security_Policy].s != wantedPolicy->uri)
            continue;
        modeOffered = true;
        for (const Value& policy : ep[EP_User_Tokens].items) {
            if (policy[UTP_Token_Type].i != wantedToken) continue;
            const int rank = Token_Rank(settings_.authorization, policy, ep[EP_Security_Policy].s);
            if (rank <= best) continue;
            best = rank;
            endpoint_ = ep;
            tokenPolicy_ = policy;
        }
    }
    if (!modeOffered) {
        fail(T(Txt_Scan_No_Endpoint)
                 .arg(shownUrl_, Security_Type_To_Str(settings_.securityType),
                      settings_.securityType == 0 ? Security_Policy_To_Str(0)
                                                  : Security_Policy_To_Str(settings_.securityPolicy),
                      offers.isEmpty() ? QStringLiteral("-") : offers.join(QStringLiteral(", "))));
        return;
    }
    if (!endpoint_.type) {
        fail(T(Txt_Scan_Unsupported).arg(shownUrl_, Authorization_To_Str(settings_.authorization)));
        return;
    }
    if (settings_.securityType == 0) {
        createSession();
        return;
    }
    // The secured channel needs a connection of its own (the server closes this one with its
    // channel); this one ends before the user is asked to trust the server.
    Value clo = Make(CloseSecureChannelRequest);
    sendSecured("CLO", clo, nullptr);
    socket_.flush();
    state_ = State::Idle; // the end of this connection is no failure
    socket_.abort();
    ++connection_;
    inbuf_.clear();
    assembler_ = TMessage_Assembler(Max_Message, Max_Chunks);
    sequenceCheck_.reset();
    pending_.clear();
    sendChunkSize_ = Min_Chunk_Size;
    sendMaxChunks_ = 0;
    channelId_ = tokenId_ = sequence_ = 0;
    renewAt_ = QDeadlineTimer(QDeadlineTimer::Forever);
    renewing_ = false;
    if (!secureEndpoint()) return;
    secured_ = true;
    state_ = State::Connecting;
    armDeadline();
    socket_.connectToHost(host_, port_);
}

bool UA_Client::secureEndpoint() {
    const std::string& serverCertificate = endpoint_[EP_Certificate].s;
    TServer_Check check;
    check.url = shownUrl_;
    const QString why = Check_Server_Certificate(serverCertificate, host_, endpoint_[EP_Server][APP_Uri].s,
                                                 QDateTime::currentSecsSinceEpoch(), check);
    if (!why.isEmpty()) {
        fail(T(Txt_Scan_Secure_Failed).arg(shownUrl_, why));
        return false;
    }
    if (settings_.pkiFolder.isEmpty()) {
        fail(T(Txt_Scan_Secure_Failed).arg(shownUrl_, QStringLiteral("no folder for certificates")));
        return false;
    }
    const TTrust_Store store(settings_.pkiFolder);
    if (!store.isTrusted(serverCertificate)) {
        check.previousSha1 = store.trustedBefore(check.info);
        const QString sha1 = QString::fromStdString(check.info.sha1);
        Trust_Answer answer = Trust_Answer::Refuse;
        if (settings_.trust) {
            // The question may take the user a while: no deadline runs meanwhile.
            state_ = State::Trusting;
            answer = settings_.trust->decide(check);
            if (state_ != State::Trusting) return false; // ended meanwhile
            state_ = State::Idle;
        }
        if (answer == Trust_Answer::Refuse) {
            QString message = T(Txt_Trust_Unknown).arg(shownUrl_, sha1);
            if (check.changed())
                message = T(Txt_Trust_Changed).arg(shownUrl_, sha1, check.previousSha1) + QLatin1Char(' ') +
                          message;
            fail(message);
            return false;
        }
        QString error;
        if (answer == Trust_Answer::Always && !store.trust(serverCertificate, error)) {
            fail(T(Txt_Scan_Secure_Failed).arg(shownUrl_, error));
            return false;
        }
    }
    QString error;
    if (!Load_Own_Certificate(settings_.pkiFolder, own_, error)) {
        fail(T(Txt_Scan_Secure_Failed).arg(shownUrl_, error));
        return false;
    }
    std::string keyError;
    TRsa_Key serverKey = Public_Key_Of_Certificate(serverCertificate, keyError);
    const TPolicy_Info* info = Policy_By_Uri(endpoint_[EP_Security_Policy].s);
    if (serverKey.isNull() || !info) {
        fail(T(Txt_Scan_Secure_Failed).arg(shownUrl_, QString::fromStdString(keyError)));
        return false;
    }
    auto policy = std::make_unique<TSecure_Policy>(*info, settings_.securityType == 2, own_.der, own_.key,
                                                   serverCertificate, serverKey);
    secure_ = policy.get();
    policy_ = std::move(policy);
    armDeadline();
    return true;
}

void UA_Client::createSession() {
    state_ = State::Session;
    armDeadline();
    Value cs = Make(CreateSessionRequest);
    Value& client = cs[CSQ_Client];
    client[APP_Uri] = Value::Text(Kind::String, Application_Uri);
    client[APP_Product_Uri] = Value::Text(Kind::String, "urn:quillon");
    client[APP_Name].s = "Quillon";
    client[APP_Type].i = 1; // client
    // The endpoint as the user typed it: servers often advertise a host name nobody can reach.
    cs[CSQ_Endpoint_Url] = Value::Text(Kind::String, Utf8(shownUrl_));
    cs[CSQ_Session_Name] = Value::Text(Kind::String, "Quillon scan");
    clientNonce_ = Random_Bytes(32);
    cs[CSQ_Nonce] = Value::Text(Kind::ByteString, clientNonce_);
    if (secure_) cs[CSQ_Certificate] = Value::Text(Kind::ByteString, own_.der);
    cs[CSQ_Timeout].f = Session_Timeout;
    cs[CSQ_Max_Response].u = Max_Message;
    sendSecured("MSG", cs, [this](Value&& r) { onSessionCreated(std::move(r)); });
}

bool UA_Client::identityToken(const Value& session, Value& token, Value& tokenSignature) {
    const std::string& certificate =
        session[CSR_Certificate].s.empty() ? endpoint_[EP_Certificate].s : session[CSR_Certificate].s;
    const std::string& serverNonce = session[CSR_Nonce].s;
    const std::string& policyUri = tokenPolicy_[UTP_Security_Policy].s.empty()
                                       ? endpoint_[EP_Security_Policy].s
                                       : tokenPolicy_[UTP_Security_Policy].s;
    token = Value::Scalar(Kind::ExtensionObject);
    if (settings_.authorization == 1) {
        // On a secured channel a token policy without a policy of its own uses the channel's.
        const TUser_Password secret =
            Prepare_User_Password(policyUri, Utf8(settings_.password), serverNonce, certificate);
        if (!secret.error.empty()) {
            fail(T(Txt_Scan_Login_Refused).arg(shownUrl_, QString::fromStdString(secret.error)));
            return false;
        }
        Value user = Make(UserNameIdentityToken);
        user[USR_Policy_Id] = tokenPolicy_[UTP_Policy_Id];
        user[USR_Name] = Value::Text(Kind::String, Utf8(settings_.userName));
        user[USR_Password] = Value::Text(Kind::ByteString, secret.password);
        if (!secret.algorithm.empty()) user[USR_Algorithm] = Value::Text(Kind::String, secret.algorithm);
        token.type = &UserNameIdentityToken;
        token.items.push_back(std::move(user));
    } else if (settings_.authorization == 2) {
        // The user proves the key of the certificate: it signs server certificate and nonce.
        const TPolicy_Info* p = Policy_By_Uri(policyUri);
        if (!p || p->code == 0) p = Policy_By_Code(3);
        std::string signature;
        std::string error;
        if (!Rsa_Sign(userKey_, p->asymmetricSignature, certificate + serverNonce, signature, error)) {
            fail(T(Txt_Scan_Secure_Failed)
                     .arg(shownUrl_, QStringLiteral("user certificate: ") + QString::fromStdString(error)));
            return false;
        }
        Value x509 = Make(X509IdentityToken);
        x509[X509_Policy_Id] = tokenPolicy_[UTP_Policy_Id];
        x509[X509_Certificate] = Value::Text(Kind::ByteString, userCertificate_);
        token.type = &X509IdentityToken;
        token.items.push_back(std::move(x509));
        tokenSignature[SIG_Algorithm] = Value::Text(Kind::String, p->signatureUri);
        tokenSignature[SIG_Signature] = Value::Text(Kind::ByteString, signature);
    } else {
        Value anonymous = Make(AnonymousIdentityToken);
        anonymous[ANO_Policy_Id] = tokenPolicy_[UTP_Policy_Id];
        token.type = &AnonymousIdentityToken;
        token.items.push_back(std::move(anonymous));
    }
    return true;
}

void UA_Client::onSessionCreated(Value&& response) {
    authToken_ = response[CSR_Authentication_Token].node;
    Value as = Make(ActivateSessionRequest);
    if (secure_) {
        const TPolicy_Info& info = secure_->info();
        const std::string& serverCertificate =
            response[CSR_Certificate].s.empty() ? endpoint_[EP_Certificate].s : response[CSR_Certificate].s;
        // The server proves its key over our certificate and nonce; we prove ours over its.
        TRsa_Key serverKey;
        std::string error;
        serverKey = Public_Key_Of_Certificate(serverCertificate, error);
        const Value& serverSignature = response[CSR_Signature];
        if (serverKey.isNull() || !Rsa_Verify(serverKey, info.asymmetricSignature, own_.der + clientNonce_,
                                              serverSignature[SIG_Signature].s)) {
            fail(T(Txt_Scan_Secure_Failed)
                     .arg(shownUrl_,
                          QStringLiteral("the signature of the server over the session does not verify")));
            return;
        }
        std::string signature;
        if (!Rsa_Sign(own_.key, info.asymmetricSignature, serverCertificate + response[CSR_Nonce].s,
                      signature, error)) {
            fail(T(Txt_Scan_Secure_Failed).arg(shownUrl_, QString::fromStdString(error)));
            return;
        }
        as[ASQ_Signature][SIG_Algorithm] = Value::Text(Kind::String, info.signatureUri);
        as[ASQ_Signature][SIG_Signature] = Value::Text(Kind::ByteString, signature);
    }
    Value token;
    if (!identityToken(response, token, as[ASQ_Token_Signature])) return;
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
