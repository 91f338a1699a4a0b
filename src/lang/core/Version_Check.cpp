#include "lang/core/Version_Check.h"

#include "shell/core/Program.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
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

QString Version_Service_Url(const QString& base) {
    const QString root = base.isEmpty() ? QStringLiteral("https://") + Maker_Host : base;
    return root + QStringLiteral("/home/download/GetversionSW.asp?nomesw=") + SW_Code;
}

int Conv_Version(const QString& Ver_str) {
    const qsizetype blank = Ver_str.indexOf(QLatin1Char(' '));
    const QString v = (blank >= 0 ? Ver_str.mid(blank + 1) : Ver_str).trimmed();
    if (v.size() < 5) return -1;
    const QString digits = QString(v[0]) + v[2] + v[3] + v[4];
    bool ok = false;
    const int n = digits.toInt(&ok, 10);
    return ok && n >= 0 ? n : -1;
}

QString TNetwork_Http_Get::Get(const QString& url) {
    QNetworkAccessManager manager;
    manager.setCookieJar(nullptr);
    QNetworkRequest request{QUrl(url)};
    request.setRawHeader("Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Quillon/") + SW_Version);
    request.setTransferTimeout(m_timeoutMs);
    QNetworkReply* reply = manager.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(m_timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    QString body;
    if (reply->isFinished() && reply->error() == QNetworkReply::NoError)
        body = QString::fromUtf8(reply->readAll());
    reply->abort();
    reply->deleteLater();
    return body;
}

Version_Answer Ask_Version(IHttp_Get& http, const QString& serviceUrl) {
    const QString R = http.Get(serviceUrl);
    const QString U = R.toUpper().trimmed();
    if (U.isEmpty()) return Version_Answer::Failed;
    if (U == QStringLiteral("VER. 0.000")) return Version_Answer::Not_Newer;
    const int local = Conv_Version(SW_Version);
    const int remote = Conv_Version(R.trimmed());
    if (remote == -1) return Version_Answer::Failed;
    return local != -1 && remote > local ? Version_Answer::Newer : Version_Answer::Not_Newer;
}

bool Check_Version(IHttp_Get& http, const QString& serviceUrl) {
    return Ask_Version(http, serviceUrl) == Version_Answer::Newer;
}

} // namespace quillon
