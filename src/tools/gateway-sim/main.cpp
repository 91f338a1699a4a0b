// gateway-sim: plays a gateway's boot loader on a loopback address. Each memory area the
// updater writes is kept as STORE/<start address>.bin (for example STORE/0x07000.bin); the
// folder always holds the memory as it is, also when areas overlap.
//   gateway-sim --listen ADDR [--port N] [--data-port M] --store DIR [--loss PERCENT]
//               [--seed N] [--lifetime SECONDS] [--blank 0|1]
#include "shell/core/Atomic_File.h"
#include "tools/gateway-sim/Gateway_Device.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QNetworkDatagram>
#include <QTimer>
#include <QUdpSocket>

#include <cstdio>
#include <random>
#include <tuple>

using namespace quillon;

namespace {

// Every line is flushed at once, so a reader of the pipe sees it immediately.
void Print(const QString& line) {
    std::fputs(("gateway-sim: " + line + QLatin1Char('\n')).toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
}

// Every argument error ends with exit code 2.
int Usage(const QString& why) {
    std::fprintf(stderr,
                 "gateway-sim: %s\nusage: gateway-sim --listen ADDR [--port N] [--data-port M] --store DIR "
                 "[--loss PERCENT] [--seed N] [--lifetime SECONDS] [--blank 0|1]\n",
                 why.toLocal8Bit().constData());
    return 2;
}

struct TOptions {
    QHostAddress listen;
    quint16 port = boot::Port_Command;
    quint16 dataPort = boot::Port_Data;
    QString store;
    // The chance of losing each datagram, from 0 to 1; the option gives it in percent.
    double loss = 0;
    quint32 seed = 1;
    int lifetime = 3600; // seconds; 0 runs until stopped
    bool blank = false;  // no application until the firmware is written
};

// Both bounds are inclusive, and text that is not a number fails.
bool Number(const QString& text, double low, double high, double& out) {
    bool ok = false;
    out = text.toDouble(&ok);
    return ok && out >= low && out <= high;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    TOptions o;
    bool haveListen = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // Every option takes a value, so a last option without one is an error.
        if (i + 1 >= args.size()) return Usage(QStringLiteral("%1 needs a value").arg(a));
        const QString v = args[++i];
        double n = 0;
        if (a == QStringLiteral("--listen")) {
            if (!o.listen.setAddress(v)) return Usage(QStringLiteral("not an address: %1").arg(v));
            haveListen = true;
        } else if (a == QStringLiteral("--port") && Number(v, 1, 65535, n)) {
            o.port = quint16(n);
        } else if (a == QStringLiteral("--data-port") && Number(v, 1, 65535, n)) {
            o.dataPort = quint16(n);
        } else if (a == QStringLiteral("--store")) {
            o.store = v;
        } else if (a == QStringLiteral("--loss") && Number(v, 0, 100, n)) {
            o.loss = n / 100.0;
        } else if (a == QStringLiteral("--seed") && Number(v, 0, 4294967295.0, n)) {
            o.seed = quint32(n);
        } else if (a == QStringLiteral("--lifetime") && Number(v, 0, 1e6, n)) {
            o.lifetime = int(n);
        } else if (a == QStringLiteral("--blank") && Number(v, 0, 1, n) && (n == 0 || n == 1)) {
            o.blank = n == 1;
        } else {
            return Usage(QStringLiteral("unknown option or value: %1 %2").arg(a, v));
        }
    }
    if (!haveListen || o.store.isEmpty()) return Usage(QStringLiteral("--listen and --store are needed"));
    // Only loopback addresses are accepted, so other hosts cannot reach the simulator.
    if (!o.listen.isLoopback()) return Usage(QStringLiteral("answers on loopback addresses only"));
    if (o.port == o.dataPort) return Usage(QStringLiteral("the two ports must differ"));
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(o.store)) return Usage(QStringLiteral("cannot create %1").arg(o.store));

    boot::TGateway_Device device;
    device.log = Print;
    device.Application_Present = !o.blank;
    // Each area maps to one file named after its start address; store and remove use the same
    // name, so rewriting an area replaces its file.
    const auto file = [&](quint32 start) {
        return QDir(o.store).filePath(boot::Address_Text(start) + QStringLiteral(".bin"));
    };
    device.store = [&](quint32 start, const QByteArray& bytes, QString* error) {
        return Write_File_Atomic(file(start), bytes, error);
    };
    // A file that does not exist counts as removed, so removing it twice does not fail.
    device.remove = [&](quint32 start, QString* error) {
        QFile f(file(start));
        if (!f.exists() || f.remove()) return true;
        *error = f.errorString();
        return false;
    };

    // A fixed seed makes the loss pattern repeat for the same order of datagrams.
    std::mt19937 random(o.seed);
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    // With a loss of 0 the generator is never drawn from.
    auto lost = [&] { return o.loss > 0 && chance(random) < o.loss; };
    qint64 dropped = 0;

    QUdpSocket command;
    QUdpSocket data;
    using Port = boot::TGateway_Device::TPort;
    for (const auto& [bound, port, kind] :
         {std::tuple{&command, o.port, Port::Command}, std::tuple{&data, o.dataPort, Port::Data}}) {
        // Plain copies of the bindings, so that the lambda can capture them.
        QUdpSocket* const socket = bound;
        const Port portKind = kind;
        // Never share a port: a second simulator on the same address must fail, not steal datagrams.
        if (!socket->bind(o.listen, port, QAbstractSocket::DontShareAddress)) {
            std::fprintf(stderr, "gateway-sim: cannot listen on %s port %u: %s\n",
                         o.listen.toString().toLocal8Bit().constData(), unsigned(port),
                         socket->errorString().toLocal8Bit().constData());
            return 3;
        }
        // The loop drains every pending datagram in one call of the handler.
        QObject::connect(socket, &QUdpSocket::readyRead, socket, [&, socket, portKind] {
            while (socket->hasPendingDatagrams()) {
                const QNetworkDatagram d = socket->receiveDatagram();
                // Loss is drawn twice: a request can be lost before the device sees it, or a reply
                // after the device has acted, which makes the sender repeat requests the device
                // has already handled.
                if (lost()) {
                    ++dropped;
                    continue;
                }
                const QByteArray reply = device.Handle(d.data(), portKind);
                if (reply.isEmpty()) continue;
                if (lost()) {
                    ++dropped;
                    continue;
                }
                // The reply goes back to the sender from the same socket, and so the same port,
                // that the request came in on.
                socket->writeDatagram(reply, d.senderAddress(), d.senderPort());
            }
        });
    }
    if (o.lifetime > 0)
        QTimer::singleShot(o.lifetime * 1000, &app, [&] {
            Print(QStringLiteral("lifetime over, stopping"));
            app.quit();
        });
    Print(QStringLiteral("listening on %1 port %2 (commands) and port %3 (data), store %4, loss %5%")
              .arg(o.listen.toString())
              .arg(o.port)
              .arg(o.dataPort)
              .arg(QDir::toNativeSeparators(o.store))
              .arg(o.loss * 100));
    const int rc = app.exec();
    // The count includes both lost requests and lost replies.
    Print(QStringLiteral("%1 datagrams dropped").arg(dropped));
    return rc;
}
