/*
 * Implements the protection of OPC UA secure channel chunks and the encryption of user passwords,
 * driven by a fixed table of six security policies that the lookup functions search. A
 * TSecure_Policy is used in order: New_Client_Nonce keeps the client nonce, then Take_Server_Nonce
 * derives per-token key sets from both nonces. Protect and Unprotect then route chunks starting
 * with "OPN" to RSA signing and encryption with the two certificate keys, and all other chunks to
 * HMAC plus AES-CBC with the keys of a token. Max_Body_Size tells the sender how much body fits
 * into a chunk under the same layout, and TPolicy_None leaves chunks untouched.
 */
#include "opcua/core/UA_Security.h"

#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <cstdint>

namespace quillon::ua {

namespace {

// Policy without security: no certificate, no thumbprint, and chunks pass through Protect and
// Unprotect unchanged, so only the header limits the body.
class TPolicy_None final : public ISecurity_Policy {
public:
    std::string Uri() const override { return Policy_None_Uri; }
    std::string Sender_Certificate() const override { return {}; }
    std::string Receiver_Thumbprint() const override { return {}; }
    // Example: a chunk of 8192 bytes with a header of 24 leaves 8168 bytes of body; a header that
    // fills the chunk leaves 0 rather than wrapping around.
    std::size_t Max_Body_Size(std::size_t chunkSize, std::size_t headerSize, bool) const override {
        return chunkSize > headerSize ? chunkSize - headerSize : 0;
    }
    bool Protect(std::string&, std::size_t) override { return true; }
    bool Unprotect(std::string&, std::size_t, std::string&) override { return true; }
};

// Algorithm URIs reported by Encryption_Uri for an encrypted password, one per RSA padding.
constexpr const char* Rsa15_Uri = "http://www.w3.org/2001/04/xmlenc#rsa-1_5";
constexpr const char* Oaep_Uri = "http://www.w3.org/2001/04/xmlenc#rsa-oaep";
constexpr const char* Oaep256_Uri = "http://opcfoundation.org/UA/security/rsa-oaep-sha2-256";
constexpr const char* Rsa_Sha1_Uri = "http://www.w3.org/2000/09/xmldsig#rsa-sha1";
constexpr const char* Rsa_Sha256_Uri = "http://www.w3.org/2001/04/xmldsig-more#rsa-sha256";
constexpr const char* Pss_Sha256_Uri = "http://opcfoundation.org/UA/security/rsa-pss-sha2-256";

using S = TRsa_Signature;
using P = TRsa_Padding;
using D = TDigest;
// Policy_By_Uri, Policy_By_Code and Policy_By_Name search this table linearly and hand out
// pointers into it, which stay valid for the whole run; no lookup depends on a row's code matching
// its index.
constexpr std::array<TPolicy_Info, 6> Policies{{
    {0, "None", Policy_None_Uri, S::Pkcs1_Sha256, "", P::Oaep_Sha1, D::Sha256, D::Sha256, 0, 0, 0, false},
    {1, "Basic128Rsa15", "http://opcfoundation.org/UA/SecurityPolicy#Basic128Rsa15", S::Pkcs1_Sha1,
     Rsa_Sha1_Uri, P::Pkcs1, D::Sha1, D::Sha1, 16, 16, 16, true},
    {2, "Basic256", "http://opcfoundation.org/UA/SecurityPolicy#Basic256", S::Pkcs1_Sha1, Rsa_Sha1_Uri,
     P::Oaep_Sha1, D::Sha1, D::Sha1, 24, 32, 32, true},
    {3, "Basic256Sha256", "http://opcfoundation.org/UA/SecurityPolicy#Basic256Sha256", S::Pkcs1_Sha256,
     Rsa_Sha256_Uri, P::Oaep_Sha1, D::Sha256, D::Sha256, 32, 32, 32, false},
    {4, "Aes128_Sha256_RsaOaep", "http://opcfoundation.org/UA/SecurityPolicy#Aes128_Sha256_RsaOaep",
     S::Pkcs1_Sha256, Rsa_Sha256_Uri, P::Oaep_Sha1, D::Sha256, D::Sha256, 32, 16, 32, false},
    {5, "Aes256_Sha256_RsaPss", "http://opcfoundation.org/UA/SecurityPolicy#Aes256_Sha256_RsaPss",
     S::Pss_Sha256, Pss_Sha256_Uri, P::Oaep_Sha256, D::Sha256, D::Sha256, 32, 32, 32, false},
}};

// Maps the RSA padding of a policy to the algorithm URI sent with an encrypted password; a value
// outside the three enumerators falls back to the OAEP URI.
const char* Encryption_Uri(TRsa_Padding padding) {
    switch (padding) {
    case P::Pkcs1:
        return Rsa15_Uri;
    case P::Oaep_Sha1:
        return Oaep_Uri;
    case P::Oaep_Sha256:
        return Oaep256_Uri;
    }
    return Oaep_Uri;
}

// Writes the message size little-endian into bytes 4 to 7 of the chunk header, so the chunk must
// already hold at least 8 bytes; bits above 32 are dropped.
void Put_Size(std::string& chunk, std::size_t size) {
    for (int i = 0; i < 4; ++i) chunk[4 + static_cast<std::size_t>(i)] = static_cast<char>(size >> (8 * i));
}

// Reads four bytes little-endian starting at `at`, walking from the highest byte down; example:
// bytes 01 00 00 00 give 1. The caller ensures that four bytes are there.
std::uint32_t Get_U32(std::string_view bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return v;
}

// Appends padding so that `plainSize` (the bytes to encrypt before the padding) plus padding
// plus `trailer` (signature) fill whole blocks of `block` bytes. With `extra` the padding size
// takes two bytes (keys longer than 2048 bits).
void Pad(std::string& chunk, std::size_t plainSize, std::size_t trailer, std::size_t block, bool extra) {
    // `fixed` counts everything except the padding bytes: the plain bytes, the padding-size byte,
    // the optional high size byte and the trailer. Example: plainSize 100, trailer 32, block 16
    // and no extra give fixed 133, 133 % 16 = 5, so padding 11.
    const std::size_t fixed = plainSize + 1 + (extra ? 1 : 0) + trailer;
    const std::size_t padding = (block - fixed % block) % block;
    // The padding bytes and the size byte all carry the low byte of the padding size; in the
    // example above, 12 bytes of value 11 are appended, making 100 + 12 + 32 = 144, nine whole
    // blocks.
    chunk.append(padding + 1, static_cast<char>(padding & 0xFF));
    // The high byte comes last, which is why Unpad reads the final byte as high and the one before
    // it as low.
    if (extra) chunk.push_back(static_cast<char>((padding >> 8) & 0xFF));
}

// Removes the padding that ends at `end`; false when it is not well formed.
bool Unpad(std::string& plain, std::size_t start, bool extra) {
    // `start` is the first byte the padding may not reach into, the end of the headers; there must
    // be room at least for the size byte or bytes.
    if (plain.size() < start + 1 + (extra ? 1 : 0)) return false;
    std::size_t padding = static_cast<unsigned char>(plain.back());
    std::size_t low = padding;
    std::size_t end = plain.size() - 1;
    // With two size bytes, the last byte is the high part and the byte before it the low part,
    // mirroring Pad.
    if (extra) {
        low = static_cast<unsigned char>(plain[end - 1]);
        padding = (padding << 8) | low;
        end -= 1;
    }
    // `end` is the position of the padding size byte (its low byte).
    if (end < start + padding) return false;
    // Every padding byte must equal the low size byte; the resize then drops the padding together
    // with its size byte or bytes. Example: 12 trailing bytes of 11 leave the chunk 12 bytes
    // shorter.
    for (std::size_t i = end - padding; i < end; ++i)
        if (static_cast<unsigned char>(plain[i]) != (low & 0xFF)) return false;
    plain.resize(end - padding);
    return true;
}

} // namespace

const TPolicy_Info* Policy_By_Uri(std::string_view uri) {
    for (const TPolicy_Info& p : Policies)
        if (uri == p.uri) return &p;
    return nullptr;
}

const TPolicy_Info* Policy_By_Code(int code) {
    for (const TPolicy_Info& p : Policies)
        if (p.code == code) return &p;
    return nullptr;
}

const TPolicy_Info* Policy_By_Name(std::string_view name) {
    for (const TPolicy_Info& p : Policies)
        if (name == p.name) return &p;
    return nullptr;
}

// An empty URI counts as None; an unknown URI is returned unchanged in place of a name.
std::string Policy_Name(std::string_view uri) {
    if (uri.empty()) return "None";
    const TPolicy_Info* p = Policy_By_Uri(uri);
    return p ? p->name : std::string(uri);
}

// One P_Hash output is split in order into signing key, encrypting key and a 16-byte IV; key
// lengths of 32 and 32 ask for 80 bytes. A short output yields empty keys, which Take_Server_Nonce
// detects through the empty IV.
TChannel_Keys Derive_Keys(const TPolicy_Info& policy, std::string_view secret, std::string_view seed) {
    constexpr std::size_t Block = 16;
    const std::size_t total = policy.signingKeyLength + policy.encryptingKeyLength + Block;
    const std::string bytes = P_Hash(policy.derivation, secret, seed, total);
    TChannel_Keys k;
    if (bytes.size() != total) return k;
    k.signingKey = bytes.substr(0, policy.signingKeyLength);
    k.encryptingKey = bytes.substr(policy.signingKeyLength, policy.encryptingKeyLength);
    k.iv = bytes.substr(policy.signingKeyLength + policy.encryptingKeyLength, Block);
    return k;
}

TSecure_Policy::TSecure_Policy(const TPolicy_Info& info, bool encrypt, std::string ownCertificate,
                               TRsa_Key ownKey, std::string serverCertificate, TRsa_Key serverKey)
    : m_info(info), m_encrypt(encrypt), m_ownCertificate(std::move(ownCertificate)),
      m_ownKey(std::move(ownKey)), m_serverCertificate(std::move(serverCertificate)),
      m_serverKey(std::move(serverKey)) {}

std::string TSecure_Policy::Receiver_Thumbprint() const {
    // Of the server's own certificate, without the chain that may follow it.
    return Hash(TDigest::Sha1, First_Certificate(m_serverCertificate));
}

// The nonce is kept for Take_Server_Nonce, so this must be called first; a second call replaces
// the earlier nonce.
std::string TSecure_Policy::New_Client_Nonce() {
    m_clientNonce = Random_Bytes(m_info.nonceLength);
    return m_clientNonce;
}

bool TSecure_Policy::Take_Server_Nonce(std::uint32_t tokenId, std::string_view serverNonce,
                                       std::string& error) {
    // Key derivation needs exactly the policy's nonce length from the server.
    if (serverNonce.size() != m_info.nonceLength) {
        error = "the server nonce has " + std::to_string(serverNonce.size()) + " bytes instead of " +
                std::to_string(m_info.nonceLength);
        return false;
    }
    TToken_Keys k;
    // Client keys use the server nonce as secret and the client nonce as seed, server keys the
    // reverse; Protect_Symmetric signs and encrypts with the client keys, Unprotect_Symmetric
    // checks with the server keys.
    k.client = Derive_Keys(m_info, serverNonce, m_clientNonce);
    k.server = Derive_Keys(m_info, m_clientNonce, serverNonce);
    if (k.client.iv.empty() || k.server.iv.empty()) {
        error = "the channel keys cannot be derived";
        return false;
    }
    // Only the token before stays: the server uses no older one.
    for (auto it = m_keys.begin(); it != m_keys.end();)
        it = it->first != m_sendToken ? m_keys.erase(it) : std::next(it);
    m_keys[tokenId] = std::move(k);
    m_sendToken = tokenId;
    return true;
}

// `headerSize` includes the 8-byte sequence header, which is encrypted, so it is taken out of the
// header and counted as overhead instead. Example, symmetric and encrypted with a 32-byte
// signature: (8192 - 16) / 16 = 511 blocks, 8176 plain bytes, minus 8 + 32 + 1 gives 8135.
std::size_t TSecure_Policy::Max_Body_Size(std::size_t chunkSize, std::size_t headerSize,
                                          bool asymmetric) const {
    constexpr std::size_t Sequence = 8;
    if (chunkSize <= headerSize) return 0;
    std::size_t plainBlock = 16;
    std::size_t cipherBlock = 16;
    std::size_t signature = Digest_Size(m_info.symmetricSignature);
    std::size_t extra = 0;
    bool encrypted = m_encrypt;
    if (asymmetric) {
        cipherBlock = m_serverKey.Bytes();
        plainBlock = Rsa_Plain_Block(cipherBlock, m_info.asymmetricEncryption);
        signature = m_ownKey.Bytes();
        extra = cipherBlock > 256 ? 1 : 0;
        encrypted = true;
    }
    // Signed but unencrypted chunks lose only the signature; no block rounding applies.
    if (!encrypted) return chunkSize - headerSize > signature ? chunkSize - headerSize - signature : 0;
    if (plainBlock == 0 || cipherBlock == 0) return 0;
    const std::size_t blocks = (chunkSize - (headerSize - Sequence)) / cipherBlock;
    const std::size_t plain = blocks * plainBlock;
    const std::size_t overhead = Sequence + signature + 1 + extra;
    return plain > overhead ? plain - overhead : 0;
}

// `headerSize` here includes the 8-byte sequence header; encryption starts at that header, 8 bytes
// before the body.
bool TSecure_Policy::Protect(std::string& chunk, std::size_t headerSize) {
    constexpr std::size_t Sequence = 8;
    if (headerSize < Sequence || chunk.size() < headerSize) return false;
    if (chunk.compare(0, 3, "OPN") == 0) return Protect_Asymmetric(chunk, headerSize - Sequence);
    return Protect_Symmetric(chunk, headerSize - Sequence);
}

// Order matters: pad to whole plain blocks, write the final encrypted size into the header, sign
// the whole chunk including that header, append the signature, then RSA-encrypt everything from
// the sequence header on. Writing the size after signing would break the signature.
bool TSecure_Policy::Protect_Asymmetric(std::string& chunk, std::size_t encryptFrom) {
    const std::size_t cipherBlock = m_serverKey.Bytes();
    const std::size_t plainBlock = Rsa_Plain_Block(cipherBlock, m_info.asymmetricEncryption);
    const std::size_t signatureSize = m_ownKey.Bytes();
    if (plainBlock == 0 || signatureSize == 0) return false;
    // A second padding-size byte is used when the server key is longer than 256 bytes (2048 bits).
    Pad(chunk, chunk.size() - encryptFrom, signatureSize, plainBlock, cipherBlock > 256);
    const std::size_t blocks = (chunk.size() - encryptFrom + signatureSize) / plainBlock;
    // The size written is the one after encryption: header bytes plus one cipher block for each
    // plain block.
    Put_Size(chunk, encryptFrom + blocks * cipherBlock);
    std::string signature;
    std::string error;
    if (!Rsa_Sign(m_ownKey, m_info.asymmetricSignature, chunk, signature, error) ||
        signature.size() != signatureSize)
        return false;
    chunk += signature;
    std::string cipher;
    if (!Rsa_Encrypt(m_serverKey, m_info.asymmetricEncryption, std::string_view(chunk).substr(encryptFrom),
                     cipher, error))
        return false;
    chunk.resize(encryptFrom);
    chunk += cipher;
    return true;
}

// Padding to 16-byte AES blocks only happens when encrypting; the size written already counts the
// HMAC, since the HMAC covers the header too. The AES-CBC pass then covers the sequence header,
// body, padding and signature.
bool TSecure_Policy::Protect_Symmetric(std::string& chunk, std::size_t encryptFrom) {
    auto it = m_keys.find(m_sendToken);
    if (it == m_keys.end()) return false;
    const TChannel_Keys& k = it->second.client;
    const std::size_t signatureSize = Digest_Size(m_info.symmetricSignature);
    if (m_encrypt) Pad(chunk, chunk.size() - encryptFrom, signatureSize, 16, false);
    Put_Size(chunk, chunk.size() + signatureSize);
    const std::string signature = Hmac(m_info.symmetricSignature, k.signingKey, chunk);
    if (signature.size() != signatureSize) return false;
    chunk += signature;
    if (!m_encrypt) return true;
    std::string tail = chunk.substr(encryptFrom);
    if (!Aes_Cbc(true, k.encryptingKey, k.iv, tail)) return false;
    chunk.replace(encryptFrom, std::string::npos, tail);
    return true;
}

// Unlike Protect, `headerSize` here stops before the sequence header; the callers add the 8 bytes
// themselves.
bool TSecure_Policy::Unprotect(std::string& chunk, std::size_t headerSize, std::string& error) {
    if (chunk.size() < headerSize) {
        error = "the message ends early";
        return false;
    }
    if (chunk.compare(0, 3, "OPN") == 0) return Unprotect_Asymmetric(chunk, headerSize, error);
    return Unprotect_Symmetric(chunk, headerSize, error);
}

// The chunk is decrypted with the own key, the trailing signature of the server key's size is
// split off, and the signature is checked over the header plus the rest. Unpad then works with the
// size byte count of the own key, which fixed the block size the server padded for.
bool TSecure_Policy::Unprotect_Asymmetric(std::string& chunk, std::size_t headerSize, std::string& error) {
    std::string plain;
    if (!Rsa_Decrypt(m_ownKey, m_info.asymmetricEncryption, std::string_view(chunk).substr(headerSize), plain,
                     error))
        return false;
    const std::size_t signatureSize = m_serverKey.Bytes();
    // At least the signature, the 8-byte sequence header and one padding-size byte must remain.
    if (plain.size() < signatureSize + 8 + 1) {
        error = "the secured message is too short";
        return false;
    }
    chunk.resize(headerSize);
    chunk.append(plain, 0, plain.size() - signatureSize);
    if (!Rsa_Verify(m_serverKey, m_info.asymmetricSignature, chunk,
                    std::string_view(plain).substr(plain.size() - signatureSize))) {
        error = "the signature of the server does not verify";
        return false;
    }
    if (!Unpad(chunk, headerSize + 8, m_ownKey.Bytes() > 256)) {
        error = "the padding of the secured message is not valid";
        return false;
    }
    return true;
}

bool TSecure_Policy::Unprotect_Symmetric(std::string& chunk, std::size_t headerSize, std::string& error) {
    constexpr std::size_t Token_At = 12;
    if (chunk.size() < Token_At + 4) {
        error = "the message ends early";
        return false;
    }
    // The token id read at offset 12 selects which server keys apply, so messages still sent under
    // the previous token keep verifying.
    auto it = m_keys.find(Get_U32(chunk, Token_At));
    if (it == m_keys.end()) {
        error = "the message names a security token that is not known";
        return false;
    }
    const TChannel_Keys& k = it->second.server;
    // The chunk is decrypted first, then the HMAC is checked over the decrypted chunk, and only
    // then is the padding removed, matching the order used by Protect_Symmetric.
    if (m_encrypt) {
        std::string tail = chunk.substr(headerSize);
        if (!Aes_Cbc(false, k.encryptingKey, k.iv, tail)) {
            error = "the encrypted part is no whole number of blocks";
            return false;
        }
        chunk.replace(headerSize, std::string::npos, tail);
    }
    const std::size_t signatureSize = Digest_Size(m_info.symmetricSignature);
    if (chunk.size() < headerSize + 8 + signatureSize) {
        error = "the secured message is too short";
        return false;
    }
    const std::size_t signed_ = chunk.size() - signatureSize;
    const std::string expected =
        Hmac(m_info.symmetricSignature, k.signingKey, std::string_view(chunk).substr(0, signed_));
    if (!Same_Bytes(expected, std::string_view(chunk).substr(signed_))) {
        error = "the signature of the message does not verify";
        return false;
    }
    chunk.resize(signed_);
    if (m_encrypt && !Unpad(chunk, headerSize + 8, false)) {
        error = "the padding of the secured message is not valid";
        return false;
    }
    return true;
}

std::unique_ptr<ISecurity_Policy> Make_Policy_None() {
    return std::make_unique<TPolicy_None>();
}

// Gives n bytes from OpenSSL's RAND_bytes; n of 0 gives an empty string without calling it.
std::string Random_Bytes(std::size_t n) {
    std::string out(n, '\0');
    if (n != 0) RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(n));
    return out;
}

