/*
 * Wraps OpenSSL for the secure channel and the PKI: RSA keys from certificates and PEM text, RSA
 * signatures and block-wise RSA encryption, SHA-1/SHA-256 hashes and HMAC, the P_hash key
 * derivation, AES-CBC without padding, and reading and creating X.509 certificates. OpenSSL
 * objects live in Owned, a unique_ptr whose deleter matches the object's type, so early returns
 * free them, and TRsa_Key owns its EVP_PKEY. Certificates travel as DER byte strings, and PEM is
 * converted only in the functions named for it. On failure the functions return false or an empty
 * string, and those that take an error string set it to a fixed English text.
 */
#include "opcua/core/UA_Crypto.h"

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/kdf.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <ctime>

namespace quillon::ua {

namespace {

// One overload per OpenSSL type, so Owned<T> picks the matching free function from the pointer
// type alone.
struct TFree {
    void operator()(EVP_PKEY_CTX* p) const { EVP_PKEY_CTX_free(p); }
    void operator()(EVP_MD_CTX* p) const { EVP_MD_CTX_free(p); }
    void operator()(EVP_CIPHER_CTX* p) const { EVP_CIPHER_CTX_free(p); }
    void operator()(EVP_KDF* p) const { EVP_KDF_free(p); }
    void operator()(EVP_KDF_CTX* p) const { EVP_KDF_CTX_free(p); }
    void operator()(X509* p) const { X509_free(p); }
    void operator()(BIO* p) const { BIO_free(p); }
    void operator()(GENERAL_NAMES* p) const { GENERAL_NAMES_free(p); }
    void operator()(BIGNUM* p) const { BN_free(p); }
    void operator()(X509_EXTENSION* p) const { X509_EXTENSION_free(p); }
};
template <class T> using Owned = std::unique_ptr<T, TFree>;

// Only reinterprets the bytes without copying them, so the viewed string must outlive the returned
// pointer.
const unsigned char* U(std::string_view s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}

// Any value other than Sha1 maps to SHA-256.
const EVP_MD* Md(TDigest d) {
    return d == TDigest::Sha1 ? EVP_sha1() : EVP_sha256();
}

// d2i_X509 advances only the local copy p; the result is null when no certificate can be read at
// the start of der.
Owned<X509> Parse_Der(std::string_view der) {
    const unsigned char* p = U(der);
    Owned<X509> x(d2i_X509(nullptr, &p, static_cast<long>(der.size())));
    // Bytes after the certificate (a chain) are allowed; the first one counts.
    return x;
}

// Copies the memory BIO's contents, or returns an empty string when nothing was written or the BIO
// reports an error.
std::string Bio_Text(BIO* bio) {
    char* data = nullptr;
    const long n = BIO_get_mem_data(bio, &data);
    return n > 0 ? std::string(data, static_cast<std::size_t>(n)) : std::string();
}

// One-line form with short field names and no spaces around the equals sign; removing
// ASN1_STRFLGS_ESC_MSB keeps UTF-8 characters as they are instead of escaping them.
std::string Name_Text(const X509_NAME* name) {
    Owned<BIO> bio(BIO_new(BIO_s_mem()));
    X509_NAME_print_ex(bio.get(), name, 0,
                       (XN_FLAG_ONELINE & ~ASN1_STRFLGS_ESC_MSB & ~XN_FLAG_SPC_EQ) |
                           ASN1_STRFLGS_UTF8_CONVERT);
    return Bio_Text(bio.get());
}

// Seconds since the epoch, with timegm reading the broken-down time as UTC; 0 for a null or
// unreadable time.
std::int64_t Time_Of(const ASN1_TIME* t) {
    std::tm tm{};
    if (!t || ASN1_TIME_to_tm(t, &tm) != 1) return 0;
    return static_cast<std::int64_t>(timegm(&tm));
}

// value uses OpenSSL's configuration syntax, for example "critical,CA:FALSE"; ctx supplies the
// certificates that key identifiers are taken from, and -1 appends the extension at the end.
bool Add_Extension(X509* cert, X509V3_CTX* ctx, int nid, const std::string& value) {
    Owned<X509_EXTENSION> ext(X509V3_EXT_conf_nid(nullptr, ctx, nid, value.c_str()));
    return ext && X509_add_ext(cert, ext.get(), -1) == 1;
}

} // namespace

// Takes ownership of the key; EVP_PKEY_free runs when the last copy goes away.
TRsa_Key::TRsa_Key(EVP_PKEY* owned) : m_key(owned, EVP_PKEY_free) {}

// For an RSA key this is the modulus size, for example 256 for a 2048-bit key; 0 for a null key.
std::size_t TRsa_Key::Bytes() const {
    return m_key ? static_cast<std::size_t>(EVP_PKEY_get_size(m_key.get())) : 0;
}

// Largest plaintext one RSA block can carry: PKCS#1 v1.5 needs 11 bytes and OAEP twice the hash
// length plus 2, giving 42 for SHA-1 and 66 for SHA-256. With a 256-byte key, OAEP-SHA1 leaves 214
// bytes; 0 means the key is too small, and Rsa_Encrypt refuses it.
std::size_t Rsa_Plain_Block(std::size_t keyBytes, TRsa_Padding padding) {
    const std::size_t overhead = padding == TRsa_Padding::Pkcs1       ? 11
                                 : padding == TRsa_Padding::Oaep_Sha1 ? 42
                                                                      : 66;
    return keyBytes > overhead ? keyBytes - overhead : 0;
}

// X509_get_pubkey hands back its own reference, so it is freed here when the key is not RSA and
// otherwise handed to TRsa_Key.
TRsa_Key Public_Key_Of_Certificate(std::string_view der, std::string& error) {
    Owned<X509> x = Parse_Der(der);
    if (!x) {
        error = "the certificate cannot be read";
        return {};
    }
    EVP_PKEY* key = X509_get_pubkey(x.get());
    if (!key || EVP_PKEY_get_base_id(key) != EVP_PKEY_RSA) {
        EVP_PKEY_free(key);
        error = "the certificate holds no RSA key";
        return {};
    }
    return TRsa_Key(key);
}

// Only RSA keys are accepted; EVP_PKEY_free does nothing with a null pointer, so one failure path
// covers both unreadable and non-RSA keys.
TRsa_Key Private_Key_From_Pem(std::string_view pem, std::string& error) {
    Owned<BIO> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    EVP_PKEY* key = bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr) : nullptr;
    if (!key || EVP_PKEY_get_base_id(key) != EVP_PKEY_RSA) {
        EVP_PKEY_free(key);
        error = "the private key is no unencrypted RSA key in PEM form";
        return {};
    }
    return TRsa_Key(key);
}

