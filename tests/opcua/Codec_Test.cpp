// The socket-free layers of the OPC UA client: binary codec, framing, password preparation,
// data type mapping and the record conversions.
#include "opcua/core/OPC_UA_Search.h"
#include "opcua/core/UA_Binary.h"
#include "opcua/core/UA_Framing.h"
#include "opcua/core/UA_Scanner.h"
#include "opcua/core/UA_Security.h"
#include "opcua/core/UA_Status.h"
#include "opcua/core/UA_Types.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

using namespace quillon;
using namespace quillon::ua;

namespace {

// Each int is cast to char, so values above 127 such as 0xFF keep their bit pattern in the string.
std::string Bytes(std::initializer_list<int> b) {
    std::string s;
    for (int x : b) s.push_back(static_cast<char>(x));
    return s;
}

// The value is encoded into a fresh string, which lets the tests compare the bytes of the original
// with those of its decoded copy.
std::string Encode(const TValue& v) {
    std::string out;
    TEncoder(out).Value(v);
    return out;
}

// Wire forms fixed by the protocol.
TEST(UA_Binary, Node_Id_Encodings) {
    // Each case holds one node id form together with its expected wire bytes and its text form.
    struct Case {
        TNode_Id id;
        std::string wire;
        const char* text;
    };
    TNode_Id text{1, TId_Type::String, 0, "Hot", {}};
    TNode_Id guid{0,
                  TId_Type::Guid,
                  0,
                  {},
                  {0x72962B91, 0xFA75, 0x4AE6, {0x8D, 0x28, 0xB4, 0x04, 0xDC, 0x7D, 0xAF, 0x63}}};
    TNode_Id opaque{2, TId_Type::Opaque, 0, Bytes({1, 2, 3, 0xFF}), {}};
    const Case cases[] = {
        {TNode_Id::Numeric(0, 72), Bytes({0x00, 0x48}), "i=72"},
        {TNode_Id::Numeric(5, 1025), Bytes({0x01, 0x05, 0x01, 0x04}), "ns=5;i=1025"},
        {TNode_Id::Numeric(300, 70000), Bytes({0x02, 0x2C, 0x01, 0x70, 0x11, 0x01, 0x00}), "ns=300;i=70000"},
        {text, Bytes({0x03, 0x01, 0x00, 0x03, 0, 0, 0, 'H', 'o', 't'}), "ns=1;s=Hot"},
        {guid,
         Bytes({0x04, 0, 0, 0x91, 0x2B, 0x96, 0x72, 0x75, 0xFA, 0xE6, 0x4A, 0x8D, 0x28, 0xB4, 0x04, 0xDC,
                0x7D, 0xAF, 0x63}),
         "g=72962B91-FA75-4AE6-8D28-B404DC7DAF63"},
        {opaque, Bytes({0x05, 0x02, 0x00, 0x04, 0, 0, 0, 1, 2, 3, 0xFF}), "ns=2;b=AQID/w=="},
    };
    // Each case is checked three ways: the encoding must equal the wire bytes, decoding must give
    // back the same id, and To_String must give the text.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string out;
        TEncoder(out).Node_Id(c.id);
        EXPECT_EQ(out, c.wire);
        TDecoder d(out);
        EXPECT_EQ(d.Node_Id(), c.id);
        // Ok shows there was no decode error, and At_End shows that every byte was consumed and
        // none left over.
        EXPECT_TRUE(d.Ok() && d.At_End());
        EXPECT_EQ(c.id.To_String(), c.text);
    }
}

