// Signed and encrypted connections: the crypto pieces with known answers and round trips, the
// own certificate and the trust store, and every policy, mode and login against the real
// server, through the scanner and the command line.
#include "Shared_Server.h"
#include "Test_Server.h"
#include "lang/core/Text_Table.h"
#include "opcua/core/OPC_UA_Conversions.h"
#include "opcua/core/UA_Crypto.h"
#include "opcua/core/UA_Framing.h"
#include "opcua/core/UA_Pki.h"
#include "opcua/core/UA_Security.h"
#include "opcua/core/UA_Texts.h"
#include "opcua/core/UA_Types.h"
#include "opcua/ui/UTrust_Server_Certificate.h"
#include "shell/core/Program.h"
#include "support/ScriptedMessages.h"
#include "support/TestUtil.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>

#include <set>

using namespace quillon;
using namespace quillon::ua;

namespace {

// Reads two hex digits per byte and stops when fewer than two remain, so an odd trailing digit is
// dropped; a non-hex pair makes std::stoi throw.
std::string Unhex(const char* hex) {
    std::string out;
    for (std::size_t i = 0; hex[i] && hex[i + 1]; i += 2)
        out.push_back(static_cast<char>(std::stoi(std::string(hex + i, 2), nullptr, 16)));
    return out;
}

// P_hash written out from its definition, to check the library's against.
std::string P_Hash_By_Definition(TDigest d, const std::string& secret, const std::string& seed,
                                 std::size_t n) {
    // A starts as the seed; each round replaces it with HMAC(secret, A) and appends HMAC(secret, A
    // + seed), until n bytes exist. With SHA-256, n = 80 takes three 32-byte rounds, and the
    // output is cut from 96 to 80 bytes.
    std::string a = seed;
    std::string out;
    while (out.size() < n) {
        a = Hmac(d, secret, a);
        out += Hmac(d, secret, a + seed);
    }
    return out.substr(0, n);
}

// ---------------------------------------------------------------- crypto pieces

TEST(UA_Crypto, P_Sha256_Known_Answer) {
    // The published test vector of the TLS 1.2 pseudo-random function with SHA-256.
    const std::string secret = Unhex("9b63232436de25e783fae7d5b7c17e88");
    const std::string seed = "test label" + Unhex("a0ba9f936cda311827a6f796ffd5198c");
    const std::string expected = Unhex(
        "e3f229ba727be17b8d122620557cd453c2aab21d07c3d495329b52d4e61edb5a6b301791e90d35c9c9a46b4e14baf9af0f"
        "a022f7077def17abfd3797c0564bab4fbc91666e9def9b97fce34f796789baa48082d122ee42c5a72e5a5110fff70187"
        "347b66");
    // Both sides are compared as hex, so a mismatch prints readable bytes.
    EXPECT_EQ(To_Hex(P_Hash(TDigest::Sha256, secret, seed, expected.size())), To_Hex(expected));
}

TEST(UA_Crypto, P_Hash_Agrees_With_Its_Definition) {
    const std::string secret(32, '\x11');
    const std::string seed = Unhex("00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff");
    // The lengths 1, 20, 64, 80 and 97 fall on and between digest-size multiples, so both whole
    // rounds and trimmed last rounds are checked for SHA-1 and SHA-256.
    for (const TDigest d : {TDigest::Sha1, TDigest::Sha256})
        for (const std::size_t n : {1u, 20u, 64u, 80u, 97u})
            EXPECT_EQ(To_Hex(P_Hash(d, secret, seed, n)), To_Hex(P_Hash_By_Definition(d, secret, seed, n)));
}

TEST(UA_Crypto, Keys_Of_Every_Policy) {
    struct Case {
        const char* name;
        std::size_t signing, encrypting, nonce;
    };
    // Expected signing key, encrypting key and nonce sizes for each policy name.
    const Case cases[] = {
        {"Basic128Rsa15", 16, 16, 16},        {"Basic256", 24, 32, 32},
        {"Basic256Sha256", 32, 32, 32},       {"Aes128_Sha256_RsaOaep", 32, 16, 32},
        {"Aes256_Sha256_RsaPss", 32, 32, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TPolicy_Info* p = Policy_By_Name(c.name);
        ASSERT_NE(p, nullptr);
        // Looking a policy up by its URI or by its code must return the very same table entry as
        // by its name.
        EXPECT_EQ(Policy_By_Uri(p->uri), p);
        EXPECT_EQ(Policy_By_Code(p->code), p);
        EXPECT_EQ(p->nonceLength, c.nonce);
        const std::string client(c.nonce, 'c'), server(c.nonce, 's');
        // The server nonce is the secret and the client nonce the seed, in that argument order, as
        // the reference derivation below shows.
        const TChannel_Keys k = Derive_Keys(*p, server, client);
        EXPECT_EQ(k.signingKey.size(), c.signing);
        EXPECT_EQ(k.encryptingKey.size(), c.encrypting);
        EXPECT_EQ(k.iv.size(), 16u);
        // Keys are the P_hash bytes in order: signing key, encrypting key, IV.
        EXPECT_EQ(k.signingKey + k.encryptingKey + k.iv,
                  P_Hash_By_Definition(p->derivation, server, client, c.signing + c.encrypting + 16));
    }
    // The URI of None maps to the name None, and names must match whole: a prefix of a real name
    // finds nothing.
    EXPECT_EQ(Policy_Name(Policy_None_Uri), "None");
    EXPECT_EQ(Policy_By_Name("Basic256Sha"), nullptr);
}

TEST(UA_Crypto, Aes_And_Rsa_Round_Trips) {
    std::string data(64, 'x');
    const std::string original = data;
    const std::string key(32, 'k'), iv(16, 'i');
    // 64 bytes are four AES blocks; encrypting and decrypting with the same key and IV must
    // restore them.
    ASSERT_TRUE(Aes_Cbc(true, key, iv, data));
    EXPECT_NE(data, original);
    ASSERT_TRUE(Aes_Cbc(false, key, iv, data));
    EXPECT_EQ(data, original);
    std::string odd(15, 'x');
    // 15 bytes are not a whole block, and Aes_Cbc refuses them instead of padding.
    EXPECT_FALSE(Aes_Cbc(true, key, iv, odd));

    const test::User_Certificate c = test::Make_Certificate();
    std::string error;
    const TRsa_Key priv = Private_Key_From_Pem(c.privateKeyPem.toStdString(), error);
    const TRsa_Key pub = Public_Key_Of_Certificate(c.der, error);
    ASSERT_FALSE(priv.Is_Null());
    ASSERT_FALSE(pub.Is_Null());
    for (const TRsa_Signature s :
         {TRsa_Signature::Pkcs1_Sha1, TRsa_Signature::Pkcs1_Sha256, TRsa_Signature::Pss_Sha256}) {
        std::string signature;
        ASSERT_TRUE(Rsa_Sign(priv, s, "data", signature, error));
        // Every scheme gives a 256-byte signature, the size of the generated key, and a changed
        // message fails verification.
        EXPECT_EQ(signature.size(), 256u);
        EXPECT_TRUE(Rsa_Verify(pub, s, "data", signature));
        EXPECT_FALSE(Rsa_Verify(pub, s, "date", signature));
    }
    const std::string plain(600, 'p'); // several blocks
    for (const TRsa_Padding p : {TRsa_Padding::Pkcs1, TRsa_Padding::Oaep_Sha1, TRsa_Padding::Oaep_Sha256}) {
        std::string cipher, back;
        ASSERT_TRUE(Rsa_Encrypt(pub, p, plain, cipher, error));
        const std::size_t block = Rsa_Plain_Block(256, p);
        // The plain text is cut into blocks of Rsa_Plain_Block bytes, and each becomes one
        // 256-byte cipher block. If a block took 214 bytes, 600 bytes would need three blocks, or
        // 768 cipher bytes.
        EXPECT_EQ(cipher.size(), (plain.size() + block - 1) / block * 256u);
        ASSERT_TRUE(Rsa_Decrypt(priv, p, cipher, back, error));
        EXPECT_EQ(back, plain);
    }
}

// ---------------------------------------------------------------- chunks of a secured channel

// Two ends of a channel in one process: the client's policy and its mirror image, which
// plays the server (own and peer certificates swapped, nonces the other way round).
struct Channel_Pair {
    Channel_Pair(const TPolicy_Info& info, bool encrypt) {
        // Both certificates are static, so they are made once and shared by every pair built in
        // the process.
        static const test::User_Certificate a = test::Make_Certificate("urn:a");
        static const test::User_Certificate b = test::Make_Certificate("urn:b");
        std::string error;
        const TRsa_Key aKey = Private_Key_From_Pem(a.privateKeyPem.toStdString(), error);
        const TRsa_Key bKey = Private_Key_From_Pem(b.privateKeyPem.toStdString(), error);
        // The client owns a's certificate and key and sees b as its peer; the server is the same
        // with a and b swapped.
        client = std::make_unique<TSecure_Policy>(info, encrypt, a.der, aKey, b.der,
                                                  Public_Key_Of_Certificate(b.der, error));
        server = std::make_unique<TSecure_Policy>(info, encrypt, b.der, bKey, a.der,
                                                  Public_Key_Of_Certificate(a.der, error));
        const std::string clientNonce = client->New_Client_Nonce();
        const std::string serverNonce = server->New_Client_Nonce();
        // Each side takes the other's nonce as the server nonce under token 7, so both derive
        // matching keys for that token. The error results are not checked here.
        client->Take_Server_Nonce(7, serverNonce, error);
        server->Take_Server_Nonce(7, clientNonce, error);
    }
    std::unique_ptr<TSecure_Policy> client;
    std::unique_ptr<TSecure_Policy> server;
};

TEST(UA_Secure_Channel, Every_Policy_And_Mode_Round_Trips_And_Detects_Tampering) {
    // A 20003-byte body forces several chunks. It is run for 5 policies, sign and encrypt, and OPN
    // and MSG: 20 combinations.
    const std::string body = std::string(20000, 'b') + "end"; // several chunks
    for (const char* name :
         {"Basic128Rsa15", "Basic256", "Basic256Sha256", "Aes128_Sha256_RsaOaep", "Aes256_Sha256_RsaPss"}) {
        for (const bool encrypt : {false, true}) {
            for (const char* type : {"OPN", "MSG"}) {
                SCOPED_TRACE(std::string(name) + (encrypt ? " encrypt " : " sign ") + type);
                Channel_Pair pair(*Policy_By_Name(name), encrypt);
                TSecured_Send how;
                how.messageType = type;
                how.channelId = 3;
                how.tokenId = 7;
                how.requestId = 9;
                std::uint32_t sequence = 0;
                std::string error;
                const std::vector<std::string> chunks =
                    Build_Chunks(how, body, sequence, *pair.client, error);
                ASSERT_FALSE(chunks.empty()) << error;
                EXPECT_GT(chunks.size(), 1u);
                std::string received;
                for (const std::string& c : chunks) {
                    EXPECT_LE(c.size(), how.chunkSize);
                    // The body travels encrypted whenever it is meant to.
                    if (encrypt || std::string(type) == "OPN") {
                        EXPECT_EQ(c.find("bbbbbbbbbbbbbbbb"), std::string::npos);
                    }
                    TChunk chunk;
                    ASSERT_TRUE(Parse_Chunk(c, chunk, *pair.server, error)) << error;
                    EXPECT_EQ(chunk.requestId, 9u);
                    received += chunk.body;
                    // One changed byte anywhere after the message header is noticed.
                    std::string bad = c;
                    // Flipping one bit of the middle byte must make Parse_Chunk fail, whether that
                    // byte is part of the signature, the padding or the body.
                    bad[bad.size() / 2] ^= 0x40;
                    TChunk ignored;
                    EXPECT_FALSE(Parse_Chunk(bad, ignored, *pair.server, error));
                }
                EXPECT_EQ(received, body);
            }
        }
    }
}

TEST(UA_Secure_Channel, Renewed_Token_Keeps_The_Old_Keys_For_Chunks_On_The_Way) {
    Channel_Pair pair(*Policy_By_Name("Basic256Sha256"), true);
    TSecured_Send how;
    how.tokenId = 7;
    std::uint32_t sequence = 0;
    std::string error;
    // Chunks built by the server under token 7, before renewal, must still parse on the client
    // after it has moved to token 8.
    const std::vector<std::string> old = Build_Chunks(how, "before", sequence, *pair.server, error);
    // Renewal: new nonces, token 8.
    const std::string c = pair.client->New_Client_Nonce();
    const std::string s = pair.server->New_Client_Nonce();
    ASSERT_TRUE(pair.client->Take_Server_Nonce(8, s, error));
    ASSERT_TRUE(pair.server->Take_Server_Nonce(8, c, error));
    how.tokenId = 8;
    const std::vector<std::string> renewed = Build_Chunks(how, "after", sequence, *pair.server, error);
    TChunk chunk;
    ASSERT_TRUE(Parse_Chunk(old[0], chunk, *pair.client, error)) << error;
    EXPECT_EQ(chunk.body, "before");
    ASSERT_TRUE(Parse_Chunk(renewed[0], chunk, *pair.client, error)) << error;
    EXPECT_EQ(chunk.body, "after");
    // A token never issued is refused.
    std::string unknown = renewed[0];
    // Offset 12 follows the 8-byte message header and the 4-byte channel id, where the token id is
    // expected. Setting it to 42 names a token that was never issued.
    unknown[12] = 42;
    EXPECT_FALSE(Parse_Chunk(unknown, chunk, *pair.client, error));
    EXPECT_NE(error.find("security token"), std::string::npos);
}

// A server may send its certificate followed by its chain: the thumbprint, and what the
// trust store keeps, are of its own certificate only.
TEST(UA_Secure_Channel, Thumbprint_Of_A_Chain_Is_That_Of_Its_First_Certificate) {
    const test::User_Certificate leaf = test::Make_Certificate("urn:leaf");
    const test::User_Certificate ca = test::Make_Certificate("urn:ca");
    // DER certificates can simply be concatenated; the chain is the leaf followed by the CA.
    const std::string chain = leaf.der + ca.der;
    std::string error;
    const TRsa_Key key = Private_Key_From_Pem(ca.privateKeyPem.toStdString(), error);
    TSecure_Policy policy(*Policy_By_Code(3), true, ca.der, key, chain,
                          Public_Key_Of_Certificate(chain, error));
    // The thumbprint is the SHA-1 of the leaf alone, not of the whole chain.
    EXPECT_EQ(policy.Receiver_Thumbprint(), Hash(TDigest::Sha1, leaf.der));
    EXPECT_EQ(First_Certificate(chain), leaf.der);
    QTemporaryDir home;
    const TTrust_Store store(Pki_Folder(home.path()));
    QString why;
    // Trusting the chain stores the leaf, so the leaf alone and the whole chain are both trusted
    // afterwards.
    ASSERT_TRUE(store.Trust(chain, why));
    EXPECT_TRUE(store.Is_Trusted(chain));
    EXPECT_TRUE(store.Is_Trusted(leaf.der));
    // Bytes that do not start with a certificate give an empty result.
    EXPECT_TRUE(First_Certificate("garbage").empty());
}

// ---------------------------------------------------------------- own certificate and trust

TEST(UA_Pki, Own_Certificate_Is_Created_Once_And_Renewed_On_Request) {
    QTemporaryDir home;
    const QString pki = Pki_Folder(home.path());
    TOwn_Certificate own;
    QString error;
    bool created = false;
    // The first load in an empty PKI folder creates the certificate and reports created.
    ASSERT_TRUE(Load_Own_Certificate(pki, own, error, &created)) << error.toStdString();
    EXPECT_TRUE(created);
    EXPECT_EQ(own.key.Bytes(), 256u);
    TCertificate_Info info;
    std::string why;
    ASSERT_TRUE(Read_Certificate(own.der, info, why));
    EXPECT_EQ(info.applicationUri, Application_Uri);
    EXPECT_TRUE(info.selfSigned);
    // Validity must exceed four years of 365 days, measured in seconds.
    EXPECT_GT(info.notAfter - info.notBefore, 4 * 365 * 86400LL);
    EXPECT_TRUE(QFile::exists(pki + "/own/certs/quillon.der"));
    EXPECT_TRUE(QFile::exists(pki + "/own/private/quillon.pem"));
    // The private key file must not be readable by the group or by others.
    EXPECT_EQ(QFile::permissions(pki + "/own/private/quillon.pem") &
                  (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              0);
    // A second load finds the stored files and must return the same certificate without creating
    // one.
    TOwn_Certificate again;
    ASSERT_TRUE(Load_Own_Certificate(pki, again, error, &created));
    EXPECT_FALSE(created);
    EXPECT_EQ(again.der, own.der);
    TOwn_Certificate renewed;
    // Renewal always makes a different certificate, replacing the stored one.
    ASSERT_TRUE(Renew_Own_Certificate(pki, renewed, error));
    EXPECT_NE(renewed.der, own.der);
    // A damaged key gives a new certificate instead of a failure.
    QFile key(pki + "/own/private/quillon.pem");
    ASSERT_TRUE(key.open(QIODevice::WriteOnly));
    key.write("garbage");
    key.close();
    ASSERT_TRUE(Load_Own_Certificate(pki, again, error, &created));
    EXPECT_TRUE(created);
    EXPECT_NE(again.der, renewed.der);
}

TEST(UA_Pki, Server_Certificate_Checks) {
    const test::User_Certificate c = test::Make_Certificate("urn:server:x");
    TCertificate_Info info;
    std::string why;
    ASSERT_TRUE(Read_Certificate(c.der, info, why));
    const std::int64_t now = QDateTime::currentSecsSinceEpoch();
    struct Case {
        QString host;
        std::string applicationUri;
        std::int64_t now;
        bool usable;
        int warnings;
    };
    // Host names compare without case. A certificate without an application URI, or with another
    // one, or outside its validity window is unusable. A host the certificate does not name only
    // adds a warning.
    const Case cases[] = {
        {"localhost", "urn:server:x", now, true, 0},
        {"LOCALHOST", "urn:server:x", now, true, 0},
        {"localhost", "", now, false, 0},                            // no application named: nothing to match
        {"127.0.0.5", "urn:server:x", now, true, 1},                 // host differs: a warning only
        {"localhost", "urn:server:y", now, false, 0},                // another application
        {"localhost", "urn:server:x", info.notAfter + 10, false, 0}, // expired
        {"localhost", "urn:server:x", info.notBefore - 10, false, 0}, // not valid yet
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.host.toStdString() + " " + k.applicationUri);
        TServer_Check check;
        const QString error = Check_Server_Certificate(c.der, k.host, k.applicationUri, k.now, check);
        EXPECT_EQ(error.isEmpty(), k.usable) << error.toStdString();
        EXPECT_EQ(check.warnings.size(), k.warnings);
        if (k.warnings) {
            // The warning names the host as typed and the host the certificate holds, which is
            // localhost for Make_Certificate.
            EXPECT_EQ(check.warnings[0].Text(),
                      T(Txt_Trust_Host_Differs).arg(k.host, QStringLiteral("localhost")));
        }
    }
    TServer_Check check;
    // Bytes that are no certificate give an error even with an empty application URI.
    EXPECT_FALSE(Check_Server_Certificate("no certificate", "localhost", "", now, check).isEmpty());
}

TEST(UA_Pki, Trust_Store_Knows_Certificates_And_Changed_Ones) {
    QTemporaryDir home;
    const TTrust_Store store(Pki_Folder(home.path()));
    const test::User_Certificate first = test::Make_Certificate("urn:server:x");
    const test::User_Certificate second = test::Make_Certificate("urn:server:x");
    const test::User_Certificate other = test::Make_Certificate("urn:server:other");
    TCertificate_Info firstInfo, secondInfo, otherInfo;
    std::string why;
    Read_Certificate(first.der, firstInfo, why);
    Read_Certificate(second.der, secondInfo, why);
    Read_Certificate(other.der, otherInfo, why);
    EXPECT_FALSE(store.Is_Trusted(first.der));
    QString error;
    ASSERT_TRUE(store.Trust(first.der, error)) << error.toStdString();
    // A trusted certificate is kept as a file named by its SHA-1 thumbprint with .der added.
    EXPECT_TRUE(QFile::exists(store.Folder() + "/" + QString::fromStdString(firstInfo.sha1) + ".der"));
    EXPECT_TRUE(store.Is_Trusted(first.der));
    // A second certificate with the same application URI is not trusted by the first one's file.
    EXPECT_FALSE(store.Is_Trusted(second.der));
    // Trusted_Before finds an earlier certificate of the same application URI and returns its
    // thumbprint. It returns nothing for the certificate itself or for another application.
    EXPECT_EQ(store.Trusted_Before(secondInfo), QString::fromStdString(firstInfo.sha1));
    EXPECT_TRUE(store.Trusted_Before(firstInfo).isEmpty());
    EXPECT_TRUE(store.Trusted_Before(otherInfo).isEmpty());
    // The thumbprints are hex text: 40 characters for SHA-1 and 64 for SHA-256.
    EXPECT_EQ(firstInfo.sha1.size(), 40u);
    EXPECT_EQ(firstInfo.sha256.size(), 64u);
}

TEST(UA_Pki, Trust_Store_Lists_Its_Certificates_And_Removes_Them_By_Thumbprint) {
    QTemporaryDir home;
    const TTrust_Store store(Pki_Folder(home.path()));
    EXPECT_TRUE(store.List().empty()); // no folder yet
    const test::User_Certificate a = test::Make_Certificate("urn:server:a");
    const test::User_Certificate b = test::Make_Certificate("urn:server:b");
    QString error;
    ASSERT_TRUE(store.Trust(a.der, error)) << error.toStdString();
    ASSERT_TRUE(store.Trust(b.der, error)) << error.toStdString();
    // A file that is no certificate is not listed (nor removed).
    test::Write_All(store.Folder() + QStringLiteral("/junk.der"), "not a certificate");
    const std::vector<TTrusted_Certificate> list = store.List();
    ASSERT_EQ(list.size(), 2u);
    TCertificate_Info aInfo;
    std::string why;
    ASSERT_TRUE(Read_Certificate(a.der, aInfo, why));
    const auto listed = std::find_if(
        list.begin(), list.end(), [&](const TTrusted_Certificate& c) { return c.info.sha1 == aInfo.sha1; });
    ASSERT_NE(listed, list.end());
    // Each listed entry gives the file name in the folder and the certificate's details.
    EXPECT_EQ(listed->file, QString::fromStdString(aInfo.sha1) + QStringLiteral(".der"));
    EXPECT_EQ(listed->info.subject, aInfo.subject);
    EXPECT_EQ(listed->info.notAfter, aInfo.notAfter);

    ASSERT_TRUE(store.Remove(aInfo.sha1, error)) << error.toStdString();
    EXPECT_FALSE(store.Is_Trusted(a.der));
    EXPECT_TRUE(store.Is_Trusted(b.der));
    EXPECT_EQ(store.List().size(), 1u);
    // Removing a thumbprint that has no file counts as success.
    EXPECT_TRUE(store.Remove(aInfo.sha1, error)); // gone already: nothing to do
    // Nothing but a thumbprint names a file to remove.
    for (const char* name : {"junk", "../trusted/junk", "", "ABCDEF", "../../PKI/own/certs/quillon"}) {
        error.clear();
        EXPECT_FALSE(store.Remove(name, error)) << name;
        EXPECT_FALSE(error.isEmpty()) << name;
    }
    EXPECT_TRUE(QFile::exists(store.Folder() + QStringLiteral("/junk.der")));
}

// ---------------------------------------------------------------- against the server

class Secure_Scan : public ::testing::Test {
protected:
    void SetUp() override {
        if (test::Shared_Server().url().isEmpty())
            GTEST_FAIL() << test::Shared_Server().error().toStdString();
    }
    static QString Url() { return test::Shared_Server().url(); }
    // The PKI folder lies in this fixture's temporary directory, so each test starts with no own
    // certificate and an empty trust store. Authorization 1 adds the user name and password; 2
    // adds the trusted user certificate and its key.
    TConnect_Settings settings(int type, int policy, int authorization = 0) const {
        TConnect_Settings s;
        s.url = Url();
        s.securityType = type;
        s.securityPolicy = policy;
        s.authorization = authorization;
        s.pkiFolder = Pki_Folder(home_.path());
        if (authorization == 1) {
            s.userName = QStringLiteral("operator");
            s.password = QStringLiteral("Quillon-2024!");
        } else if (authorization == 2) {
            s.certificate = test::Trusted_User().certificatePem;
            s.privateKey = test::Trusted_User().privateKeyPem;
        }
        return s;
    }
    // The node ids below Objects/Quillon.
    static std::set<std::string> Own(const test::Scan_Outcome& r) {
        std::set<std::string> own;
        for (const TScan_Variable& v : r.variables)
            if (v.path.rfind("Objects/Quillon/", 0) == 0) own.insert(v.node.To_String());
        return own;
    }
    QTemporaryDir home_;
};

TEST_F(Secure_Scan, Every_Policy_Mode_And_Login_Finds_What_The_Open_Channel_Finds) {
    const test::Scan_Outcome plain = test::Scan(settings(0, 0));
    ASSERT_TRUE(plain.ok) << plain.error.toStdString();
    const std::set<std::string> expected = Own(plain);
    // The plain scan must find 31 own variables, and every secured scan must find the same set.
    EXPECT_EQ(expected.size(), 31u);
    TFixed_Trust trust(TTrust_Answer::Always);
    struct Case {
        int type;
        int policy;
        int authorization;
    };
    std::vector<Case> cases;
    // Four policies, two security types and three logins give 24 scans; the two open-channel
    // logins below make 26.
    for (const int policy : {3, 4, 5, 2})
        for (const int type : {1, 2})
            for (const int authorization : {0, 1, 2}) cases.push_back({type, policy, authorization});
    // A password and a certificate login on the open channel: both protected by the token policy.
    cases.push_back({0, 0, 1});
    cases.push_back({0, 0, 2});
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 / %2 / %3")
                         .arg(Security_Type_To_Str(c.type), Security_Policy_To_Str(c.policy),
                              Authorization_To_Str(c.authorization))
                         .toStdString());
        TConnect_Settings s = settings(c.type, c.policy, c.authorization);
        s.trust = &trust;
        const test::Scan_Outcome r = test::Scan(s);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(Own(r), expected);
        EXPECT_EQ(r.variables.size(), plain.variables.size())
            << r.warning.toStdString() << " / " << plain.warning.toStdString();
    }
    // Asked once: then the certificate is trusted always.
    EXPECT_EQ(trust.asked, 1);
}

