#pragma once
// Security of the secure channel and of the user identity token.
//
// A channel's security policy decides what the asymmetric header of OPN chunks carries and
// how every chunk is signed and encrypted. Only the policy None exists so far; a signing or
// encrypting policy implements the same interface and the channel code stays as it is.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace quillon::ua {

inline constexpr const char* Policy_None_Uri = "http://opcfoundation.org/UA/SecurityPolicy#None";

class ISecurity_Policy {
public:
    virtual ~ISecurity_Policy() = default;
    virtual std::string uri() const = 0;
    // Contents of the asymmetric security header of OPN chunks.
    virtual std::string senderCertificate() const = 0;
    virtual std::string receiverThumbprint() const = 0;
    // Bytes of message body a chunk of `chunkSize` bytes can carry after `headerSize` bytes of
    // headers (padding and signature take the rest).
    virtual std::size_t maxBodySize(std::size_t chunkSize, std::size_t headerSize) const = 0;
    // Pads, signs and encrypts a complete chunk whose headers end at `headerSize`; fixes the
    // message size in the chunk header. False on failure.
    virtual bool protect(std::string& chunk, std::size_t headerSize) = 0;
    // Decrypts and verifies a received chunk in place and removes padding and signature, so
    // that the body runs from `headerSize` to the end. False with `error` on failure.
    virtual bool unprotect(std::string& chunk, std::size_t headerSize, std::string& error) = 0;
};

// The policy None: nothing is signed or encrypted.
std::unique_ptr<ISecurity_Policy> Make_Policy_None();

// The password of a user name identity token, prepared as the token policy asks.
struct TUser_Password {
    std::string password;  // what goes into the token's password field
    std::string algorithm; // its encryptionAlgorithm; empty for a plain password
    std::string error;     // why it could not be prepared (unknown policy, bad certificate)
};

// policyUri: the token policy's security policy (the channel's when the token policy names
// none). Policy None sends the password as it is; the RSA policies encrypt length, password
// and server nonce with the public key of the server certificate (DER).
TUser_Password Prepare_User_Password(std::string_view policyUri, std::string_view password,
                                     std::string_view serverNonce, std::string_view serverCertificate);

// Rank of a token policy's security policy for sending a password: 2 encrypted with a policy
// known here, 1 plain (None or no policy), 0 unknown.
int Password_Policy_Rank(std::string_view policyUri);

// Random bytes from the system's generator.
std::string Random_Bytes(std::size_t n);

} // namespace quillon::ua
