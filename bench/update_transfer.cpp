// Transfer of the three banks of a project to a device on loopback (127.0.0.4): the
// updater's protocol against the simulator's device logic running in a thread.
#include "update/core/Update_Transfer.h"
#include "image/core/Device_Image.h"
#include "tools/gateway-sim/Gateway_Device.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkDatagram>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <benchmark/benchmark.h>

#include <atomic>
#include <future>
#include <poll.h>
#include <thread>

using namespace quillon;

namespace {

// Both the device sockets and the updater's target address use this loopback address.
const QString Device = QStringLiteral("127.0.0.4");

// The device side, answering in its own thread until stopped.
class Device_Thread {
public:
    // The constructor waits on the future until the thread has bound both sockets, so the ports
    // are known before any transfer begins; binding to port 0 lets the system choose free ports.
    Device_Thread() {
        std::promise<std::pair<quint16, quint16>> ports;
        auto ready = ports.get_future();
        m_thread = std::thread([this, p = std::move(ports)]() mutable { Run(p); });
        const auto bound = ready.get();
        port = bound.first;
        dataPort = bound.second;
    }
    // The loop checks m_stop after each poll, which waits at most 20 ms, so the join returns
    // shortly after the flag is set.
    ~Device_Thread() {
        m_stop = true;
        m_thread.join();
    }
    quint16 port = 0;
    quint16 dataPort = 0;

private:
    // The device and both sockets live only in this thread. Each datagram gets an answer from the
    // socket it came in on, sent to its sender; an empty reply sends nothing.
    void Run(std::promise<std::pair<quint16, quint16>>& ports) {
        boot::TGateway_Device device;
        QUdpSocket command;
        QUdpSocket data;
        command.bind(QHostAddress(Device), 0);
        data.bind(QHostAddress(Device), 0);
        ports.set_value({command.localPort(), data.localPort()});
        // Polling the raw descriptors stands in for an event loop, which this thread does not run.
        pollfd fds[2] = {{int(command.socketDescriptor()), POLLIN, 0},
                         {int(data.socketDescriptor()), POLLIN, 0}};
        while (!m_stop) {
            ::poll(fds, 2, 20);
            for (QUdpSocket* s : {&command, &data}) {
                while (s->hasPendingDatagrams()) {
                    const QNetworkDatagram d = s->receiveDatagram();
                    const QByteArray reply = device.Handle(d.data());
                    if (!reply.isEmpty()) s->writeDatagram(reply, d.senderAddress(), d.senderPort());
                }
            }
        }
    }
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
};

// The banks the compiler makes of the test project.
TImage_Banks Project_Banks() {
    // The fixtures are found relative to this source file, so the benchmark runs from any working
    // directory; a compile failure aborts it.
    const QString fixtures =
        QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("../tests/data/update/project"));
    TImage_Banks banks;
    QString error;
    if (!Compile_Device_Image(fixtures, banks, error)) qFatal("%s", qPrintable(error));
    return banks;
}

void Transfer_Banks(benchmark::State& state, bool readBack) {
    QTemporaryDir dir;
    const TImage_Banks banks = Project_Banks();
    const QByteArray* contents[3] = {&banks.bank1, &banks.bank2, &banks.bank3};
    // These are the bank start addresses. Each bank is first written to its own file in the
    // temporary folder, and all three operations target the same two device ports.
    const quint32 addresses[3] = {0x07000, 0xA0000, 0xC0000};
    Device_Thread device;
    TUpdate_Parameters params;
    params.ipAddress = Device;
    qint64 bytes = 0;
    for (int i = 0; i < 3; ++i) {
        TUpdate_Operation op;
        op.fileName = dir.filePath(QStringLiteral("bank%1.bin").arg(i + 1));
        QFile f(op.fileName);
        if (!f.open(QIODevice::WriteOnly) || f.write(*contents[i]) != contents[i]->size())
            qFatal("cannot write");
        op.startAddress = addresses[i];
        op.port = device.port;
        op.portSec = device.dataPort;
        op.bankType = 2;
        op.readBack = readBack;
        // Only the third operation asks the device to go to the application afterwards.
        op.goToAppAfter = i == 2;
        params.operations.append(op);
        bytes += contents[i]->size();
    }
    for (auto _ : state) {
        boot::TUpdate_Transfer transfer;
        QString error;
        // A failed transfer marks the benchmark skipped with the updater's message.
        if (!transfer.Run(params, &error)) state.SkipWithError(qPrintable(error));
    }
    // Each pass counts the three bank sizes once, whether or not they were read back, so the
    // reported throughput covers the written bytes.
    state.SetBytesProcessed(state.iterations() * bytes);
}

void BM_Transfer_Three_Banks_Read_Back(benchmark::State& state) {
    Transfer_Banks(state, true);
}
void BM_Transfer_Three_Banks(benchmark::State& state) {
    Transfer_Banks(state, false);
}

// Each benchmark runs five times, and only the aggregates across the runs are reported.
BENCHMARK(BM_Transfer_Three_Banks_Read_Back)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();
BENCHMARK(BM_Transfer_Three_Banks)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