// The trust window as the scan's question: it shows while the scan waits, and its answer
// counts.
TEST_F(Secure_Scan, Trust_Window_Answers_For_The_Scan) {
    TProgram program;
    program.Set_Program_Folder(home_.path());
    test::Scripted_Platform scripted;
    TPlatform& platform = scripted.platform;
    TFTrust_Server_Certificate window(program, platform);
    QString shownSha1;
    QTimer press;
    press.setInterval(20);
    // The timer polls every 20 ms and does nothing until the trust window is the active modal
    // widget. It then records the shown SHA-1 without its colons, stops itself and presses Trust
    // Always.
    QObject::connect(&press, &QTimer::timeout, &window, [&] {
        if (QApplication::activeModalWidget() != &window) return;
        shownSha1 = window.E_Sha1->text().remove(QLatin1Char(':'));
        press.stop();
        QTest::mouseClick(window.Btn_Trust_Always, Qt::LeftButton);
    });
    press.start();
    TConnect_Settings s = settings(2, 4, 1);
    s.trust = &window;
    const test::Scan_Outcome r = test::Scan(s);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(shownSha1.size(), 40);
    // The answer counts only if the trust store now holds a file named by the thumbprint the
    // window showed.
    EXPECT_TRUE(QFile::exists(s.pkiFolder + "/trusted/" + shownSha1 + ".der"));
}

