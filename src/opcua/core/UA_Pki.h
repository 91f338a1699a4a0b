#pragma once
// The certificates of secured OPC UA connections, kept below the program folder:
//   PKI/own/certs/quillon.der, PKI/own/private/quillon.pem   the application's own certificate
//   PKI/trusted/<SHA-1 thumbprint>.der                        server certificates trusted always
// and the checks of a server certificate before a secured connection uses it.
#include "opcua/core/UA_Crypto.h"
#include "shell/core/Message.h"

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace quillon::ua {

// The application URI of this program: in its certificate and in every session it creates.
inline constexpr const char* Application_Uri = "urn:quillon:configurator";

struct TOwn_Certificate {
    std::string der;
    TRsa_Key key;
};

// The folder PKI below the program folder.
QString Pki_Folder(const QString& programFolder);

// The own certificate of `pkiFolder`, created (RSA 2048, SHA-256, valid 5 years) when there is
// none or it cannot be read; `created` tells which. False with `error` when it can be neither
// read nor written.
bool Load_Own_Certificate(const QString& pkiFolder, TOwn_Certificate& out, QString& error,
                          bool* created = nullptr);
// Replaces the own certificate with a new one.
bool Renew_Own_Certificate(const QString& pkiFolder, TOwn_Certificate& out, QString& error);

// A server certificate as the trust decision sees it.
struct TServer_Check {
    QString url; // the address as typed
    std::string der;
    TCertificate_Info info;
    QList<TMessage> warnings; // what is odd but no reason to refuse (a host name that differs)
    QString previousSha1;     // a trusted certificate of the same application that differs from this one
    bool Changed() const { return !previousSha1.isEmpty(); }
};

enum class TTrust_Answer { Refuse, Once, Always };

// Asked when a server certificate is not trusted yet: the trust dialog, or a fixed answer.
class ITrust_Decision {
public:
    virtual ~ITrust_Decision() = default;
    virtual TTrust_Answer Decide(const TServer_Check& check) = 0;
};

// The same answer every time (the command line's --trust-server, tests).
class TFixed_Trust final : public ITrust_Decision {
public:
    explicit TFixed_Trust(TTrust_Answer answer) : m_answer(answer) {}
    TTrust_Answer Decide(const TServer_Check& check) override {
        last = check;
        ++asked;
        return m_answer;
    }
    TServer_Check last;
    int asked = 0;

private:
    TTrust_Answer m_answer;
};

// A certificate of the trusted folder, as the certificate page lists it.
struct TTrusted_Certificate {
    QString file; // its file in the trusted folder
    TCertificate_Info info;
};

class TTrust_Store {
public:
    explicit TTrust_Store(const QString& pkiFolder) : m_folder(pkiFolder + QStringLiteral("/trusted")) {}
    bool Is_Trusted(const std::string& der) const;
    // SHA-1 thumbprint of a trusted certificate for the same application URI as `info` that is
    // not this certificate; empty when there is none.
    QString Trusted_Before(const TCertificate_Info& info) const;
    bool Trust(const std::string& der, QString& error) const;
    // The trusted certificates that can be read, by subject and then thumbprint.
    std::vector<TTrusted_Certificate> List() const;
    // Ends the trust of the certificate with this SHA-1 thumbprint (40 hexadecimal digits):
    // a secured connection to its server asks again. False with `error` when it cannot.
    bool Remove(const std::string& sha1, QString& error) const;
    QString Folder() const { return m_folder; }

private:
    QString m_folder;
};

// One part of the certificate windows' labels (Certificate_Label of UA_Texts.h).
QString Certificate_Label(int part);
// A thumbprint in pairs of hexadecimal digits ("AB:CD:..."), a time as UTC date and time.
QString Thumbprint_Text(const std::string& hex);
QString Utc_Text(std::int64_t seconds);

// Checks a server certificate for a connection to `host` (as typed) of a server that calls
// itself `applicationUri`: empty when it may be used (perhaps with warnings in `check`), else
// why not. `now` in seconds since 1970.
QString Check_Server_Certificate(const std::string& der, const QString& host,
                                 const std::string& applicationUri, std::int64_t now, TServer_Check& check);

} // namespace quillon::ua
