/*
 * Keeps the application's own key and certificate, and the folder of trusted server certificates,
 * below the PKI folder, and checks a server certificate before it is used. Load_Own_Certificate
 * uses the existing files when they pass its checks and otherwise calls Create_Own, as
 * Renew_Own_Certificate always does. TTrust_Store names each trusted file after the certificate's
 * SHA-1 thumbprint, so Is_Trusted, Trust and Remove reach a file by name alone, while
 * Trusted_Before and List read every .der file. Check_Server_Certificate returns a reason to
 * refuse, or an empty string with any warnings left in the check.
 */
#include "opcua/core/UA_Pki.h"

#include "lang/core/Text_Table.h"
#include "opcua/core/UA_Texts.h"
#include "shell/core/Atomic_File.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QHostInfo>
#include <QRegularExpression>

#include <algorithm>
#include <tuple>

namespace quillon::ua {

namespace {

constexpr qint64 Max_Pki_File = 1 << 20; // a certificate or key is a few kilobytes
constexpr int Own_Days = 5 * 365;

QString Own_Certificate_Path(const QString& pki) {
    return pki + QStringLiteral("/own/certs/quillon.der");
}

QString Own_Key_Path(const QString& pki) {
    return pki + QStringLiteral("/own/private/quillon.pem");
}

// Returns false for anything but a regular file of at most Max_Pki_File bytes (1 MiB) that opens.
// A directory or an oversized file under the expected name is therefore treated as missing.
bool Read_Small(const QString& path, std::string& out) {
    QFile f(path);
    if (!QFileInfo(path).isFile() || f.size() > Max_Pki_File || !f.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = f.readAll();
    out.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return true;
}

QByteArray Bytes(const std::string& s) {
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

QString Date_Text(std::int64_t seconds) {
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).toString(Qt::ISODate);
}

// Makes a new key and certificate for this machine's host name, using localhost when the name is
// empty. Both files are written in one Write_Files_Atomic call.
bool Create_Own(const QString& pki, TOwn_Certificate& out, QString& error) {
    std::string der;
    TRsa_Key key;
    std::string why;
    QString host = QHostInfo::localHostName();
    if (host.isEmpty()) host = QStringLiteral("localhost");
    if (!Create_Application_Certificate("Quillon configurator@" + host.toStdString(), Application_Uri,
                                        host.toStdString(), Own_Days, der, key, why)) {
        error = QString::fromStdString(why);
        return false;
    }
    const std::string pem = Private_Key_To_Pem(key);
    // The trusted folder is made here too, so it exists before the first Trust.
    for (const QString& dir : {pki + QStringLiteral("/own/certs"), pki + QStringLiteral("/own/private"),
                               pki + QStringLiteral("/trusted")}) {
        if (!QDir().mkpath(dir)) {
            error = QStringLiteral("the folder %1 cannot be created").arg(QDir::toNativeSeparators(dir));
            return false;
        }
    }
    QString failed;
    QString reason;
    if (pem.empty() ||
        !Write_Files_Atomic({{Own_Key_Path(pki), Bytes(pem)}, {Own_Certificate_Path(pki), Bytes(der)}},
                            &failed, &reason)) {
        error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(failed), reason);
        return false;
    }
    QFile::setPermissions(Own_Key_Path(pki), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    out.der = std::move(der);
    out.key = std::move(key);
    return true;
}

} // namespace

QString Certificate_Label(int part) {
    const QStringList parts = T(Txt_Trust_Labels).split(QLatin1Char('|'));
    // The labels are one text split at '|'. A part outside the range gives an empty string.
    return part >= 0 && part < parts.size() ? parts[part] : QString();
}

// Puts a colon between pairs of digits, so "AB12CD" becomes "AB:12:CD".
QString Thumbprint_Text(const std::string& hex) {
    QString out;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        if (i) out += QLatin1Char(':');
        out += QString::fromStdString(hex.substr(i, 2));
    }
    return out;
}

QString Utc_Text(std::int64_t seconds) {
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC)
        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss 'UTC'"));
}