// The oldest policy: servers (and their crypto libraries) often refuse it now; then the
// message says so.
TEST_F(Secure_Scan, Oldest_Policy_Works_Or_Is_Refused_Clearly) {
    TFixed_Trust trust(TTrust_Answer::Once);
    for (const int type : {1, 2}) {
        TConnect_Settings s = settings(type, 1);
        s.trust = &trust;
        const test::Scan_Outcome r = test::Scan(s);
        // Success is accepted. Otherwise the error must be the secure-failure message and must
        // name the policy.
        if (r.ok) continue;
        EXPECT_TRUE(r.error.startsWith(T(Txt_Scan_Secure_Failed).arg(Url(), QString())))
            << r.error.toStdString();
        EXPECT_TRUE(r.error.contains(QLatin1String("Basic128Rsa15"))) << r.error.toStdString();
    }
}

TEST_F(Secure_Scan, Unknown_Server_Certificate_Is_Refused_With_Its_Thumbprint) {
    // No one to ask, or a refusal: the same message.
    TFixed_Trust refuse(TTrust_Answer::Refuse);
    // A null decision gets no question at all, and a refusal answers no; both must give the
    // unknown-certificate message with the 40-digit thumbprint.
    for (ITrust_Decision* decision :
         {static_cast<ITrust_Decision*>(nullptr), static_cast<ITrust_Decision*>(&refuse)}) {
        TConnect_Settings s = settings(2, 3);
        s.trust = decision;
        const test::Scan_Outcome r = test::Scan(s);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.variables.empty());
        const QRegularExpression thumb(QStringLiteral("\\b[0-9A-F]{40}\\b"));
        const QString sha1 = thumb.match(r.error).captured();
        ASSERT_FALSE(sha1.isEmpty()) << r.error.toStdString();
        EXPECT_EQ(r.error, T(Txt_Trust_Unknown).arg(Url(), sha1));
    }
    // Only the refusing decision was asked, once.
    ASSERT_EQ(refuse.asked, 1);
    // What the question shows: the server's certificate, with the host as typed (an address
    // the certificate does not name) as a warning.
    const TServer_Check& check = refuse.last;
    EXPECT_EQ(check.url, Url());
    EXPECT_FALSE(check.info.subject.empty());
    EXPECT_EQ(check.info.sha256.size(), 64u);
    EXPECT_FALSE(check.Changed());
    ASSERT_EQ(check.warnings.size(), 1);
    EXPECT_TRUE(check.warnings[0].Text().contains(test::Shared_Server().host()));
    // Neither refusal may store anything in the trusted folder.
    EXPECT_TRUE(QDir(Pki_Folder(home_.path()) + "/trusted").isEmpty());
}

