#pragma once
// Asking the maker's version service whether a newer program version exists.
#include <QString>

#include <memory>

class QNetworkAccessManager;

namespace quillon {

// Host of the maker's web site (home page, download page, version service).
inline const QString Maker_Host = QStringLiteral("www.talvora.example");

QString Home_Page_Url();
QString Download_Page_Url();
QString Version_Service_Url(const QString& base = QString());

// The number of a version text ("VER. 1.006" -> 1006, "1.005" -> 1005), or -1.
int Conv_Version(const QString& Ver_str);

class TOperation;

// One HTTP GET as an operation: it finishes well with the body as its result, or not well
// (result empty) on any failure, after its time limit, or when cancelled. It may finish
// before Get returns. Nothing waits: the reply's signals drive it.
class IHttp_Get {
public:
    virtual ~IHttp_Get() = default;
    virtual void Get(const QString& url, TOperation& operation) = 0;
};

// GET over QNetworkAccessManager (HTTP/1.0 style request, no cookies); gives up after
// `timeoutMs`.
class TNetwork_Http_Get : public IHttp_Get {
public:
    explicit TNetwork_Http_Get(int timeoutMs = 15000);
    ~TNetwork_Http_Get() override;
    void Get(const QString& url, TOperation& operation) override;

private:
    int m_timeoutMs;
    std::unique_ptr<QNetworkAccessManager> m_manager;
};

// What the version service said: a newer version, none newer ("VER. 0.000" or a version not
// above this program's), or nothing usable (no answer, an error, a text without a version).
enum class TVersion_Answer { Newer, Not_Newer, Failed };
TVersion_Answer Version_From_Answer(const QString& answer);
// The answer of a finished GET of the version service.
TVersion_Answer Version_Of(const TOperation& get);

// Text of a check that could not get an answer.
inline constexpr int Txt_Version_Check_Failed = 3548;

} // namespace quillon
