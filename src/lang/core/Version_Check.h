#pragma once
// Asking the maker's version service whether a newer program version exists.
#include <QString>

namespace quillon {

// Host of the maker's web site (home page, download page, version service).
inline const QString Maker_Host = QStringLiteral("www.talvora.example");

QString Home_Page_Url();
QString Download_Page_Url();
QString Version_Service_Url(const QString& base = QString());

// The number of a version text ("VER. 1.006" -> 1006, "1.005" -> 1005), or -1.
int Conv_Version(const QString& Ver_str);

// One HTTP GET; returns the body, or an empty text on any failure.
class IHttp_Get {
public:
    virtual ~IHttp_Get() = default;
    virtual QString Get(const QString& url) = 0;
};

// GET over QNetworkAccessManager (HTTP/1.0 style request, no cookies), waiting with an event
// loop so that windows keep painting; gives up after `timeoutMs`.
class TNetwork_Http_Get : public IHttp_Get {
public:
    explicit TNetwork_Http_Get(int timeoutMs = 15000) : m_timeoutMs(timeoutMs) {}
    QString Get(const QString& url) override;

private:
    int m_timeoutMs;
};

// What the version service said: a newer version, none newer ("VER. 0.000" or a version not
// above this program's), or nothing usable (no answer, an error, a text without a version).
enum class Version_Answer { Newer, Not_Newer, Failed };
Version_Answer Ask_Version(IHttp_Get& http, const QString& serviceUrl = Version_Service_Url());

// True when the version service names a version newer than this program's.
bool Check_Version(IHttp_Get& http, const QString& serviceUrl = Version_Service_Url());

// Text of a check that could not get an answer.
inline constexpr int Txt_Version_Check_Failed = 3548;

} // namespace quillon