// No cipher is given, so the PEM output is unencrypted; empty for a null key or a failed write.
std::string Private_Key_To_Pem(const TRsa_Key& key) {
    Owned<BIO> bio(BIO_new(BIO_s_mem()));
    if (key.Is_Null() ||
        PEM_write_bio_PrivateKey(bio.get(), key.Get(), nullptr, nullptr, 0, nullptr, nullptr) != 1)
        return {};
    return Bio_Text(bio.get());
}

// Also takes DER: input starting with 0x30, the ASN.1 SEQUENCE tag, that parses as a certificate
// is returned unchanged, with any bytes after it. Anything else is read as the first PEM
// certificate and re-encoded as DER.
std::string Certificate_From_Pem(std::string_view pem, std::string& error) {
    if (!pem.empty() && static_cast<unsigned char>(pem[0]) == 0x30) {
        if (Parse_Der(pem)) return std::string(pem);
    }
    Owned<BIO> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    Owned<X509> x(bio ? PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr) : nullptr);
    if (!x) {
        error = "the certificate is no X.509 certificate in PEM form";
        return {};
    }
    // With a null buffer, i2d_X509 allocates one, which must be released with OPENSSL_free.
    unsigned char* out = nullptr;
    const int n = i2d_X509(x.get(), &out);
    if (n <= 0) {
        error = "the certificate cannot be encoded";
        return {};
    }
    std::string der(reinterpret_cast<char*>(out), static_cast<std::size_t>(n));
    OPENSSL_free(out);
    return der;
}