QString Pki_Folder(const QString& programFolder) {
    return programFolder + QStringLiteral("/PKI");
}

bool Load_Own_Certificate(const QString& pki, TOwn_Certificate& out, QString& error, bool* created) {
    if (created) *created = false;
    std::string der;
    std::string pem;
    // The existing files are kept only when the key reads, the key belongs to the certificate, the
    // certificate reads and carries this program's URI, and it is valid more than 86400 seconds
    // beyond now. In every other case new files replace them.
    if (Read_Small(Own_Certificate_Path(pki), der) && Read_Small(Own_Key_Path(pki), pem)) {
        std::string why;
        TRsa_Key key = Private_Key_From_Pem(pem, why);
        TCertificate_Info info;
        const std::int64_t now = QDateTime::currentSecsSinceEpoch();
        // A certificate that expires within a day is replaced as if it were missing.
        if (!key.Is_Null() && Key_Matches_Certificate(key, der) && Read_Certificate(der, info, why) &&
            info.applicationUri == Application_Uri && info.notAfter > now + 86400) {
            out.der = std::move(der);
            out.key = std::move(key);
            return true;
        }
    }
    if (!Create_Own(pki, out, error)) return false;
    if (created) *created = true;
    return true;
}

bool Renew_Own_Certificate(const QString& pki, TOwn_Certificate& out, QString& error) {
    // Unlike Load_Own_Certificate, this checks nothing: a new key and certificate always replace
    // the files.
    return Create_Own(pki, out, error);
}

// Looks only for the file named after the certificate's SHA-1 thumbprint. It then reads that file
// and compares thumbprints again, so a file whose content differs from its name does not count.
bool TTrust_Store::Is_Trusted(const std::string& der) const {
    TCertificate_Info info;
    std::string why;
    if (!Read_Certificate(der, info, why)) return false;
    std::string stored;
    if (!Read_Small(m_folder + QLatin1Char('/') + QString::fromStdString(info.sha1) + QStringLiteral(".der"),
                    stored))
        return false;
    TCertificate_Info storedInfo;
    return Read_Certificate(stored, storedInfo, why) && storedInfo.sha1 == info.sha1;
}

QString TTrust_Store::Trusted_Before(const TCertificate_Info& info) const {
    // Without a URI there is nothing to compare. Files are visited in name order, the first one
    // with the same URI but another thumbprint wins, and unreadable files are skipped.
    if (info.applicationUri.empty()) return {};
    const QStringList files = QDir(m_folder).entryList({QStringLiteral("*.der")}, QDir::Files, QDir::Name);
    for (const QString& name : files) {
        std::string der;
        TCertificate_Info other;
        std::string why;
        if (!Read_Small(m_folder + QLatin1Char('/') + name, der) || !Read_Certificate(der, other, why))
            continue;
        if (other.applicationUri == info.applicationUri && other.sha1 != info.sha1)
            return QString::fromStdString(other.sha1);
    }
    return {};
}

bool TTrust_Store::Trust(const std::string& der, QString& error) const {
    TCertificate_Info info;
    std::string why;
    if (!Read_Certificate(der, info, why)) {
        error = QString::fromStdString(why);
        return false;
    }
    if (!QDir().mkpath(m_folder)) {
        error = QStringLiteral("the folder %1 cannot be created").arg(QDir::toNativeSeparators(m_folder));
        return false;
    }
    // The file is named after the thumbprint, which is the name Is_Trusted and Remove look for,
    // and it holds only the first certificate of `der`.
    return Write_File_Atomic(m_folder + QLatin1Char('/') + QString::fromStdString(info.sha1) +
                                 QStringLiteral(".der"),
                             Bytes(First_Certificate(der)), &error);
}

