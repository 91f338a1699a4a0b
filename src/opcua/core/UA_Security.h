#pragma once
// Security of the secure channel and of the user identity token.
//
// A channel's security policy decides what the asymmetric header of OPN chunks carries and
// how every chunk is signed and encrypted: the policy None, or one of the RSA policies with
// the mode Sign or SignAndEncrypt. OPN chunks are always signed and encrypted with the
// certificates' keys; every other chunk with the keys derived from the nonces of the OPN.
#include "opcua/core/UA_Crypto.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace quillon::ua {

inline constexpr const char* Policy_None_Uri = "http://opcfoundation.org/UA/SecurityPolicy#None";

class ISecurity_Policy {
public:
    virtual ~ISecurity_Policy() = default;
    virtual std::string Uri() const = 0;
    // Contents of the asymmetric security header of OPN chunks.
    virtual std::string Sender_Certificate() const = 0;
    virtual std::string Receiver_Thumbprint() const = 0;
    // Bytes of message body a chunk of `chunkSize` bytes can carry after `headerSize` bytes of
    // headers, sequence header included (padding and signature take the rest); `asymmetric`
    // for OPN chunks.
    virtual std::size_t Max_Body_Size(std::size_t chunkSize, std::size_t headerSize,
                                      bool asymmetric) const = 0;
    // Pads, signs and encrypts a complete chunk whose headers (sequence header included) end at
    // `headerSize`; fixes the message size in the chunk header. False on failure.
    virtual bool Protect(std::string& chunk, std::size_t headerSize) = 0;
    // Decrypts and verifies a received chunk in place and removes padding and signature, so
    // that sequence header and body run from `headerSize` (the end of the security header) to
    // the end. False with `error` on failure.
    virtual bool Unprotect(std::string& chunk, std::size_t headerSize, std::string& error) = 0;
};

// The policy None: nothing is signed or encrypted.
std::unique_ptr<ISecurity_Policy> Make_Policy_None();

// What a security policy uses, one row per policy.
struct TPolicy_Info {
    int code;         // security policy code of the server records (0 None .. 5)
    const char* name; // the policy's short name, "Basic256Sha256"
    const char* uri;
    TRsa_Signature asymmetricSignature;
    const char* signatureUri; // algorithm of the session and user token signatures
    TRsa_Padding asymmetricEncryption;
    TDigest symmetricSignature; // HMAC digest
    TDigest derivation;         // P_SHA1 or P_SHA256
    std::size_t signingKeyLength;
    std::size_t encryptingKeyLength; // AES-128 or AES-256
    std::size_t nonceLength;
    bool deprecated; // kept for old servers only
};
// The policies by URI, by code, or by short name; null when there is none.
const TPolicy_Info* Policy_By_Uri(std::string_view uri);
const TPolicy_Info* Policy_By_Code(int code);
const TPolicy_Info* Policy_By_Name(std::string_view name);
// Short name of a policy URI ("None" for the policy None), or the URI itself when unknown.
std::string Policy_Name(std::string_view uri);

// The keys of one direction of a channel, derived from the two nonces.
struct TChannel_Keys {
    std::string signingKey;
    std::string encryptingKey;
    std::string iv;
};
// Keys derived with secret and seed: the client's own keys take the server nonce as secret
// and its own nonce as seed, the server's keys the other way round.
TChannel_Keys Derive_Keys(const TPolicy_Info& policy, std::string_view secret, std::string_view seed);

// A signing (and, with `encrypt`, encrypting) policy between the application's certificate and
// the server's.
class TSecure_Policy final : public ISecurity_Policy {
public:
    TSecure_Policy(const TPolicy_Info& info, bool encrypt, std::string ownCertificate, TRsa_Key ownKey,
                   std::string serverCertificate, TRsa_Key serverKey);
    const TPolicy_Info& Info() const { return m_info; }
    bool Encrypts() const { return m_encrypt; }
    // A new client nonce for the next OPN request.
    std::string New_Client_Nonce();
    // The server nonce of the OPN response with `tokenId`: derives the keys of that token and
    // sends with them from now on. The keys of the token before stay for chunks on the way.
    bool Take_Server_Nonce(std::uint32_t tokenId, std::string_view serverNonce, std::string& error);

    std::string Uri() const override { return m_info.uri; }
    std::string Sender_Certificate() const override { return m_ownCertificate; }
    std::string Receiver_Thumbprint() const override;
    std::size_t Max_Body_Size(std::size_t chunkSize, std::size_t headerSize, bool asymmetric) const override;
    bool Protect(std::string& chunk, std::size_t headerSize) override;
    bool Unprotect(std::string& chunk, std::size_t headerSize, std::string& error) override;

private:
    struct TToken_Keys {
        TChannel_Keys client;
        TChannel_Keys server;
    };
    bool Protect_Asymmetric(std::string& chunk, std::size_t encryptFrom);
    bool Protect_Symmetric(std::string& chunk, std::size_t encryptFrom);
    bool Unprotect_Asymmetric(std::string& chunk, std::size_t headerSize, std::string& error);
    bool Unprotect_Symmetric(std::string& chunk, std::size_t headerSize, std::string& error);

    const TPolicy_Info& m_info;
    bool m_encrypt;
    std::string m_ownCertificate;
    TRsa_Key m_ownKey;
    std::string m_serverCertificate;
    TRsa_Key m_serverKey;
    std::string m_clientNonce;
    std::map<std::uint32_t, TToken_Keys> m_keys;
    std::uint32_t m_sendToken = 0;
};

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