// d2i_X509 moves p past the first certificate, so p minus the start is its length; this splits the
// first certificate off a DER chain. Empty when none can be read.
std::string First_Certificate(std::string_view der) {
    const unsigned char* p = U(der);
    Owned<X509> x(d2i_X509(nullptr, &p, static_cast<long>(der.size())));
    if (!x) return {};
    return std::string(der.substr(0, static_cast<std::size_t>(p - U(der))));
}

std::string Certificate_To_Pem(std::string_view der) {
    Owned<X509> x = Parse_Der(der);
    Owned<BIO> bio(BIO_new(BIO_s_mem()));
    if (!x || PEM_write_bio_X509(bio.get(), x.get()) != 1) return {};
    return Bio_Text(bio.get());
}

// X509_check_private_key compares the private key with the certificate's public key; false for an
// unreadable certificate or a null key.
bool Key_Matches_Certificate(const TRsa_Key& privateKey, std::string_view der) {
    Owned<X509> x = Parse_Der(der);
    return x && !privateKey.Is_Null() && X509_check_private_key(x.get(), privateKey.Get()) == 1;
}

// Pkcs1_Sha1 signs SHA-1 with PKCS#1 v1.5 padding, Pss_Sha256 uses PSS with MGF1-SHA-256 and a
// salt as long as the digest (32 bytes), and any other value is PKCS#1 v1.5 with SHA-256.
bool Rsa_Sign(const TRsa_Key& key, TRsa_Signature how, std::string_view data, std::string& signature,
              std::string& error) {
    Owned<EVP_MD_CTX> ctx(EVP_MD_CTX_new());
    EVP_PKEY_CTX* pctx = nullptr;
    const EVP_MD* md = how == TRsa_Signature::Pkcs1_Sha1 ? EVP_sha1() : EVP_sha256();
    bool ok = !key.Is_Null() && ctx && EVP_DigestSignInit(ctx.get(), &pctx, md, nullptr, key.Get()) == 1;
    if (ok && how == TRsa_Signature::Pss_Sha256)
        ok = EVP_PKEY_CTX_set_rsa_padding(pctx, RSA_PKCS1_PSS_PADDING) == 1 &&
             EVP_PKEY_CTX_set_rsa_pss_saltlen(pctx, RSA_PSS_SALTLEN_DIGEST) == 1 &&
             EVP_PKEY_CTX_set_rsa_mgf1_md(pctx, EVP_sha256()) == 1;
    std::size_t n = 0;
    // The first call, without a buffer, only reports the largest signature size; the second call
    // signs and may report fewer bytes, hence the final resize.
    ok = ok && EVP_DigestSign(ctx.get(), nullptr, &n, U(data), data.size()) == 1;
    signature.assign(n, '\0');
    ok = ok && EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(signature.data()), &n, U(data),
                              data.size()) == 1;
    if (!ok) {
        error = "the signature cannot be made";
        signature.clear();
        return false;
    }
    signature.resize(n);
    return true;
}

// Chooses digest and padding exactly as Rsa_Sign does; the PSS salt length is detected from the
// signature instead of fixed. Any failure, including a null key, just yields false.
bool Rsa_Verify(const TRsa_Key& key, TRsa_Signature how, std::string_view data, std::string_view signature) {
    Owned<EVP_MD_CTX> ctx(EVP_MD_CTX_new());
    EVP_PKEY_CTX* pctx = nullptr;
    const EVP_MD* md = how == TRsa_Signature::Pkcs1_Sha1 ? EVP_sha1() : EVP_sha256();
    bool ok = !key.Is_Null() && ctx && EVP_DigestVerifyInit(ctx.get(), &pctx, md, nullptr, key.Get()) == 1;
    if (ok && how == TRsa_Signature::Pss_Sha256)
        ok = EVP_PKEY_CTX_set_rsa_padding(pctx, RSA_PKCS1_PSS_PADDING) == 1 &&
             EVP_PKEY_CTX_set_rsa_pss_saltlen(pctx, RSA_PSS_SALTLEN_AUTO) == 1 &&
             EVP_PKEY_CTX_set_rsa_mgf1_md(pctx, EVP_sha256()) == 1;
    return ok && EVP_DigestVerify(ctx.get(), U(signature), signature.size(), U(data), data.size()) == 1;
}

