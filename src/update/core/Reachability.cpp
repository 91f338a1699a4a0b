/*
 * Turns the device address text into an IPv4 number and runs the reachability check over an
 * IEcho_Client. Each try sends one echo request carrying the address text, then polls in short
 * slices until a reply arrives, a failure occurs or the per-try timeout passes. Tries repeat
 * within the overall window until enough answered tries are counted. The result of the last try
 * decides the return value.
 */
#include "update/core/Reachability.h"

#include <QStringList>

namespace quillon {

std::optional<quint32> Parse_Device_Address(const QString& text) {
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4) return std::nullopt;
    quint32 address = 0;
    for (const QString& part : parts) {
        if (part.isEmpty() || part.size() > 3) return std::nullopt;
        int value = 0;
        for (const QChar c : part) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
            // Each part has at most three digits, so value stays below 1000 and cannot overflow
            // before the 255 check.
            value = value * 10 + (c.unicode() - '0');
        }
        if (value > 255) return std::nullopt;
        address = (address << 8) | quint32(value);
    }
    return address;
}

bool Send_Ping(IEcho_Client& client, const QString& addressText, int& ping_res,
               const std::function<void()>& idle, QString* problem, const std::function<bool()>& cancelled) {
    ping_res = Ping_None;
    const qint64 start = client.Tick_Ms();
    const auto address = Parse_Device_Address(addressText);
    if (!address) {
        if (problem) *problem = QStringLiteral("not an IPv4 address: \"%1\"").arg(addressText);
        return false;
    }
    const QByteArray data = addressText.toLatin1();
    int replies = 0;
    do {
        const qint64 tryTick = client.Tick_Ms();
        if (!client.Send_Request(*address, data, problem)) return false;
        int result = Ping_None;
        while (result == Ping_None) {
            const qint64 waited = client.Tick_Ms() - tryTick;
            if (waited >= Ping_Timeout_Ms) {
                result = Ping_Not_Answered;
                break;
            }
            const TEcho_Poll poll =
                client.Poll_Reply(int(qMin<qint64>(Ping_Slice_Ms, Ping_Timeout_Ms - waited)));
            if (poll.status == TEcho_Status::Answered) {
                // A reply that carries no echo data counts as a silent try, not as an answer.
                result = poll.bytes > 0 ? Ping_Answered : Ping_Not_Answered;
                break;
            }
            if (poll.status == TEcho_Status::Failed) {
                if (problem) *problem = poll.error;
                return false;
            }
            if (idle) idle();
            if (cancelled && cancelled()) return false;
        }
        ping_res = result;
        // Answered tries need not be consecutive: the sequence answered, silent, answered ends the
        // loop after the third try.
        if (ping_res == Ping_Answered && ++replies >= Ping_Replies_Needed) break;
    } while (client.Tick_Ms() - start <= Ping_Window_Ms);
    return ping_res == Ping_Answered;
}

} // namespace quillon
