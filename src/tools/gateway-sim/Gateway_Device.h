#pragma once
// The device side of the update protocol: the boot loader of a gateway as the simulator
// plays it. It keeps every written memory area and answers each request with at most one
// reply; repeated requests get the same answer, so lost replies are harmless.
#include "update/core/Boot_Protocol.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace quillon::boot {

class TGateway_Device {
public:
    quint32 Memory_Size = 0x100000; // 1 MiB of programmable memory
    // A device from the factory has an application; a blank one gets it with the firmware
    // (an area written with the check word). Without one, START_APP answers No_Application.
    bool Application_Present = true;

    // Told about everything the device does.
    std::function<void(const QString&)> log;
    // Keep the memory's areas: `store` keeps an area that is new or changed, `remove` drops one
    // that a later area covered completely. Together they keep a copy equal to Areas() (the
    // simulator writes one file per area to its store folder).
    std::function<bool(quint32 start, const QByteArray& bytes, QString* error)> store;
    std::function<bool(quint32 start, QString* error)> remove;

    // The port a datagram came in on: each takes only its own request types.
    enum class TPort { Any, Command, Data };

    // Handles one datagram; returns the reply, or nothing for a datagram to ignore.
    QByteArray Handle(const QByteArray& datagram, TPort port = TPort::Any);

    const std::map<quint32, QByteArray>& Areas() const { return m_areas; }
    int Application_Starts() const { return m_starts; }

private:
    struct TSession {
        quint32 id = 0;
        TOpen_Request open;
        QByteArray data;
        std::vector<bool> received;
        bool committed = false;
        TStatus commitStatus = TStatus::Ok;
    };

    QByteArray Reply(const THeader& request, TStatus status, const QByteArray& more = {}) const;
    QByteArray On_Open(const THeader& h, const QByteArray& payload);
    QByteArray On_Data(const THeader& h, const QByteArray& payload);
    QByteArray On_Commit(const THeader& h);
    QByteArray On_Read(const THeader& h, const QByteArray& payload);
    QByteArray On_Start_App(const THeader& h);
    TStatus Commit_Area(TSession& s);
    // The memory with `bytes` written at `start`: it replaces every area it overlaps.
    std::map<quint32, QByteArray> With_Area(quint32 start, const QByteArray& bytes) const;
    static QByteArray Memory_Bytes(const std::map<quint32, QByteArray>& areas, quint32 start, int length);
    void Say(const QString& text) const {
        if (log) log(text);
    }

    std::optional<TSession> m_session;
    std::map<quint32, QByteArray> m_areas;
    std::optional<quint32> m_applicationCrc; // check word written with the firmware
    quint32 m_lastStartSession = 0;
    quint32 m_lastStartSequence = 0;
    int m_starts = 0;
};

} // namespace quillon::boot