namespace {

// For OAEP the same hash serves as the OAEP digest and for MGF1: SHA-256 for Oaep_Sha256, SHA-1
// for every other OAEP value.
bool Set_Padding(EVP_PKEY_CTX* ctx, TRsa_Padding padding) {
    if (padding == TRsa_Padding::Pkcs1) return EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING) == 1;
    const EVP_MD* md = padding == TRsa_Padding::Oaep_Sha256 ? EVP_sha256() : EVP_sha1();
    return EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_OAEP_PADDING) == 1 &&
           EVP_PKEY_CTX_set_rsa_oaep_md(ctx, md) == 1 && EVP_PKEY_CTX_set_rsa_mgf1_md(ctx, md) == 1;
}

} // namespace

// Cuts the plaintext into blocks of Rsa_Plain_Block bytes and encrypts each to exactly one key
// length. For example, a 2048-bit key with OAEP-SHA1 and 500 bytes of input gives blocks of 214,
// 214 and 72 bytes and 768 bytes of output; empty input yields empty output and true.
bool Rsa_Encrypt(const TRsa_Key& key, TRsa_Padding padding, std::string_view plain, std::string& out,
                 std::string& error) {
    const std::size_t keyBytes = key.Bytes();
    const std::size_t block = Rsa_Plain_Block(keyBytes, padding);
    if (block == 0) {
        error = "the key is too short";
        return false;
    }
    out.clear();
    // Room for the ceiling of plain size over block size, times the key length.
    out.reserve((plain.size() + block - 1) / block * keyBytes);
    for (std::size_t at = 0; at < plain.size(); at += block) {
        // A fresh context per block, each set to the chosen padding.
        Owned<EVP_PKEY_CTX> ctx(EVP_PKEY_CTX_new(key.Get(), nullptr));
        const std::size_t n = std::min(block, plain.size() - at);
        std::string cipher(keyBytes, '\0');
        std::size_t outLen = cipher.size();
        const bool ok = ctx && EVP_PKEY_encrypt_init(ctx.get()) == 1 && Set_Padding(ctx.get(), padding) &&
                        EVP_PKEY_encrypt(ctx.get(), reinterpret_cast<unsigned char*>(cipher.data()), &outLen,
                                         U(plain) + at, n) == 1;
        // Every block must be exactly one key length so that Rsa_Decrypt can split the result by
        // key size.
        if (!ok || outLen != keyBytes) {
            error = "the data cannot be encrypted with the key (the padding is not allowed here)";
            return false;
        }
        out += cipher;
    }
    return true;
}

// The inverse of Rsa_Encrypt: the input must be a whole number of key-sized blocks, and each
// decrypted block, of at most one key length, is appended in order. A null key gives key size 0
// and fails here; empty input with a valid key yields empty output and true.
bool Rsa_Decrypt(const TRsa_Key& key, TRsa_Padding padding, std::string_view cipher, std::string& out,
                 std::string& error) {
    const std::size_t keyBytes = key.Bytes();
    if (keyBytes == 0 || cipher.size() % keyBytes != 0) {
        error = "the encrypted part is no whole number of blocks";
        return false;
    }
    out.clear();
    out.reserve(cipher.size());
    std::string plain(keyBytes, '\0');
    for (std::size_t at = 0; at < cipher.size(); at += keyBytes) {
        Owned<EVP_PKEY_CTX> ctx(EVP_PKEY_CTX_new(key.Get(), nullptr));
        std::size_t outLen = plain.size();
        const bool ok = ctx && EVP_PKEY_decrypt_init(ctx.get()) == 1 && Set_Padding(ctx.get(), padding) &&
                        EVP_PKEY_decrypt(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()), &outLen,
                                         U(cipher) + at, keyBytes) == 1;
        if (!ok) {
            error = "the message cannot be decrypted with the own key";
            return false;
        }
        out.append(plain.data(), outLen);
    }
    return true;
}

