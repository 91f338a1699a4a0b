/*
 * Parses and checks short texts typed into the editors: dotted IPv4 addresses, KNX addresses and
 * decimal numbers written with either separator. It also lists the serial device paths under /dev
 * that open as terminals or that another program holds. The helpers share no state, and the
 * protocol names are passed through to the current variant.
 */
#include "shell/core/Text_Helpers.h"

#include "variants/core/Variant.h"

#include <QDir>
#include <QFile>
#include <QLocale>

#include <algorithm>

#include <cerrno>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace quillon {

namespace {

// A decimal part of an address; a part that is not a number counts as 1000.
int Address_Part(const QString& text) {
    bool ok = false;
    // Spaces around the part are dropped, so " 12 " gives 12, while "" or "1a" give 1000, which
    // any 0..255 check rejects.
    const int v = text.trimmed().toInt(&ok, 10);
    return ok ? v : 1000;
}

} // namespace

bool Split_IP_Address(const QString& text, QString& p1, QString& p2, QString& p3, QString& p4) {
    // Each of the first three dots ends a part, so "10. 0.0.1" gives "10", "0", "0" and "1". A
    // fourth dot stays in p4, which then fails to convert, so "1.2.3.4.5" is refused.
    QString rest = text.trimmed();
    QString* parts[3] = {&p1, &p2, &p3};
    for (QString* p : parts) {
        const qsizetype dot = rest.indexOf(QLatin1Char('.'));
        if (dot < 0) return false;
        *p = rest.left(dot).trimmed();
        rest = rest.mid(dot + 1).trimmed();
    }
    p4 = rest;
    for (const QString* p : {&p1, &p2, &p3, &p4}) {
        const int v = Address_Part(*p);
        // Negative parts such as "-1" convert, and they are caught here together with values above
        // 255.
        if (v < 0 || v > 255) return false;
    }
    return true;
}

QStringList Get_COM_Ports(const QStringList& candidates) {
    QStringList ports;
    for (const QString& path : candidates) {
        const QByteArray native = QFile::encodeName(path);
        // O_NONBLOCK lets open return at once even when the line waits for a carrier, and O_NOCTTY
        // keeps the port from becoming the controlling terminal of this process.
        const int fd = ::open(native.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            // The port exists but someone else has it: still a port of this machine.
            if (errno == EACCES || errno == EBUSY) ports.append(path);
            continue;
        }
        // A device node without hardware behind it does not answer terminal requests.
        termios tio{};
        if (::tcgetattr(fd, &tio) == 0) ports.append(path);
        ::close(fd);
    }
    return ports;
}

QStringList Get_COM_Ports() {
    QStringList candidates;
    const QDir dev(QStringLiteral("/dev"));
    const QStringList patterns{QStringLiteral("ttyS*"), QStringLiteral("ttyUSB*"), QStringLiteral("ttyACM*"),
                               QStringLiteral("ttyAMA*"), QStringLiteral("rfcomm*")};
    // QDir::System is needed because device nodes are not regular files, and QDir::Name sorts the
    // matches of all five patterns into one list.
    for (const QString& name : dev.entryList(patterns, QDir::System | QDir::Files, QDir::Name))
        candidates.append(dev.filePath(name));
    return Get_COM_Ports(candidates);
}

int Get_Protocol_Names(QString& name1, QString& name2) {
    return Current_Variant().Get_Protocol_Names(name1, name2);
}

QChar Get_Decimal_Separator() {
    const QString sep = QLocale::system().decimalPoint();
    // A locale separator other than a dot or a comma falls back to a comma.
    if (sep == QStringLiteral(".") || sep == QStringLiteral(",")) return sep.front();
    return QLatin1Char(',');
}

bool Str_To_Real(const QString& text, QChar separator, double& value) {
    QString t = text;
    // Either separator is accepted on input: when the separator is a comma, "3.5" becomes "3,5"
    // before conversion.
    if (separator == QLatin1Char('.'))
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    else
        t.replace(QLatin1Char('.'), QLatin1Char(','));
    // The C locale reads dots and the Italian locale reads commas, which is why the text is
    // normalised to one separator first.
    const QLocale locale = separator == QLatin1Char('.') ? QLocale::c() : QLocale(QLocale::Italian);
    bool ok = false;
    const double v = locale.toDouble(t.trimmed(), &ok);
    // On failure the value is set to 1.0 and is not left as it was.
    value = ok ? v : 1.0;
    return ok;
}

bool Has_No_Dot(const QString& text) {
    return !text.contains(QLatin1Char('.'));
}

int Check_KNX_Address(const QString& text, bool group, bool threeLevel) {
    const QString t = text.trimmed();
    bool ok = false;
    const int plain = t.toInt(&ok, 10);
    // A plain decimal number counts as a raw 16-bit address, so 4660 is valid while 0 and 70000
    // are not.
    if (ok) return plain >= 1 && plain <= 65535 ? 0 : 1;
    const QChar sep = group ? QLatin1Char('/') : QLatin1Char('.');
    const QStringList parts = t.split(sep);
    QList<int> v;
    for (const QString& p : parts) {
        const int n = p.toInt(&ok, 10);
        // An empty part, as in "1//2", fails to convert and refuses the address.
        if (!ok || n < 0) return 1;
        v.append(n);
    }
    // An individual address takes exactly three dot-separated parts with limits 15, 15 and 255, so
    // "1.1.20" is valid and "16.1.1" is not.
    if (!group) return v.size() == 3 && v[0] <= 15 && v[1] <= 15 && v[2] <= 255 ? 0 : 1;
    bool valid = false;
    Q_UNUSED(threeLevel);
    // A group address takes three parts up to 31/7/255 or two parts up to 31/2047, so "2/1/10" and
    // "2/265" are both valid.
    if (v.size() == 3) valid = v[0] <= 31 && v[1] <= 7 && v[2] <= 255;
    if (v.size() == 2) valid = v[0] <= 31 && v[1] <= 2047;
    // An all-zero group address such as "0/0/0" or "0/0" is refused even though each of its parts
    // is in range.
    if (valid && std::all_of(v.begin(), v.end(), [](int n) { return n == 0; })) valid = false;
    return valid ? 0 : 1;
}

} // namespace quillon