std::vector<TTrusted_Certificate> TTrust_Store::List() const {
    std::vector<TTrusted_Certificate> list;
    const QStringList files = QDir(m_folder).entryList({QStringLiteral("*.der")}, QDir::Files, QDir::Name);
    for (const QString& name : files) {
        std::string der;
        TTrusted_Certificate c;
        std::string why;
        if (!Read_Small(m_folder + QLatin1Char('/') + name, der) || !Read_Certificate(der, c.info, why))
            continue;
        c.file = name;
        list.push_back(std::move(c));
    }
    // Certificates with the same subject are ordered by thumbprint. Unreadable files are left out
    // of the list.
    std::stable_sort(list.begin(), list.end(),
                     [](const TTrusted_Certificate& a, const TTrusted_Certificate& b) {
                         return std::tie(a.info.subject, a.info.sha1) < std::tie(b.info.subject, b.info.sha1);
                     });
    return list;
}

bool TTrust_Store::Remove(const std::string& sha1, QString& error) const {
    // Only a thumbprint names a file here: nothing else of the folder, or outside it, goes.
    static const QRegularExpression thumbprint(QStringLiteral("^[0-9A-F]{40}$"));
    const QString name = QString::fromStdString(sha1);
    if (!thumbprint.match(name).hasMatch()) {
        error = QStringLiteral("\"%1\" is no SHA-1 thumbprint").arg(name);
        return false;
    }
    // The pattern requires upper case, which matches the upper-case thumbprints used as file names
    // by Trust.
    QFile file(m_folder + QLatin1Char('/') + name + QStringLiteral(".der"));
    if (!file.exists()) return true; // not trusted (any more): nothing to do
    if (!file.remove()) {
        error = file.errorString();
        return false;
    }
    return true;
}

QString Check_Server_Certificate(const std::string& der, const QString& host,
                                 const std::string& applicationUri, std::int64_t now, TServer_Check& check) {
    // check.der is set before any test, so the caller has the certificate even when it is refused.
    // check.url and previousSha1 are left to the caller.
    check.der = der;
    std::string why;
    if (der.empty()) return QStringLiteral("the server has no certificate");
    if (!Read_Certificate(der, check.info, why))
        return QStringLiteral("the server certificate cannot be read");
    const TCertificate_Info& info = check.info;
    // Both bounds are inclusive, so a certificate still passes at now == notAfter.
    if (now < info.notBefore || now > info.notAfter)
        return QStringLiteral("the server certificate is valid only from %1 to %2")
            .arg(Date_Text(info.notBefore), Date_Text(info.notAfter));
    // The certificate must be the one of the application the endpoint names: without a name
    // there is nothing to match, and any certificate could pass.
    if (applicationUri.empty())
        return QStringLiteral("the server's endpoint names no application URI, so its certificate cannot be "
                              "matched to the server");
    if (info.applicationUri != applicationUri)
        return QStringLiteral(
                   "the server certificate belongs to the application \"%1\", but the server is \"%2\"")
            .arg(QString::fromStdString(info.applicationUri), QString::fromStdString(applicationUri));
    // The host typed may be another name of the same machine (an address instead of its name):
    // told, not refused.
    const QHostAddress address(host);
    bool hostFound = false;
    QStringList named;
    for (const std::string& ip : info.ipAddresses) {
        named << QString::fromStdString(ip);
        if (!address.isNull() && QHostAddress(QString::fromStdString(ip)).isEqual(address)) hostFound = true;
    }
    for (const std::string& name : info.hostNames) {
        named << QString::fromStdString(name);
        if (address.isNull() && QString::fromStdString(name).compare(host, Qt::CaseInsensitive) == 0)
            hostFound = true;
    }
    // An empty list of names shows as "-". The returned text stays empty, so the certificate may
    // still be used.
    if (!hostFound)
        check.warnings << TMessage(
            Txt_Trust_Host_Differs,
            {host, named.isEmpty() ? QStringLiteral("-") : named.join(QStringLiteral(", "))});
    return {};
}

} // namespace quillon::ua