// 20 bytes for SHA-1, 32 for SHA-256.
std::size_t Digest_Size(TDigest digest) {
    return digest == TDigest::Sha1 ? 20 : 32;
}

// The output is trimmed to the length OpenSSL reports for the digest.
std::string Hash(TDigest digest, std::string_view data) {
    std::string out(Digest_Size(digest), '\0');
    unsigned int n = 0;
    EVP_Digest(data.data(), data.size(), reinterpret_cast<unsigned char*>(out.data()), &n, Md(digest),
               nullptr);
    out.resize(n);
    return out;
}

// One-shot HMAC through EVP_Q_mac; an empty string means it failed.
std::string Hmac(TDigest digest, std::string_view key, std::string_view data) {
    std::string out(Digest_Size(digest), '\0');
    std::size_t n = 0;
    const char* name = digest == TDigest::Sha1 ? "SHA1" : "SHA256";
    if (!EVP_Q_mac(nullptr, "HMAC", nullptr, name, nullptr, key.data(), key.size(), U(data), data.size(),
                   reinterpret_cast<unsigned char*>(out.data()), out.size(), &n))
        return {};
    out.resize(n);
    return out;
}

std::string P_Hash(TDigest digest, std::string_view secret, std::string_view seed, std::size_t length) {
    // The TLS 1.2 pseudo-random function with one digest is exactly P_hash(secret, seed).
    Owned<EVP_KDF> kdf(EVP_KDF_fetch(nullptr, "TLS1-PRF", nullptr));
    Owned<EVP_KDF_CTX> ctx(kdf ? EVP_KDF_CTX_new(kdf.get()) : nullptr);
    if (!ctx) return {};
    // The parameter takes a char pointer, so the digest name is copied into a writable buffer;
    // size 0 lets OpenSSL take the string's length.
    char digestName[8];
    std::snprintf(digestName, sizeof digestName, "%s", digest == TDigest::Sha1 ? "SHA1" : "SHA256");
    OSSL_PARAM params[] = {
        OSSL_PARAM_construct_utf8_string(OSSL_KDF_PARAM_DIGEST, digestName, 0),
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_SECRET, const_cast<char*>(secret.data()),
                                          secret.size()),
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_SEED, const_cast<char*>(seed.data()), seed.size()),
        OSSL_PARAM_construct_end(),
    };
    // Exactly length bytes are derived; an empty result signals failure.
    std::string out(length, '\0');
    if (EVP_KDF_derive(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), length, params) != 1)
        return {};
    return out;
}

// A 16-byte key selects AES-128 and a 32-byte key AES-256; other key sizes, an IV other than 16
// bytes, or data that is not a multiple of 16 bytes fail. Padding is switched off, so the length
// stays the same, and data is replaced only on success; empty data is returned as it is.
bool Aes_Cbc(bool encrypt, std::string_view key, std::string_view iv, std::string& data) {
    const EVP_CIPHER* cipher = key.size() == 16   ? EVP_aes_128_cbc()
                               : key.size() == 32 ? EVP_aes_256_cbc()
                                                  : nullptr;
    if (!cipher || iv.size() != 16 || data.size() % 16 != 0) return false;
    if (data.empty()) return true;
    Owned<EVP_CIPHER_CTX> ctx(EVP_CIPHER_CTX_new());
    int n = 0;
    int tail = 0;
    // 16 spare bytes so that EVP_CipherFinal_ex has room behind the updated output.
    std::string out(data.size() + 16, '\0');
    const bool ok =
        ctx && EVP_CipherInit_ex(ctx.get(), cipher, nullptr, U(key), U(iv), encrypt ? 1 : 0) == 1 &&
        EVP_CIPHER_CTX_set_padding(ctx.get(), 0) == 1 &&
        EVP_CipherUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &n, U(data),
                         static_cast<int>(data.size())) == 1 &&
        EVP_CipherFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(out.data()) + n, &tail) == 1;
    if (!ok || static_cast<std::size_t>(n + tail) != data.size()) return false;
    out.resize(data.size());
    data.swap(out);
    return true;
}