TEST_F(Secure_Scan, Trust_Once_Asks_Again_Trust_Always_Does_Not) {
    TFixed_Trust once(TTrust_Answer::Once);
    TConnect_Settings s = settings(1, 3);
    s.trust = &once;
    // Trust once lets each scan through but stores nothing, so it is asked on every scan and a
    // scan with no decision fails.
    ASSERT_TRUE(test::Scan(s).ok);
    ASSERT_TRUE(test::Scan(s).ok);
    EXPECT_EQ(once.asked, 2);
    s.trust = nullptr;
    EXPECT_FALSE(test::Scan(s).ok);
    TFixed_Trust always(TTrust_Answer::Always);
    s.trust = &always;
    // Trust always stores the certificate, so a later scan without any decision succeeds, and
    // exactly one file is kept.
    ASSERT_TRUE(test::Scan(s).ok);
    s.trust = nullptr;
    const test::Scan_Outcome r = test::Scan(s);
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(always.asked, 1);
    EXPECT_EQ(QDir(Pki_Folder(home_.path()) + "/trusted").entryList(QDir::Files).size(), 1);
}

TEST_F(Secure_Scan, Changed_Server_Certificate_Is_Warned_About) {
    // Find the server's application URI, then trust another certificate of it.
    TFixed_Trust probe(TTrust_Answer::Refuse);
    TConnect_Settings s = settings(2, 3);
    s.trust = &probe;
    // The refused probe scan is made only to learn the server's application URI from the question.
    test::Scan(s);
    ASSERT_EQ(probe.asked, 1);
    // A new certificate with the same application URI is trusted, so the server's real certificate
    // now counts as changed.
    const test::User_Certificate earlier = test::Make_Certificate(probe.last.info.applicationUri);
    QString error;
    ASSERT_TRUE(TTrust_Store(s.pkiFolder).Trust(earlier.der, error));
    TCertificate_Info earlierInfo;
    std::string why;
    Read_Certificate(earlier.der, earlierInfo, why);

    TFixed_Trust refuse(TTrust_Answer::Refuse);
    s.trust = &refuse;
    const test::Scan_Outcome r = test::Scan(s);
    EXPECT_FALSE(r.ok);
    ASSERT_TRUE(refuse.last.Changed());
    EXPECT_EQ(refuse.last.previousSha1, QString::fromStdString(earlierInfo.sha1));
    const QString now = QString::fromStdString(refuse.last.info.sha1);
    // The error is the changed-certificate text, a space, and then the unknown-certificate text,
    // both naming the current thumbprint.
    EXPECT_EQ(r.error, T(Txt_Trust_Changed).arg(Url(), now, refuse.last.previousSha1) + QLatin1Char(' ') +
                           T(Txt_Trust_Unknown).arg(Url(), now));
}