// Every built-in kind survives encoding and decoding.
TEST(UA_Binary, Every_Builtin_Round_Trips) {
    std::vector<TValue> values;
    // Builds a scalar of kind k and lets set fill only the fields that kind uses; all kinds share
    // the same fields i, u, f, s, s2, node, guid and items.
    auto add = [&](TKind k, auto set) {
        TValue v = TValue::Scalar(k);
        set(v);
        values.push_back(v);
    };
    add(TKind::Boolean, [](TValue& v) { v.i = 1; });
    add(TKind::SByte, [](TValue& v) { v.i = -5; });
    add(TKind::Byte, [](TValue& v) { v.u = 250; });
    // Most values sit near the limits of their type, so any truncation or sign loss in the codec
    // would change them.
    add(TKind::Int16, [](TValue& v) { v.i = -30000; });
    add(TKind::UInt16, [](TValue& v) { v.u = 65000; });
    add(TKind::Int32, [](TValue& v) { v.i = -2000000000; });
    add(TKind::UInt32, [](TValue& v) { v.u = 4000000000u; });
    add(TKind::Int64, [](TValue& v) { v.i = -(1LL << 50); });
    add(TKind::UInt64, [](TValue& v) { v.u = 1ULL << 63; });
    add(TKind::Float, [](TValue& v) { v.f = 1.5; });
    add(TKind::Double, [](TValue& v) { v.f = -2.125e100; });
    add(TKind::String, [](TValue& v) { v.s = "Grüße"; });
    // DateTime is carried in the signed integer field i.
    add(TKind::DateTime, [](TValue& v) { v.i = 133000000000000000LL; });
    add(TKind::Guid, [](TValue& v) { v.guid = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}}; });
    add(TKind::ByteString, [](TValue& v) { v.s = Bytes({0, 1, 2}); });
    add(TKind::XmlElement, [](TValue& v) { v.s = "<a/>"; });
    add(TKind::NodeId, [](TValue& v) { v.node = TNode_Id::Numeric(3, 99); });
    add(TKind::ExpandedNodeId, [](TValue& v) {
        v.node = TNode_Id::Numeric(0, 85);
        v.s = "urn:x";
        v.u = 2;
    });
    add(TKind::StatusCode, [](TValue& v) { v.u = Bad_Timeout; });
    add(TKind::QualifiedName, [](TValue& v) {
        v.u = 2;
        v.s = "Name";
    });
    add(TKind::LocalizedText, [](TValue& v) {
        v.s2 = "de";
        v.s = "Text";
    });
    add(TKind::ExtensionObject, [](TValue& v) {
        v.node = TNode_Id::Numeric(0, 321);
        v.u = 1;
        v.s = Bytes({0xFF, 0xFF, 0xFF, 0xFF});
    });
    add(TKind::DiagnosticInfo, [](TValue& v) {
        v.s = "info";
        v.u = Bad_Timeout;
    });
    add(TKind::DataValue, [](TValue& v) {
        TValue variant = TValue::Scalar(TKind::Variant);
        TValue inner = TValue::Scalar(TKind::Int32);
        inner.i = 7;
        variant.items.push_back(inner);
        v.items.push_back(variant);
        v.u = 0x00A80000; // a good status with bits
        v.i = 5;
    });
    add(TKind::Variant, [](TValue& v) {
        v.isArray = true;
        for (int i = 0; i < 3; ++i) {
            TValue e = TValue::Scalar(TKind::String);
            e.s = std::string(static_cast<std::size_t>(i), 'x');
            v.items.push_back(e);
        }
    });
    // Each value is encoded, decoded as the same kind, and checked field by field. Items are
    // compared only by count, so nested contents are checked by re-encoding.
    for (const TValue& v : values) {
        SCOPED_TRACE(static_cast<int>(v.kind));
        const std::string wire = Encode(v);
        TDecoder d(wire);
        const TValue back = d.Value(v.kind);
        ASSERT_TRUE(d.Ok()) << d.Error();
        EXPECT_TRUE(d.At_End());
        // Re-encoding must give the original bytes, which also covers nested items that are not
        // compared field by field.
        EXPECT_EQ(Encode(back), wire);
        EXPECT_EQ(back.i, v.i);
        EXPECT_EQ(back.u, v.u);
        EXPECT_EQ(back.f, v.f);
        EXPECT_EQ(back.s, v.s);
        EXPECT_EQ(back.s2, v.s2);
        EXPECT_EQ(back.node, v.node);
        EXPECT_EQ(back.guid, v.guid);
        EXPECT_EQ(back.items.size(), v.items.size());
    }
}

// Each request and response structure, at its defaults, encodes and decodes to the same bytes.
TEST(UA_Binary, Every_Message_Round_Trips) {
    // Every request and response type is collected together. Decode_Message gets the whole list,
    // so it must tell the type from the message bytes and not from the caller.
    std::vector<const Type*> all(Request_Types().begin(), Request_Types().end());
    all.insert(all.end(), Response_Types().begin(), Response_Types().end());
    for (const Type* t : all) {
        SCOPED_TRACE(t->name);
        // Make builds the structure with its default field values.
        const std::string wire = Encode_Message(Make(*t));
        const TDecoded_Message m = Decode_Message(wire, all);
        ASSERT_EQ(m.type, t) << m.error;
        EXPECT_EQ(Encode_Message(m.value), wire);
    }
}