// CRYPTO_memcmp takes the same time whatever the content; only the lengths are compared in the
// ordinary way.
bool Same_Bytes(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

// Uppercase, two digits per byte: bytes 0x0A 0xFF give "0AFF".
std::string To_Hex(std::string_view bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        out.push_back(digits[(static_cast<unsigned char>(c) >> 4) & 15]);
        out.push_back(digits[static_cast<unsigned char>(c) & 15]);
    }
    return out;
}

// Fills info from the first certificate in der; info is reset first so no field keeps an earlier
// value. Unreadable validity times become 0, and the thumbprints are uppercase hex.
bool Read_Certificate(std::string_view der, TCertificate_Info& info, std::string& error) {
    Owned<X509> x = Parse_Der(der);
    if (!x) {
        error = "the certificate cannot be read";
        return false;
    }
    info = TCertificate_Info();
    info.subject = Name_Text(X509_get_subject_name(x.get()));
    info.issuer = Name_Text(X509_get_issuer_name(x.get()));
    info.notBefore = Time_Of(X509_get0_notBefore(x.get()));
    info.notAfter = Time_Of(X509_get0_notAfter(x.get()));
    // The thumbprint is over the certificate alone, without a chain that may follow it.
    unsigned char* own = nullptr;
    const int n = i2d_X509(x.get(), &own);
    const std::string alone =
        n > 0 ? std::string(reinterpret_cast<char*>(own), static_cast<std::size_t>(n)) : "";
    OPENSSL_free(own);
    info.sha1 = To_Hex(Hash(TDigest::Sha1, alone));
    info.sha256 = To_Hex(Hash(TDigest::Sha256, alone));
    // Self-signed here means X509_check_issued finds the certificate's own name and key fit it as
    // its issuer.
    info.selfSigned = X509_check_issued(x.get(), x.get()) == X509_V_OK;
    Owned<GENERAL_NAMES> names(
        static_cast<GENERAL_NAMES*>(X509_get_ext_d2i(x.get(), NID_subject_alt_name, nullptr, nullptr)));
    // Of the subject alternative names, only the first URI becomes the application URI, every DNS
    // name is kept, and IP addresses of 4 or 16 bytes are written as text; other entries are
    // skipped.
    for (int i = 0; names && i < sk_GENERAL_NAME_num(names.get()); ++i) {
        const GENERAL_NAME* g = sk_GENERAL_NAME_value(names.get(), i);
        if (g->type == GEN_URI && info.applicationUri.empty()) {
            const ASN1_IA5STRING* s = g->d.uniformResourceIdentifier;
            info.applicationUri.assign(reinterpret_cast<const char*>(ASN1_STRING_get0_data(s)),
                                       static_cast<std::size_t>(ASN1_STRING_length(s)));
        } else if (g->type == GEN_DNS) {
            const ASN1_IA5STRING* s = g->d.dNSName;
            info.hostNames.emplace_back(reinterpret_cast<const char*>(ASN1_STRING_get0_data(s)),
                                        static_cast<std::size_t>(ASN1_STRING_length(s)));
        } else if (g->type == GEN_IPADD) {
            const unsigned char* p = ASN1_STRING_get0_data(g->d.iPAddress);
            const int len = ASN1_STRING_length(g->d.iPAddress);
            if (len == 4) {
                info.ipAddresses.push_back(std::to_string(p[0]) + "." + std::to_string(p[1]) + "." +
                                           std::to_string(p[2]) + "." + std::to_string(p[3]));
            } else if (len == 16) {
                std::string text;
                for (int k = 0; k < 16; k += 2) {
                    char part[8];
                    // Each group joins two bytes big-endian and prints in lowercase hex without
                    // leading zeros or zero compression, so ::1 appears as "0:0:0:0:0:0:0:1".
                    std::snprintf(part, sizeof part, "%s%x", k ? ":" : "", (p[k] << 8) | p[k + 1]);
                    text += part;
                }
                info.ipAddresses.push_back(text);
            }
        }
    }
    return true;
}

