#pragma once
// The cryptography of OPC UA security, all of it through OpenSSL: certificates and their
// thumbprints, RSA signatures and encryption as the security policies name them, HMAC,
// AES-CBC and the P_SHA key derivation, and the creation of the application's own certificate.
// Nothing here keeps state between calls except the key objects.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

typedef struct evp_pkey_st EVP_PKEY;

namespace quillon::ua {

// An RSA key (private or only public), shared by copies.
class TRsa_Key {
public:
    TRsa_Key() = default;
    explicit TRsa_Key(EVP_PKEY* owned);
    bool Is_Null() const { return !m_key; }
    EVP_PKEY* Get() const { return m_key.get(); }
    // Size of the modulus in bytes (256 for a 2048-bit key); 0 for no key.
    std::size_t Bytes() const;

private:
    std::shared_ptr<EVP_PKEY> m_key;
};

enum class TRsa_Signature { Pkcs1_Sha1, Pkcs1_Sha256, Pss_Sha256 };
enum class TRsa_Padding { Pkcs1, Oaep_Sha1, Oaep_Sha256 };
enum class TDigest { Sha1, Sha256 };

// Bytes of plain text one RSA block of `keyBytes` carries with the padding.
std::size_t Rsa_Plain_Block(std::size_t keyBytes, TRsa_Padding padding);

// Public key of a DER certificate; private key of a PEM text (PKCS#1 or PKCS#8, unencrypted).
TRsa_Key Public_Key_Of_Certificate(std::string_view der, std::string& error);
TRsa_Key Private_Key_From_Pem(std::string_view pem, std::string& error);
std::string Private_Key_To_Pem(const TRsa_Key& key);
// The DER bytes of the first certificate of a PEM text (or of DER bytes given as they are).
std::string Certificate_From_Pem(std::string_view pem, std::string& error);
std::string Certificate_To_Pem(std::string_view der);
// The first certificate of DER bytes that may hold a chain (the leaf, which the thumbprint is
// taken of); empty when there is none.
std::string First_Certificate(std::string_view der);
// True when the certificate's public key belongs to the private key.
bool Key_Matches_Certificate(const TRsa_Key& privateKey, std::string_view der);

bool Rsa_Sign(const TRsa_Key& key, TRsa_Signature how, std::string_view data, std::string& signature,
              std::string& error);
bool Rsa_Verify(const TRsa_Key& key, TRsa_Signature how, std::string_view data, std::string_view signature);
// Encrypts block by block (as many blocks as the text needs) with the public key.
bool Rsa_Encrypt(const TRsa_Key& key, TRsa_Padding padding, std::string_view plain, std::string& out,
                 std::string& error);
// Decrypts whole blocks with the private key.
bool Rsa_Decrypt(const TRsa_Key& key, TRsa_Padding padding, std::string_view cipher, std::string& out,
                 std::string& error);

std::string Hash(TDigest digest, std::string_view data);
std::string Hmac(TDigest digest, std::string_view key, std::string_view data);
std::size_t Digest_Size(TDigest digest);
// P_SHA1 or P_SHA256 of the TLS pseudo-random function: `length` bytes from secret and seed.
std::string P_Hash(TDigest digest, std::string_view secret, std::string_view seed, std::size_t length);
// AES-CBC without padding over whole 16-byte blocks, in place; key of 16 or 32 bytes.
bool Aes_Cbc(bool encrypt, std::string_view key, std::string_view iv, std::string& data);
// Compares in time that does not depend on where the bytes differ.
bool Same_Bytes(std::string_view a, std::string_view b);

std::string To_Hex(std::string_view bytes); // upper case, no separators

// What a certificate says about itself.
struct TCertificate_Info {
    std::string subject; // one line, "CN=..., O=..."
    std::string issuer;
    std::int64_t notBefore = 0; // seconds since 1970
    std::int64_t notAfter = 0;
    std::string sha1; // thumbprints in upper-case hexadecimal
    std::string sha256;
    std::string applicationUri;           // the URI of the subject alternative name
    std::vector<std::string> hostNames;   // DNS names of the subject alternative name
    std::vector<std::string> ipAddresses; // IP addresses of the subject alternative name, as text
    bool selfSigned = false;
};
bool Read_Certificate(std::string_view der, TCertificate_Info& info, std::string& error);

// A new self-signed application instance certificate: RSA 2048, SHA-256, valid `days` days from
// now, the application URI and the host name in the subject alternative name.
bool Create_Application_Certificate(const std::string& commonName, const std::string& applicationUri,
                                    const std::string& hostName, int days, std::string& der, TRsa_Key& key,
                                    std::string& error);

} // namespace quillon::ua
