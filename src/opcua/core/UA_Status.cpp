/*
 * Turns status codes into readable text for messages and tells which ones mean the server refused
 * the user's login. Both functions look only at the high 16 bits of a status, so they give the
 * same name and the same answer whatever flag bits the low half carries.
 */
#include "opcua/core/UA_Status.h"

#include <array>
#include <cstdio>

namespace quillon::ua {

namespace {

// One row of the name table: a status with its low 16 bits zero, and the name shown for it.
struct TStatus_Name {
    std::uint32_t code;
    const char* name;
};

// Only the high 16 bits name a status; the low bits carry flags.
constexpr std::array<TStatus_Name, 38> Status_Names{{
    {0x80010000, "BadUnexpectedError"},
    {0x80020000, "BadInternalError"},
    {0x80030000, "BadOutOfMemory"},
    {0x80050000, "BadCommunicationError"},
    {0x80060000, "BadEncodingError"},
    {0x80070000, "BadDecodingError"},
    {0x800A0000, "BadTimeout"},
    {0x800B0000, "BadServiceUnsupported"},
    {0x800C0000, "BadShutdown"},
    {0x800D0000, "BadServerNotConnected"},
    {0x800E0000, "BadServerHalted"},
    {0x800F0000, "BadNothingToDo"},
    {0x80100000, "BadTooManyOperations"},
    {0x80120000, "BadCertificateInvalid"},
    {0x80130000, "BadSecurityChecksFailed"},
    {0x801F0000, "BadUserAccessDenied"},
    {0x80200000, "BadIdentityTokenInvalid"},
    {0x80210000, "BadIdentityTokenRejected"},
    {0x80220000, "BadSecureChannelIdInvalid"},
    {0x80250000, "BadSessionIdInvalid"},
    {0x80260000, "BadSessionClosed"},
    {0x80270000, "BadSessionNotActivated"},
    {0x80340000, "BadNodeIdUnknown"},
    {0x80350000, "BadAttributeIdInvalid"},
    {0x803D0000, "BadNotSupported"},
    {0x804A0000, "BadContinuationPointInvalid"},
    {0x804B0000, "BadNoContinuationPoints"},
    {0x80550000, "BadSecurityPolicyRejected"},
    {0x80560000, "BadTooManySessions"},
    {0x80570000, "BadUserSignatureInvalid"},
    {0x807D0000, "BadTcpServerTooBusy"},
    {0x807E0000, "BadTcpMessageTypeInvalid"},
    {0x807F0000, "BadTcpSecureChannelUnknown"},
    {0x80800000, "BadTcpMessageTooLarge"},
    {0x80820000, "BadTcpInternalError"},
    {0x80830000, "BadTcpEndpointUrlInvalid"},
    {0x80B80000, "BadRequestTooLarge"},
    {0x80BE0000, "BadProtocolVersionUnsupported"},
}};

} // namespace

// The text keeps the full number, flags included, but the name is looked up with the flags
// cleared: 0x801F0001 matches the row 0x801F0000 and gives "BadUserAccessDenied (0x801F0001)". A
// code with no row, such as 0x00000000, gives "0x00000000" alone. The buffer of 16 holds the ten
// characters "0x%08X" prints and the terminator.
std::string Status_Text(std::uint32_t status) {
    char number[16];
    std::snprintf(number, sizeof number, "0x%08X", status);
    for (const TStatus_Name& s : Status_Names)
        if (s.code == (status & 0xFFFF0000u)) return std::string(s.name) + " (" + number + ")";
    return number;
}

// Only the four user identity statuses count, and the mask means a refusal that carries flag bits
// is still recognised.
bool Is_Login_Refused(std::uint32_t status) {
    switch (status & 0xFFFF0000u) {
    case Bad_User_Access_Denied:
    case Bad_Identity_Token_Invalid:
    case Bad_Identity_Token_Rejected:
    case Bad_User_Signature_Invalid:
        return true;
    default:
        return false;
    }
}

} // namespace quillon::ua