TEST(UA_Binary, A_Filled_Browse_Response_Decodes) {
    TValue response = Make(BrowseResponse);
    TValue& results = response[BRR_Results];
    // Clearing isNull makes the encoder write the items instead of a null array; the references
    // array below is handled the same way.
    results.isNull = false;
    TValue result = Make(BrowseResult);
    result[BR_Continuation] = TValue::Text(TKind::ByteString, "cp");
    result[BR_References].isNull = false;
    TValue ref = Make(ReferenceDescription);
    ref[REF_Forward].i = 1;
    ref[REF_Node].node = TNode_Id{1, TId_Type::String, 0, "Motor", {}};
    ref[REF_Browse_Name].s = "Motor";
    ref[REF_Class].i = Class_Variable;
    result[BR_References].items.push_back(ref);
    results.items.push_back(result);
    // Only BrowseResponse is offered to the decoder, so the nested BrowseResult and
    // ReferenceDescription are decoded as fields of it.
    const Type* known[] = {&BrowseResponse};
    const TDecoded_Message m = Decode_Message(Encode_Message(response), known);
    ASSERT_EQ(m.type, &BrowseResponse) << m.error;
    const TValue& back = m.value[BRR_Results][0];
    EXPECT_EQ(back[BR_Continuation].s, "cp");
    EXPECT_EQ(back[BR_References][0][REF_Node].node.To_String(), "ns=1;s=Motor");
    EXPECT_EQ(back[BR_References][0][REF_Class].i, Class_Variable);
}