// Returns 1 for an empty URI or None, 2 for any other policy in the table, and 0 for an unknown
// URI.
int Password_Policy_Rank(std::string_view policyUri) {
    if (policyUri.empty() || policyUri == Policy_None_Uri) return 1;
    const TPolicy_Info* p = Policy_By_Uri(policyUri);
    return p ? 2 : 0;
}

// With None or an empty URI, the password goes out as plain text with no algorithm. With a known
// policy, it is encrypted with the public key of the server certificate using that policy's
// padding. An unknown URI yields only an error.
TUser_Password Prepare_User_Password(std::string_view policyUri, std::string_view password,
                                     std::string_view serverNonce, std::string_view serverCertificate) {
    TUser_Password out;
    if (policyUri.empty() || policyUri == Policy_None_Uri) {
        out.password = std::string(password);
        return out;
    }
    const TPolicy_Info* p = Policy_By_Uri(policyUri);
    if (p) {
        // The secret: its length (password and nonce) as 32-bit little-endian, then both.
        const std::uint32_t length = static_cast<std::uint32_t>(password.size() + serverNonce.size());
        std::string plain;
        for (int i = 0; i < 4; ++i) plain.push_back(static_cast<char>(length >> (8 * i)));
        plain.append(password);
        plain.append(serverNonce);
        std::string error;
        const TRsa_Key key = Public_Key_Of_Certificate(serverCertificate, error);
        if (key.Is_Null()) {
            out.error = "the server " + error.substr(4);
            return out;
        }
        if (!Rsa_Encrypt(key, p->asymmetricEncryption, plain, out.password, error)) {
            out.error = "the password cannot be encrypted with the server key";
            out.password.clear();
            return out;
        }
        out.algorithm = Encryption_Uri(p->asymmetricEncryption);
        return out;
    }
    out.error = "the security policy " + std::string(policyUri) + " is not known";
    return out;
}

} // namespace quillon::ua
