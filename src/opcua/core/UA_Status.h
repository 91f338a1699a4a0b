#pragma once
// Names of the status codes a scan can meet, for messages.
#include <cstdint>
#include <string>

namespace quillon::ua {

inline bool Is_Bad(std::uint32_t status) {
    return (status & 0x80000000u) != 0;
}

enum TStatus : std::uint32_t {
    Bad_Timeout = 0x800A0000,
    Bad_User_Access_Denied = 0x801F0000,
    Bad_Identity_Token_Invalid = 0x80200000,
    Bad_Identity_Token_Rejected = 0x80210000,
    Bad_User_Signature_Invalid = 0x80570000,
    Bad_Security_Policy_Rejected = 0x80550000,
};

// "BadUserAccessDenied (0x801F0000)"; codes without a name in the table show the number only.
std::string Status_Text(std::uint32_t status);

// Faults of the user identity: the server refuses the login itself.
bool Is_Login_Refused(std::uint32_t status);

} // namespace quillon::ua