// Lengths are never trusted: each case must fail cleanly with a message.
TEST(UA_Binary, Limits_And_Lies_Are_Refused) {
    struct Case {
        const char* what;
        TKind kind;
        bool array;
        std::string wire;
    };
    std::string deep;
    // The chain is 200 levels deep, and the final 0 closes it properly, so only the depth, not a
    // cut in the bytes, can make the decode fail.
    for (int i = 0; i < 200; ++i) deep.push_back(0x40); // DiagnosticInfo, inner info follows, ...
    deep.push_back(0);
    std::string nestedVariants;
    for (int i = 0; i < 200; ++i) nestedVariants += Bytes({0x80 | 24, 1, 0, 0, 0}); // array of one variant
    // The trailing 0 ends the innermost variant, so the bytes are complete and the nesting depth
    // alone must cause the refusal.
    nestedVariants.push_back(0);
    const Case cases[] = {
        {"array longer than the bytes", TKind::Int32, true, Bytes({0xFF, 0xFF, 0xFF, 0x7F, 1, 2})},
        {"string longer than the bytes", TKind::String, false, Bytes({10, 0, 0, 0, 'a'})},
        {"string over the limit", TKind::String, false, Bytes({0xFF, 0xFF, 0xFF, 0x7F})},
        {"node id of unknown form", TKind::NodeId, false, Bytes({0x09, 0})},
        {"variant of unknown type", TKind::Variant, false, Bytes({40})},
        {"variant holding a variant", TKind::Variant, false, Bytes({24, 0})},
        {"extension object of unknown encoding", TKind::ExtensionObject, false, Bytes({0, 1, 7})},
        {"diagnostics nested too deep", TKind::DiagnosticInfo, false, deep},
        {"variants nested too deep", TKind::Variant, false, nestedVariants},
        {"nothing at all", TKind::Double, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TDecoder d(c.wire);
        // The third argument selects array decoding. The result is ignored, because only the
        // decoder's error state is checked.
        d.Value(c.kind, c.array);
        EXPECT_FALSE(d.Ok());
        EXPECT_FALSE(d.Error().empty());
    }
}

TEST(UA_Binary, Every_Cut_Of_A_Message_Fails_Cleanly) {
    TValue response = Make(ReadResponse);
    response[RDR_Results].isNull = false;
    for (int i = 0; i < 3; ++i) {
        TValue dv = TValue::Scalar(TKind::DataValue);
        TValue variant = TValue::Scalar(TKind::Variant);
        variant.items.push_back(TValue::Text(TKind::LocalizedText, "name"));
        dv.items.push_back(variant);
        response[RDR_Results].items.push_back(dv);
    }
    const std::string wire = Encode_Message(response);
    const Type* known[] = {&ReadResponse};
    // n runs from 0 to size - 1, so every proper prefix, including the empty one, must be refused
    // with an error text.
    for (std::size_t n = 0; n < wire.size(); ++n) {
        const TDecoded_Message m = Decode_Message(std::string_view(wire).substr(0, n), known);
        EXPECT_EQ(m.type, nullptr) << n;
        EXPECT_FALSE(m.error.empty());
    }
    // One extra byte after a complete message must also be refused, so a message has to end
    // exactly where its structure ends.
    EXPECT_EQ(Decode_Message(wire + "x", known).type, nullptr) << "bytes after the end";
    EXPECT_EQ(Decode_Message(wire, known).type, &ReadResponse);
}

// ---------------------------------------------------------------- framing

TEST(UA_Framing, Chunks_Split_And_Reassemble) {
    // A 20000-byte body sent with the minimum chunk size must split into three chunks, whose
    // fields and order are then parsed and reassembled.
    auto policy = Make_Policy_None();
    std::string body(20000, '\0');
    // The bytes follow a changing pattern rather than being uniform, so misplaced or dropped bytes
    // change the reassembled body.
    for (std::size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>(i * 7);
    TSecured_Send how;
    how.channelId = 9;
    how.tokenId = 4;
    how.requestId = 77;
    how.chunkSize = Min_Chunk_Size;
    std::uint32_t sequence = 10;
    std::string error;
    const auto chunks = Build_Chunks(how, body, sequence, *policy, error);
    ASSERT_EQ(chunks.size(), 3u) << error;
    // Build_Chunks advances the counter once per chunk: starting from 10, the chunks carry 11, 12
    // and 13, and the counter ends at 13.
    EXPECT_EQ(sequence, 13u);
    TMessage_Assembler assembler(1 << 20, 0);
    std::string message;
    for (std::size_t i = 0; i < chunks.size(); ++i) {
        EXPECT_LE(chunks[i].size(), Min_Chunk_Size);
        // The size read from the chunk header must equal the chunk's real length.
        EXPECT_EQ(Peek_Chunk_Size(chunks[i], Min_Chunk_Size, error), chunks[i].size());
        TChunk chunk;
        ASSERT_TRUE(Parse_Chunk(chunks[i], chunk, *policy, error)) << error;
        EXPECT_EQ(chunk.messageType, "MSG");
        // Intermediate chunks are typed 'C' and only the last one 'F', which is when the assembler
        // reports Complete.
        EXPECT_EQ(chunk.chunkType, i + 1 == chunks.size() ? 'F' : 'C');
        EXPECT_EQ(chunk.channelId, 9u);
        EXPECT_EQ(chunk.tokenId, 4u);
        EXPECT_EQ(chunk.requestId, 77u);
        EXPECT_EQ(chunk.sequence, 11u + i);
        const auto result = assembler.Add(std::move(chunk), message, error);
        EXPECT_EQ(result, i + 1 == chunks.size() ? TMessage_Assembler::TResult::Complete
                                                 : TMessage_Assembler::TResult::Incomplete);
    }
    EXPECT_EQ(message, body);

    how.maxChunks = 2; // the peer takes no more than two
    // The body needs three chunks, but only two are allowed, so nothing is built and the error
    // explains why.
    EXPECT_TRUE(Build_Chunks(how, body, sequence, *policy, error).empty());
    EXPECT_FALSE(error.empty());
}

TEST(UA_Framing, Open_Chunk_Carries_The_Policy) {
    auto policy = Make_Policy_None();
    TSecured_Send how;
    // For an open message ("OPN") the chunk header carries the security policy URI, which
    // Parse_Chunk gives back.
    how.messageType = "OPN";
    std::uint32_t sequence = 0;
    std::string error;
    const auto chunks = Build_Chunks(how, "body", sequence, *policy, error);
    ASSERT_EQ(chunks.size(), 1u);
    TChunk chunk;
    ASSERT_TRUE(Parse_Chunk(chunks[0], chunk, *policy, error)) << error;
    EXPECT_EQ(chunk.policyUri, Policy_None_Uri);
    EXPECT_EQ(chunk.body, "body");
}

// Peek_Chunk_Size reports an error only when the bytes cannot start a chunk; too few bytes, as in
// the first case, only means waiting for more.
TEST(UA_Framing, Headers_That_Are_No_Chunk) {
    struct Case {
        std::string bytes;
        bool bad;
    };
    const Case cases[] = {
        {"MSGF", false},                                  // incomplete: wait for more
        {"HTTP/1.1 200 OK", true},                        // another protocol
        {Bytes({'M', 'S', 'G', 'X', 16, 0, 0, 0}), true}, // unknown chunk type
        {Bytes({'M', 'S', 'G', 'F', 4, 0, 0, 0}), true},  // smaller than its header
        {Bytes({'M', 'S', 'G', 'F', 0, 0, 0, 1}), true},  // beyond the agreed size
        {Bytes({'A', 'C', 'K', 'F', 28, 0, 0, 0}), false},
    };
    for (const Case& c : cases) {
        std::string error;
        // 65536 is passed as the agreed maximum chunk size that the header's size is checked
        // against.
        Peek_Chunk_Size(c.bytes, 65536, error);
        EXPECT_EQ(!error.empty(), c.bad) << c.bytes;
    }
}

TEST(UA_Framing, Aborted_And_Oversized_Answers) {
    TMessage_Assembler assembler(100, 2);
    std::string message, error;
    TChunk part;
    part.chunkType = 'C';
    part.requestId = 1;
    part.body = std::string(60, 'x');
    EXPECT_EQ(assembler.Add(TChunk(part), message, error), TMessage_Assembler::TResult::Incomplete);
    // The second 60-byte part brings the message to 120 bytes, and the assembler was built with
    // 100 as its first argument, so it reports Error.
    EXPECT_EQ(assembler.Add(TChunk(part), message, error), TMessage_Assembler::TResult::Error);

    TChunk abort;
    abort.chunkType = 'A';
    abort.requestId = 2;
    TValue reason = Make(Error_Message);
    reason[ERR_Status].u = Bad_Timeout;
    reason[ERR_Reason] = TValue::Text(TKind::String, "too slow");
    TEncoder(abort.body).Structure(Error_Message, reason);
    // An abort chunk ('A') carries an Error_Message body; the assembler reports Aborted and copies
    // the reason text into error.
    EXPECT_EQ(assembler.Add(std::move(abort), message, error), TMessage_Assembler::TResult::Aborted);
    EXPECT_EQ(error, "too slow");
}

TEST(UA_Framing, Sequence_Numbers) {
    struct Case {
        std::vector<std::uint32_t> numbers;
        bool accepted; // the last one
    };
    const Case cases[] = {
        {{7}, true},
        {{7, 8, 9}, true},
        {{7, 9}, false},
        {{7, 7}, false},
        {{7, 6}, false},
        {{4294966272u, 4294966273u, 3}, true}, // starts again after the wrap point
        {{4294966200u, 3}, false},             // but not before it
        {{4294967295u, 0}, true},
    };
    for (const Case& c : cases) {
        TSequence_Check check;
        bool ok = true;
        // ok ends up holding only the result for the last number, which is what each case's flag
        // describes.
        for (std::uint32_t n : c.numbers) ok = check.Accept(n);
        EXPECT_EQ(ok, c.accepted) << c.numbers.front() << " .. " << c.numbers.back();
    }
}

// ---------------------------------------------------------------- user password

struct Rsa_Certificate {
    // A fresh 2048-bit RSA key with a self-signed certificate, valid for one hour; der holds the
    // certificate in DER form for the code under test.
    EVP_PKEY* key = nullptr;
    std::string der;
    Rsa_Certificate() {
        key = EVP_RSA_gen(2048);
        X509* cert = X509_new();
        // OpenSSL counts versions from zero, so 2 marks an X.509 v3 certificate.
        X509_set_version(cert, 2);
        X509_gmtime_adj(X509_getm_notBefore(cert), 0);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_sign(cert, key, EVP_sha256());
        // Called with a null output pointer, i2d_X509 allocates the buffer itself, and that buffer
        // must be released with OPENSSL_free.
        unsigned char* out = nullptr;
        const int n = i2d_X509(cert, &out);
        der.assign(reinterpret_cast<char*>(out), static_cast<std::size_t>(n));
        OPENSSL_free(out);
        X509_free(cert);
    }
    ~Rsa_Certificate() { EVP_PKEY_free(key); }
    // The cipher text is split into blocks the size of the key, 256 bytes here, and each block is
    // decrypted alone, with plaintexts joined in order. For OAEP, md sets both the OAEP digest and
    // the MGF1 digest.
    std::string decrypt(const std::string& cipher, int padding, const EVP_MD* md) const {
        std::string plain;
        const std::size_t block = static_cast<std::size_t>(EVP_PKEY_get_size(key));
        for (std::size_t at = 0; at < cipher.size(); at += block) {
            EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new(key, nullptr);
            EVP_PKEY_decrypt_init(ctx);
            EVP_PKEY_CTX_set_rsa_padding(ctx, padding);
            if (md) {
                EVP_PKEY_CTX_set_rsa_oaep_md(ctx, md);
                EVP_PKEY_CTX_set_rsa_mgf1_md(ctx, md);
            }
            std::string out(block, '\0');
            std::size_t outLen = out.size();
            EVP_PKEY_decrypt(ctx, reinterpret_cast<unsigned char*>(out.data()), &outLen,
                             reinterpret_cast<const unsigned char*>(cipher.data() + at), block);
            EVP_PKEY_CTX_free(ctx);
            plain.append(out.data(), outLen);
        }
        return plain;
    }
};

TEST(UA_Security, Password_As_The_Token_Policy_Asks) {
    // static creates the key once, because RSA key generation is slow.
    static const Rsa_Certificate cert;
    const std::string nonce(32, '\x5A');
    const std::string password(300, 'p'); // longer than one RSA block with padding
    std::string expected;
    // The plaintext is a 4-byte little-endian length of password plus nonce, here 300 + 32 = 332,
    // followed by the password and then the nonce.
    const std::uint32_t length = static_cast<std::uint32_t>(password.size() + nonce.size());
    for (int i = 0; i < 4; ++i) expected.push_back(static_cast<char>(length >> (8 * i)));
    expected += password + nonce;
    struct Case {
        const char* policy;
        int padding;
        const EVP_MD* md;
        const char* algorithm;
    };
    const Case cases[] = {
        {"http://opcfoundation.org/UA/SecurityPolicy#Basic256Sha256", RSA_PKCS1_OAEP_PADDING, EVP_sha1(),
         "http://www.w3.org/2001/04/xmlenc#rsa-oaep"},
        {"http://opcfoundation.org/UA/SecurityPolicy#Aes256_Sha256_RsaPss", RSA_PKCS1_OAEP_PADDING,
         EVP_sha256(), "http://opcfoundation.org/UA/security/rsa-oaep-sha2-256"},
        {"http://opcfoundation.org/UA/SecurityPolicy#Basic128Rsa15", RSA_PKCS1_PADDING, nullptr,
         "http://www.w3.org/2001/04/xmlenc#rsa-1_5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.policy);
        const TUser_Password p = Prepare_User_Password(c.policy, password, nonce, cert.der);
        ASSERT_TRUE(p.error.empty()) << p.error;
        EXPECT_EQ(p.algorithm, c.algorithm);
        // The 336-byte plaintext does not fit in one 256-byte block under any of the three
        // paddings (at most 214, 190 or 245 bytes per block), so it takes exactly two blocks, 512
        // bytes.
        EXPECT_EQ(p.password.size(), 2u * 256u);
        EXPECT_EQ(cert.decrypt(p.password, c.padding, c.md), expected);
        // Encrypting policies rank 2, plain ones 1 and unknown ones 0.
        EXPECT_EQ(Password_Policy_Rank(c.policy), 2);
    }
    // With an empty policy or None, the password is sent as given and no algorithm is named.
    for (const char* plain : {"", Policy_None_Uri}) {
        const TUser_Password p = Prepare_User_Password(plain, "secret", nonce, cert.der);
        EXPECT_EQ(p.password, "secret");
        EXPECT_TRUE(p.algorithm.empty());
        EXPECT_EQ(Password_Policy_Rank(plain), 1);
    }
    EXPECT_FALSE(Prepare_User_Password("urn:unknown", "x", nonce, cert.der).error.empty());
    EXPECT_EQ(Password_Policy_Rank("urn:unknown"), 0);
    // A known encrypting policy with a certificate that cannot be parsed must return an error
    // instead of a password.
    EXPECT_FALSE(Prepare_User_Password("http://opcfoundation.org/UA/SecurityPolicy#Basic256", "x", nonce,
                                       "not a certificate")
                     .error.empty());
}

// ---------------------------------------------------------------- mapping and records

TEST(UA_Scan, Builtin_Type_Codes) {
    struct Case {
        TNode_Id type;
        int code;
    };
    // This table fixes the code returned for each standard data type id, including the two
    // distinct negative results.
    const Case cases[] = {
        {TNode_Id::Numeric(0, 1), 0},    {TNode_Id::Numeric(0, 2), 1},   {TNode_Id::Numeric(0, 11), 10},
        {TNode_Id::Numeric(0, 15), 14},  {TNode_Id::Numeric(0, 29), 5},  {TNode_Id::Numeric(0, 16), -1},
        {TNode_Id::Numeric(0, 22), -1},  {TNode_Id::Numeric(0, 24), -1}, {TNode_Id::Numeric(0, 0), -1},
        {TNode_Id::Numeric(0, 294), -2}, {TNode_Id::Numeric(2, 5), -2},
    };
    for (const Case& c : cases) EXPECT_EQ(Builtin_Type_Code(c.type), c.code) << c.type.To_String();
}

TEST(UA_Scan, Access_Texts_And_Identifiers) {
    // Levels 0, 3 and 4 all give "Read/Write", while 1 and 2 give the single directions.
    const std::pair<int, const char*> access[] = {
        {0, "Read/Write"}, {1, "Read"}, {2, "Write"}, {3, "Read/Write"}, {4, "Read/Write"}};
    for (const auto& [level, text] : access) EXPECT_EQ(Access_To_Str(level), QLatin1String(text));
    const TNode_Id guid{0,
                        TId_Type::Guid,
                        0,
                        {},
                        {0x00112233, 0x4455, 0x6677, {0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF}}};
    // A GUID is printed as uppercase hex groups joined by dashes, and a numeric id prints in full
    // up to the largest 32-bit value.
    EXPECT_EQ(Scan_Identifier_Text(guid), QStringLiteral("00112233-4455-6677-8899-AABBCCDDEEFF"));
    EXPECT_EQ(Scan_Identifier_Text(TNode_Id::Numeric(1, 4294967295u)), QStringLiteral("4294967295"));
    EXPECT_EQ(Scan_Identifier_Text(TNode_Id{1, TId_Type::Opaque, 0, Bytes({1, 2, 3, 0xFF}), {}}),
              QStringLiteral("AQID/w=="));
}

TEST(UA_Scan, Records_Are_Filled_Whole) {
    TScan_Variable v;
    v.node = TNode_Id{4, TId_Type::String, 0, "Tank.Level", {}};
    v.displayName = "Level";
    v.dataType = 10;
    v.accessLevel = 1;
    opcua_structure r;
    // The record is first filled with 0xA5 bytes, so any field that Fill_Record leaves unwritten,
    // such as the spare bytes, keeps a non-zero value and fails the checks.
    std::memset(&r, 0xA5, sizeof r);
    Fill_Record(v, std::string(), r);
    EXPECT_EQ(r.nameSpaceIndex, 4);
    EXPECT_EQ(r.identifierType, 3);
    EXPECT_STREQ(r.stringname, "Tank.Level");
    // 10 is the length of "Tank.Level".
    EXPECT_EQ(r.stringLength, 10u);
    EXPECT_EQ(r.byteString, nullptr);
    EXPECT_EQ(r.numeric, 0u);
    EXPECT_STREQ(r.displayName, "Level");
    EXPECT_EQ(r.dataType, 10);
    EXPECT_EQ(r.accessLevel, 1);
    EXPECT_EQ(r.spare[2], 0);
}

TEST(UA_Status, Names) {
    // A known code is shown as its name followed by the hex value, while an unknown code is shown
    // as hex only.
    EXPECT_EQ(Status_Text(0x801F0000), "BadUserAccessDenied (0x801F0000)");
    EXPECT_EQ(Status_Text(0x80AB0000), "0x80AB0000");
    EXPECT_TRUE(Is_Login_Refused(0x80210000));
    EXPECT_FALSE(Is_Login_Refused(Bad_Timeout));
}

} // namespace