TEST_F(Secure_Scan, Refusals_Have_Their_Own_Messages) {
    TFixed_Trust trust(TTrust_Answer::Always);
    struct Case {
        const char* what;
        TConnect_Settings settings;
        int text;
        const char* contains;
    };
    TConnect_Settings wrongPassword = settings(2, 3, 1);
    wrongPassword.password = QStringLiteral("wrong");
    TConnect_Settings strangerCertificate = settings(2, 3, 2);
    const test::User_Certificate stranger = test::Make_Certificate();
    strangerCertificate.certificate = stranger.certificatePem;
    strangerCertificate.privateKey = stranger.privateKeyPem;
    TConnect_Settings wrongKey = settings(2, 3, 2);
    wrongKey.privateKey = stranger.privateKeyPem;
    TConnect_Settings noPem = settings(2, 3, 2);
    noPem.certificate = QStringLiteral("-----BEGIN CERTIFICATE-----\nAAAA\n-----END CERTIFICATE-----\n");
    // The server refuses a wrong password and an untrusted user certificate with a status name
    // starting with Bad. A key that does not fit the certificate, or a PEM without a usable
    // certificate, fails before login and mentions the user certificate. Signing with policy None
    // finds no endpoint, and the message lists the endpoint the server offers.
    const Case cases[] = {
        {"wrong password", wrongPassword, Txt_Scan_Login_Refused, "Bad"},
        {"user certificate not trusted by the server", strangerCertificate, Txt_Scan_Login_Refused, "Bad"},
        {"key of another certificate", wrongKey, Txt_Scan_Secure_Failed, "user certificate"},
        {"no certificate", noPem, Txt_Scan_Secure_Failed, "user certificate"},
        {"policy None signed", settings(1, 0), Txt_Scan_No_Endpoint, "Sign and Encrypt / Basic 256 SHA 256"},
    };
    // Each case is copied, so its trust pointer can be set while the table stays const.
    for (Case c : cases) {
        SCOPED_TRACE(c.what);
        c.settings.trust = &trust;
        const test::Scan_Outcome r = test::Scan(c.settings);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.error.startsWith(T(c.text).arg(Url()).section(QLatin1Char('%'), 0, 0).left(30)))
            << r.error.toStdString();
        EXPECT_TRUE(r.error.contains(QLatin1String(c.contains))) << r.error.toStdString();
    }
}

