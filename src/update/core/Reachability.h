#pragma once
// The reachability check of the update dialog: ICMP echo requests to the device, about 5 s
// at most, success after the second answered request.
#include "update/core/Echo_Client.h"

#include <QString>
#include <functional>
#include <optional>

namespace quillon {

inline constexpr int Ping_Timeout_Ms = 400; // wait for each reply
inline constexpr int Ping_Window_Ms = 5000; // tries go on while no more than this has passed
inline constexpr int Ping_Replies_Needed = 2;
inline constexpr int Ping_Slice_Ms = 10; // window messages are processed this often

// Results of the last echo request, as kept in `ping_res`.
enum : int { Ping_None = 0, Ping_Answered = 1, Ping_Not_Answered = 2 };

// Text indexes of the two failures.
enum : int { Txt_Device_Not_Found = 1036, Txt_Check_Ip_Address = 1037 };

// The device address as four decimal numbers 0..255 joined by "." (no blanks, no other form,
// never a name to resolve); the address in host byte order.
std::optional<quint32> Parse_Device_Address(const QString& text);

// Sends echo requests to `addressText` with the text itself as echo data. `ping_res` is set
// to 0 first and then to the result of each request; it is not reset between tries. True
// when the last request was answered. An unusable address or client returns false with
// `ping_res` as it was. `idle` runs between the waits of each try; when
// `cancelled` says so afterwards, the check stops at once and returns false.
bool Send_Ping(IEcho_Client& client, const QString& addressText, int& ping_res,
               const std::function<void()>& idle = {}, QString* problem = nullptr,
               const std::function<bool()>& cancelled = {});

// The text index to show after a failed check (1036 when the device stayed silent,
// 1037 when the address or the client could not be used).
inline int Ping_Failure_Text(int ping_res) {
    return ping_res == Ping_Not_Answered ? Txt_Device_Not_Found : Txt_Check_Ip_Address;
}

} // namespace quillon
