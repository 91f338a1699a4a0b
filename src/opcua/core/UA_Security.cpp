#include "opcua/core/UA_Security.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <algorithm>
#include <array>
#include <cstdint>

namespace quillon::ua {

namespace {

class Policy_None final : public ISecurity_Policy {
public:
    std::string uri() const override { return Policy_None_Uri; }
    std::string senderCertificate() const override { return {}; }
    std::string receiverThumbprint() const override { return {}; }
    std::size_t maxBodySize(std::size_t chunkSize, std::size_t headerSize) const override {
        return chunkSize > headerSize ? chunkSize - headerSize : 0;
    }
    bool protect(std::string&, std::size_t) override { return true; }
    bool unprotect(std::string&, std::size_t, std::string&) override { return true; }
};

enum class Rsa_Padding { Pkcs1, Oaep_Sha1, Oaep_Sha256 };

struct TPassword_Policy {
    const char* uri;
    Rsa_Padding padding;
    const char* algorithm;
};

constexpr const char* Rsa15_Uri = "http://www.w3.org/2001/04/xmlenc#rsa-1_5";
constexpr const char* Oaep_Uri = "http://www.w3.org/2001/04/xmlenc#rsa-oaep";
constexpr const char* Oaep256_Uri = "http://opcfoundation.org/UA/security/rsa-oaep-sha2-256";

constexpr std::array<TPassword_Policy, 5> Password_Policies{{
    {"http://opcfoundation.org/UA/SecurityPolicy#Basic128Rsa15", Rsa_Padding::Pkcs1, Rsa15_Uri},
    {"http://opcfoundation.org/UA/SecurityPolicy#Basic256", Rsa_Padding::Oaep_Sha1, Oaep_Uri},
    {"http://opcfoundation.org/UA/SecurityPolicy#Basic256Sha256", Rsa_Padding::Oaep_Sha1, Oaep_Uri},
    {"http://opcfoundation.org/UA/SecurityPolicy#Aes128_Sha256_RsaOaep", Rsa_Padding::Oaep_Sha1, Oaep_Uri},
    {"http://opcfoundation.org/UA/SecurityPolicy#Aes256_Sha256_RsaPss", Rsa_Padding::Oaep_Sha256,
     Oaep256_Uri},
}};

// Bytes of plain text one RSA block can carry with the padding.
std::size_t Block_Overhead(Rsa_Padding padding) {
    switch (padding) {
    case Rsa_Padding::Pkcs1:
        return 11;
    case Rsa_Padding::Oaep_Sha1:
        return 42;
    case Rsa_Padding::Oaep_Sha256:
        return 66;
    }
    return 66;
}

struct Pkey_Deleter {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
    void operator()(X509* x) const { X509_free(x); }
    void operator()(EVP_PKEY_CTX* c) const { EVP_PKEY_CTX_free(c); }
};

std::string Rsa_Encrypt(const TPassword_Policy& policy, const std::string& plain,
                        std::string_view certificate, std::string& error) {
    const auto* der = reinterpret_cast<const unsigned char*>(certificate.data());
    std::unique_ptr<X509, Pkey_Deleter> cert(d2i_X509(nullptr, &der, static_cast<long>(certificate.size())));
    if (!cert) {
        error = "the server certificate cannot be read";
        return {};
    }
    std::unique_ptr<EVP_PKEY, Pkey_Deleter> key(X509_get_pubkey(cert.get()));
    if (!key || EVP_PKEY_get_base_id(key.get()) != EVP_PKEY_RSA) {
        error = "the server certificate holds no RSA key";
        return {};
    }
    const std::size_t keyBytes = static_cast<std::size_t>(EVP_PKEY_get_size(key.get()));
    const std::size_t overhead = Block_Overhead(policy.padding);
    if (keyBytes <= overhead) {
        error = "the server key is too short";
        return {};
    }
    std::string out;
    for (std::size_t at = 0; at < plain.size(); at += keyBytes - overhead) {
        std::unique_ptr<EVP_PKEY_CTX, Pkey_Deleter> ctx(EVP_PKEY_CTX_new(key.get(), nullptr));
        bool ok = ctx && EVP_PKEY_encrypt_init(ctx.get()) == 1;
        if (ok && policy.padding == Rsa_Padding::Pkcs1) {
            ok = EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) == 1;
        } else if (ok) {
            ok = EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_OAEP_PADDING) == 1;
            const EVP_MD* md = policy.padding == Rsa_Padding::Oaep_Sha256 ? EVP_sha256() : EVP_sha1();
            ok = ok && EVP_PKEY_CTX_set_rsa_oaep_md(ctx.get(), md) == 1 &&
                 EVP_PKEY_CTX_set_rsa_mgf1_md(ctx.get(), md) == 1;
        }
        const std::size_t n = std::min(keyBytes - overhead, plain.size() - at);
        std::string block(keyBytes, '\0');
        std::size_t outLen = block.size();
        ok = ok && EVP_PKEY_encrypt(ctx.get(), reinterpret_cast<unsigned char*>(block.data()), &outLen,
                                    reinterpret_cast<const unsigned char*>(plain.data() + at), n) == 1;
        if (!ok) {
            error = "the password cannot be encrypted with the server key";
            return {};
        }
        out.append(block.data(), outLen);
    }
    return out;
}

} // namespace

std::unique_ptr<ISecurity_Policy> Make_Policy_None() {
    return std::make_unique<Policy_None>();
}

std::string Random_Bytes(std::size_t n) {
    std::string out(n, '\0');
    if (n != 0) RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(n));
    return out;
}

int Password_Policy_Rank(std::string_view policyUri) {
    if (policyUri.empty() || policyUri == Policy_None_Uri) return 1;
    for (const TPassword_Policy& p : Password_Policies)
        if (policyUri == p.uri) return 2;
    return 0;
}

TUser_Password Prepare_User_Password(std::string_view policyUri, std::string_view password,
                                     std::string_view serverNonce, std::string_view serverCertificate) {
    TUser_Password out;
    if (policyUri.empty() || policyUri == Policy_None_Uri) {
        out.password = std::string(password);
        return out;
    }
    for (const TPassword_Policy& p : Password_Policies) {
        if (policyUri != p.uri) continue;
        // The secret: its length (password and nonce) as 32-bit little-endian, then both.
        const std::uint32_t length = static_cast<std::uint32_t>(password.size() + serverNonce.size());
        std::string plain;
        for (int i = 0; i < 4; ++i) plain.push_back(static_cast<char>(length >> (8 * i)));
        plain.append(password);
        plain.append(serverNonce);
        out.password = Rsa_Encrypt(p, plain, serverCertificate, out.error);
        out.algorithm = p.algorithm;
        return out;
    }
    out.error = "the security policy " + std::string(policyUri) + " is not known";
    return out;
}

} // namespace quillon::ua