// A channel whose token lives 2.5 s is renewed with new nonces and keys; the session goes on.
TEST_F(Secure_Scan, Secured_Token_Is_Renewed) {
    TFixed_Trust trust(TTrust_Answer::Once);
    TConnect_Settings s = settings(2, 5);
    s.trust = &trust;
    test::Expect_Token_Renewed(s);
}

// ---------------------------------------------------------------- the command line

TEST_F(Secure_Scan, Command_Line_Security_Flags) {
    const QString home = home_.path();
    // Every run gets the same home folder, the scan command and the server address; only the flags
    // given differ.
    const auto run = [&](QStringList args) {
        return test::Run_Program(QStringLiteral("quillon-cli"),
                                 QStringList{QStringLiteral("--home"), home, QStringLiteral("scan"), Url()} +
                                     args);
    };
    // With no trust flag, an unknown server certificate exits with 1. Standard error holds only
    // the unknown-certificate message, with the thumbprint reused below.
    const test::Run_Result refused = run({"--security", "sign-encrypt"});
    EXPECT_EQ(refused.exitCode, 1);
    const QString message = QString::fromUtf8(refused.err).trimmed();
    const QString sha1 = QRegularExpression(QStringLiteral("\\b[0-9A-F]{40}\\b")).match(message).captured();
    EXPECT_FALSE(sha1.isEmpty()) << message.toStdString();
    EXPECT_EQ(message, T(Txt_Trust_Unknown).arg(Url(), sha1));

    // --trust-server stores the certificate under the thumbprint seen before and creates the own
    // certificate in the home's PKI folder.
    const test::Run_Result trusted =
        run({"--security", "sign", "--policy", "Aes128_Sha256_RsaOaep", "--trust-server"});
    ASSERT_EQ(trusted.exitCode, 0) << trusted.err.toStdString();
    EXPECT_TRUE(trusted.out.contains("ns=1;s=Access.WriteOnly\tInt16\tWrite")) << trusted.out.toStdString();
    EXPECT_TRUE(QFile::exists(home + "/PKI/trusted/" + sha1 + ".der"));
    EXPECT_TRUE(QFile::exists(home + "/PKI/own/certs/quillon.der"));

    // Kept: no flag needed any more; the policy also by its text in the server records, and
    // the user certificate from PEM files.
    QFile cert(home + "/user.pem"), key(home + "/user.key");
    ASSERT_TRUE(cert.open(QIODevice::WriteOnly) && key.open(QIODevice::WriteOnly));
    cert.write(test::Trusted_User().certificatePem.toUtf8());
    key.write(test::Trusted_User().privateKeyPem.toUtf8());
    cert.close();
    key.close();
    // The server is trusted from the earlier run, so no flag is needed. The policy is given by its
    // display text, and the login comes from the PEM files.
    const test::Run_Result login = run({"--security", "sign-encrypt", "--policy", "AES 256 SHA 256 RSA PSS",
                                        "--cert", cert.fileName(), "--key", key.fileName(), "--json"});
    ASSERT_EQ(login.exitCode, 0) << login.err.toStdString();
    EXPECT_TRUE(login.out.contains("\"ns=1;s=Access.WriteOnly\"")) << login.out.left(300).toStdString();

    struct Usage_Case {
        QStringList args;
        int exitCode;
    };
    // Each case is a usage error with exit code 2: an unknown security mode, an unknown policy, a
    // policy without security, a certificate without a key, a missing certificate file, and a
    // password login combined with a certificate login.
    const Usage_Case usage[] = {
        {{"--security", "encrypt"}, 2},
        {{"--security", "sign", "--policy", "Basic512"}, 2},
        {{"--policy", "Basic256Sha256"}, 2}, // a policy without security
        {{"--cert", cert.fileName()}, 2},    // a certificate without key
        {{"--cert", home + "/missing.pem", "--key", key.fileName()}, 2},
        {{"--user", "operator", "--password", "x", "--cert", cert.fileName(), "--key", key.fileName()}, 2},
    };
    for (const Usage_Case& u : usage) {
        SCOPED_TRACE(u.args.join(' ').toStdString());
        EXPECT_EQ(run(u.args).exitCode, u.exitCode);
    }
}

} // namespace