// Makes a self-signed certificate with a new 2048-bit RSA key and a SHA-256 signature, valid for
// days days from now. error is set first so every early false carries it, and it is cleared only
// on success; key is assigned before the certificate is built, so after a later failure it holds a
// key with no certificate.
bool Create_Application_Certificate(const std::string& commonName, const std::string& applicationUri,
                                    const std::string& hostName, int days, std::string& der, TRsa_Key& key,
                                    std::string& error) {
    error = "the own certificate cannot be created";
    EVP_PKEY* raw = EVP_RSA_gen(2048);
    if (!raw) return false;
    key = TRsa_Key(raw);
    Owned<X509> x(X509_new());
    Owned<BIGNUM> serial(BN_new());
    // Version value 2 means X.509 v3, which the extensions below require.
    if (!x || !serial || X509_set_version(x.get(), 2) != 1) return false;
    // A random positive serial number of 159 bits.
    if (BN_rand(serial.get(), 159, BN_RAND_TOP_ANY, BN_RAND_BOTTOM_ANY) != 1 ||
        !BN_to_ASN1_INTEGER(serial.get(), X509_get_serialNumber(x.get())))
        return false;
    // Valid from a day ago, so that a clock a little behind the peer's does not matter.
    if (!X509_gmtime_adj(X509_getm_notBefore(x.get()), -86400) ||
        !X509_gmtime_adj(X509_getm_notAfter(x.get()), static_cast<long>(days) * 86400))
        return false;
    // Issuer and subject are the same name: common name, organization and, when a host is given, a
    // DC entry with the host name.
    X509_NAME* name = X509_get_subject_name(x.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, U(commonName), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_UTF8, U(std::string_view("Quillon")), -1, -1, 0);
    if (!hostName.empty()) X509_NAME_add_entry_by_txt(name, "DC", MBSTRING_UTF8, U(hostName), -1, -1, 0);
    if (X509_set_issuer_name(x.get(), name) != 1 || X509_set_pubkey(x.get(), key.Get()) != 1) return false;
    // The certificate serves as both issuer and subject in this context, so the key identifiers
    // come from its own key. The subject key identifier must be added before the authority key
    // identifier, because "keyid:always" reads it from the issuer, this same certificate.
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, x.get(), x.get(), nullptr, nullptr, 0);
    // For example applicationUri "urn:pc1:app" and host "pc1" give "URI:urn:pc1:app,DNS:pc1".
    std::string alt = "URI:" + applicationUri;
    if (!hostName.empty()) alt += ",DNS:" + hostName;
    const bool ok =
        Add_Extension(x.get(), &ctx, NID_basic_constraints, "critical,CA:FALSE") &&
        Add_Extension(
            x.get(), &ctx, NID_key_usage,
            "critical,digitalSignature,nonRepudiation,keyEncipherment,dataEncipherment,keyCertSign") &&
        Add_Extension(x.get(), &ctx, NID_ext_key_usage, "clientAuth,serverAuth") &&
        Add_Extension(x.get(), &ctx, NID_subject_key_identifier, "hash") &&
        Add_Extension(x.get(), &ctx, NID_authority_key_identifier, "keyid:always") &&
        Add_Extension(x.get(), &ctx, NID_subject_alt_name, alt);
    if (!ok || X509_sign(x.get(), key.Get(), EVP_sha256()) == 0) return false;
    unsigned char* out = nullptr;
    // The finished certificate is returned as DER in der.
    const int n = i2d_X509(x.get(), &out);
    if (n <= 0) return false;
    der.assign(reinterpret_cast<char*>(out), static_cast<std::size_t>(n));
    OPENSSL_free(out);
    error.clear();
    return true;
}

} // namespace quillon::ua
