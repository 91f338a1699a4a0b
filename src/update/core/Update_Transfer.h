#pragma once
// The updater's side of the protocol: performs the operations of Ethernet_Update.xml in
// order against the device, with retransmission of lost datagrams.
#include "update/core/Boot_Protocol.h"
#include "update/core/Update_Params.h"

#include <QString>
#include <functional>

namespace quillon::boot {

struct TTransfer_Settings {
    int retryMs = 60;  // a request without answer after this long is sent again
    int maxTries = 50; // per request or block before the device counts as gone
    int window = 16;   // DATA blocks in flight
};

class TUpdate_Transfer {
public:
    std::function<void(const QString&)> log;
    // Bytes done and bytes to do over all operations (transfer and read-back).
    std::function<void(qint64 done, qint64 total)> progress;
    // Called while waiting for the device, for a window to stay responsive.
    std::function<void()> idle;
    // Asked before each operation: true ends the update there, between two whole operations.
    std::function<bool()> stop;
    TTransfer_Settings settings;

    // Runs every operation in order; stops at the first failure with its reason.
    bool Run(const TUpdate_Parameters& params, QString* error);
    // After Run returned false: it stopped because `stop` asked, and `error` says what the
    // device holds now.
    bool Stopped() const { return m_stopped; }

private:
    bool Run_Operation(const TUpdate_Parameters& params, const TUpdate_Operation& op, int index, int count,
                       const QByteArray& bytes, QString* error);
    void Say(const QString& text) const {
        if (log) log(text);
    }
    void Advance(qint64 bytes);

    bool m_stopped = false;
    qint64 m_done = 0;
    qint64 m_total = 0;
};

} // namespace quillon::boot
