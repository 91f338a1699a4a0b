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
#include <vector>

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

class TUA_Client : public QObject {
    Q_OBJECT
public:
    explicit TUA_Client(QObject* parent = nullptr);
    ~TUA_Client() override;

    void Open(const TConnect_Settings& settings);
    bool Is_Open() const { return m_state == TState::Open; }

    using Handler = std::function<void(TValue&& response)>;
    // Sends a request (any described request structure; its header is filled here) on the open
    // session. The handler gets the response; faults end the client through failed().
    void Send(TValue request, Handler onResponse);
    std::size_t Pending() const { return m_pending.size(); }
    // The secure channel's current security token; it changes when the token is renewed.
    std::uint32_t Token_Id() const { return m_tokenId; }

    // Closes session and channel politely, then the connection; closed() follows.
    void Close();
    // Drops the connection at once, without another signal.
    void Abort();

signals:
    void Opened();
    void Failed(const QString& message);
    void Closed();

private:
    enum class TState {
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
    struct TPending {
        Handler handler;
        const Type* request;
        QDeadlineTimer deadline;
    };

    void On_Connected();
    void On_Ready_Read();
    void On_Socket_Error();
    void On_Tick();
    void Handle_Chunk(TChunk&& chunk);
    void Handle_Message(std::uint32_t requestId, const std::string& body);
    void Send_Secured(const char* messageType, TValue& request, Handler handler);
    void Fail(const QString& message);
    void Finish_Close();
    void On_Endpoints(TValue&& response);
    void On_Session_Created(TValue&& response);
    void On_Channel_Opened(TValue&& response);
    bool Secure_Endpoint();
    void Create_Session();
    bool Identity_Token(const TValue& session, TValue& token, TValue& tokenSignature);
    void Arm_Deadline();
    void Take_Token(const TValue& response);
    void Renew_Token();

    TConnect_Settings m_settings;
    QString m_shownUrl;
    QString m_host;
    quint16 m_port = 0;
    unsigned m_connection = 0;          // counts the connections of one open()
    bool m_secured = false;             // the connection of the secured channel (after the endpoint query)
    TSecure_Policy* m_secure = nullptr; // policy_ when it is a secured one
    TOwn_Certificate m_own;
    std::string m_userCertificate; // DER, for a certificate login
    TRsa_Key m_userKey;
    std::string m_clientNonce; // of CreateSession
    QTcpSocket m_socket;
    QTimer m_tick;
    QDeadlineTimer m_stateDeadline;
    TState m_state = TState::Idle;
    std::string m_inbuf;
    std::unique_ptr<ISecurity_Policy> m_policy;
    TMessage_Assembler m_assembler;
    TSequence_Check m_sequenceCheck;

    std::uint32_t m_sendChunkSize = Min_Chunk_Size;
    std::uint32_t m_sendMaxChunks = 0;
    std::uint32_t m_channelId = 0;
    std::uint32_t m_tokenId = 0;
    QDeadlineTimer m_renewAt{QDeadlineTimer::Forever}; // when the channel's token is renewed
    bool m_renewing = false;
    std::uint32_t m_sequence = 0;
    std::uint32_t m_nextRequestId = 0;
    TNode_Id m_authToken;
    TValue m_endpoint;                       // the chosen endpoint
    TValue m_tokenPolicy;                    // the chosen user token policy
    std::vector<std::string> m_endpointKeys; // the endpoints as GetEndpoints gave them (Endpoint_Key)
    std::unordered_map<std::uint32_t, TPending> m_pending;
};

} // namespace quillon::ua
