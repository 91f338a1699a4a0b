#pragma once
// An OPC UA client session over UA TCP, driven by the socket's signals: it never blocks.
// open() connects to the address as typed, says Hello, opens a secure channel (policy None),
// picks an endpoint and a user token policy with GetEndpoints, creates and activates a
// session; then any number of requests can be in flight at once. For a signed or encrypted
// connection the server certificate of the chosen endpoint is checked and trusted first, and
// a second connection opens the secured channel with the application's own certificate.
// Every failure ends the client with one message from the text table (failed()).
#include "opcua/core/UA_Binary.h"
#include "opcua/core/UA_Framing.h"
#include "opcua/core/UA_Pki.h"
#include "opcua/core/UA_Security.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QString>
#include <QTcpSocket>
#include <QTimer>

#include <functional>
#include <memory>
#include <unordered_map>

namespace quillon::ua {

struct TConnect_Settings {
    QString url;
    int authorization = 0; // authorization code: 0 anonymous, 1 user name and password, 2 certificate
    QString userName;
    QString password;
    QString certificate; // PEM texts of the user certificate and its key, for authorization 2
    QString privateKey;
    int securityType = 0;   // 0 none, 1 sign, 2 sign and encrypt
    int securityPolicy = 0; // security policy code: 0 None .. 5 Aes256_Sha256_RsaPss
    // The PKI folder (own certificate, trusted servers); needed for signed and encrypted
    // connections and certificate logins.
    QString pkiFolder;
    // Asked when the server certificate is not trusted yet; without one it is refused.
    ITrust_Decision* trust = nullptr;
    int timeoutMs = 15000;                       // for the connection and for each answer
    std::uint32_t channelLifetimeMs = 3'600'000; // asked for the channel's security token
};

// host and port of "opc.tcp://host[:port][/path]"; false for anything else.
bool Split_Url(const QString& url, QString& host, quint16& port);

class UA_Client : public QObject {
    Q_OBJECT
public:
    explicit UA_Client(QObject* parent = nullptr);
    ~UA_Client() override;

    void open(const TConnect_Settings& settings);
    bool isOpen() const { return state_ == State::Open; }

    using Handler = std::function<void(Value&& response)>;
    // Sends a request (any described request structure; its header is filled here) on the open
    // session. The handler gets the response; faults end the client through failed().
    void send(Value request, Handler onResponse);
    std::size_t pending() const { return pending_.size(); }
    // The secure channel's current security token; it changes when the token is renewed.
    std::uint32_t tokenId() const { return tokenId_; }

    // Closes session and channel politely, then the connection; closed() follows.
    void close();
    // Drops the connection at once, without another signal.
    void abort();

signals:
    void opened();
    void failed(const QString& message);
    void closed();

private:
    enum class State {
        Idle,
        Connecting,
        Hello,
        Channel,
        Endpoints,
        Trusting,
        Session,
        Activate,
        Open,
        Closing,
        Done
    };
    struct Pending {
        Handler handler;
        const Type* request;
        QDeadlineTimer deadline;
    };

    void onConnected();
    void onReadyRead();
    void onSocketError();
    void onTick();
    void handleChunk(TChunk&& chunk);
    void handleMessage(std::uint32_t requestId, const std::string& body);
    void sendSecured(const char* messageType, Value& request, Handler handler);
    void fail(const QString& message);
    void finishClose();
    void onEndpoints(Value&& response);
    void onSessionCreated(Value&& response);
    void onChannelOpened(Value&& response);
    bool secureEndpoint();
    void createSession();
    bool identityToken(const Value& session, Value& token, Value& tokenSignature);
    void armDeadline();
    void takeToken(const Value& response);
    void renewToken();

    TConnect_Settings settings_;
    QString shownUrl_;
    QString host_;
    quint16 port_ = 0;
    unsigned connection_ = 0;          // counts the connections of one open()
    bool secured_ = false;             // the connection of the secured channel (after the endpoint query)
    TSecure_Policy* secure_ = nullptr; // policy_ when it is a secured one
    TOwn_Certificate own_;
    std::string userCertificate_; // DER, for a certificate login
    TRsa_Key userKey_;
    std::string clientNonce_; // of CreateSession
    QTcpSocket socket_;
    QTimer tick_;
    QDeadlineTimer stateDeadline_;
    State state_ = State::Idle;
    std::string inbuf_;
    std::unique_ptr<ISecurity_Policy> policy_;
    TMessage_Assembler assembler_;
    TSequence_Check sequenceCheck_;

    std::uint32_t sendChunkSize_ = Min_Chunk_Size;
    std::uint32_t sendMaxChunks_ = 0;
    std::uint32_t channelId_ = 0;
    std::uint32_t tokenId_ = 0;
    QDeadlineTimer renewAt_{QDeadlineTimer::Forever}; // when the channel's token is renewed
    bool renewing_ = false;
    std::uint32_t sequence_ = 0;
    std::uint32_t nextRequestId_ = 0;
    NodeId authToken_;
    Value endpoint_;    // the chosen endpoint
    Value tokenPolicy_; // the chosen user token policy
    std::unordered_map<std::uint32_t, Pending> pending_;
};

} // namespace quillon::ua
