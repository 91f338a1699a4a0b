/*
 * Builds the maker's web addresses and asks the version service for the latest version. A GET runs
 * through TNetwork_Http_Get, which reports into a TOperation. Version_Of then reads the finished
 * operation, and Version_From_Answer compares the service's version text with this program's.
 */
#include "lang/core/Version_Check.h"

#include "shell/core/Operation.h"
#include "variants/core/Variant.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <QUrlQuery>

namespace quillon {

QString Home_Page_Url() {
    return QStringLiteral("https://") + Maker_Host + QStringLiteral("/HOME/default.asp?frompg=") + SW_Code;
}

QString Download_Page_Url() {
    return QStringLiteral("https://") + Maker_Host + QStringLiteral("/Home/download/download.asp#HD") +
           Variant_Code;
}

// An empty `base` selects the maker's host over HTTPS; any other base replaces both scheme and
// host.
QString Version_Service_Url(const QString& base) {
    const QString root = base.isEmpty() ? QStringLiteral("https://") + Maker_Host : base;
    return root + QStringLiteral("/home/download/GetversionSW.asp?nomesw=") + SW_Code;
}

// Takes the text after the first blank, then the characters at positions 0, 2, 3 and 4, skipping
// position 1. For example, "2.010" gives "2010" and so 2010. Texts shorter than five characters,
// or with a non-digit at those positions, give -1.
int Conv_Version(const QString& Ver_str) {
    const qsizetype blank = Ver_str.indexOf(QLatin1Char(' '));
    const QString v = (blank >= 0 ? Ver_str.mid(blank + 1) : Ver_str).trimmed();
    if (v.size() < 5) return -1;
    const QString digits = QString(v[0]) + v[2] + v[3] + v[4];
    bool ok = false;
    const int n = digits.toInt(&ok, 10);
    return ok && n >= 0 ? n : -1;
}

TNetwork_Http_Get::TNetwork_Http_Get(int timeoutMs)
    : m_timeoutMs(timeoutMs), m_manager(std::make_unique<QNetworkAccessManager>()) {
    m_manager->setCookieJar(nullptr);
}

TNetwork_Http_Get::~TNetwork_Http_Get() = default;

void TNetwork_Http_Get::Get(const QString& url, TOperation& operation) {
    QNetworkRequest request{QUrl(url)};
    request.setRawHeader("Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
    // HTTP/2 is turned off, and the transfer timeout ends a stalled reply with an error, which
    // reaches `finished` like any other failure.
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Quillon/") + SW_Version);
    request.setTransferTimeout(m_timeoutMs);
    QNetworkReply* reply = m_manager->get(request);
    QObject::connect(&operation, &TOperation::Cancel_Asked, reply, &QNetworkReply::abort);
    // An operation that goes away before the answer takes the request with it.
    QObject::connect(&operation, &QObject::destroyed, reply, [reply] {
        reply->disconnect();
        reply->abort();
        reply->deleteLater();
    });
    QObject::connect(reply, &QNetworkReply::finished, &operation, [reply, &operation] {
        // An aborted request finishes with an error. The Cancel_Requested check also covers a
        // reply that completed after cancellation was asked. In either case the result is empty.
        const bool ok = reply->error() == QNetworkReply::NoError && !operation.Cancel_Requested();
        operation.Finish(ok, ok ? QString::fromUtf8(reply->readAll()) : QString());
        reply->deleteLater();
    });
}

TVersion_Answer Version_From_Answer(const QString& R) {
    const QString U = R.toUpper().trimmed();
    if (U.isEmpty()) return TVersion_Answer::Failed;
    // The service answers "VER. 0.000" to mean nothing newer, which is not a failure. If this
    // program's own version cannot be read, no answer counts as newer. Example: local 1005 and
    // answer "VER. 1.006" give 1006, so the result is Newer.
    if (U == QStringLiteral("VER. 0.000")) return TVersion_Answer::Not_Newer;
    const int local = Conv_Version(SW_Version);
    const int remote = Conv_Version(R.trimmed());
    if (remote == -1) return TVersion_Answer::Failed;
    return local != -1 && remote > local ? TVersion_Answer::Newer : TVersion_Answer::Not_Newer;
}

TVersion_Answer Version_Of(const TOperation& get) {
    return get.Is_Finished() && get.Ok() ? Version_From_Answer(get.Result()) : TVersion_Answer::Failed;
}

} // namespace quillon
