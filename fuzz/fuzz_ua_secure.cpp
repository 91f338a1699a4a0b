// Chunks of a signed or encrypted channel, asymmetric (OPN) and symmetric (MSG), as a server
// might send them: the bytes as they come, and a chunk the peer secured properly with one
// byte changed. Whatever the bytes, the decoder either hands over a body or says why not,
// and a changed byte is always noticed. The first byte picks the policy, the mode and the
// message type; the next three where the byte changes and how.
#include "Fuzz_Chunks.h"

#include "opcua/core/UA_Crypto.h"
#include "opcua/core/UA_Framing.h"
#include "opcua/core/UA_Security.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using namespace quillon::ua;

namespace {

struct Pair {
    std::unique_ptr<TSecure_Policy> client; // decodes
    std::unique_ptr<TSecure_Policy> server; // secures what the client decodes
};

struct Keys {
    std::string aDer, bDer;
    TRsa_Key aKey, bKey;
};

const Keys& Both_Keys() {
    static const Keys keys = [] {
        Keys k;
        std::string error;
        Create_Application_Certificate("a", "urn:a", "localhost", 30, k.aDer, k.aKey, error);
        Create_Application_Certificate("b", "urn:b", "localhost", 30, k.bDer, k.bKey, error);
        return k;
    }();
    return keys;
}

Pair Make_Pair(const TPolicy_Info& info, bool encrypt) {
    const Keys& k = Both_Keys();
    std::string error;
    Pair p;
    p.client = std::make_unique<TSecure_Policy>(info, encrypt, k.aDer, k.aKey, k.bDer,
                                                Public_Key_Of_Certificate(k.bDer, error));
    p.server = std::make_unique<TSecure_Policy>(info, encrypt, k.bDer, k.bKey, k.aDer,
                                                Public_Key_Of_Certificate(k.aDer, error));
    const std::string c = p.client->New_Client_Nonce();
    const std::string s = p.server->New_Client_Nonce();
    p.client->Take_Server_Nonce(1, s, error);
    p.server->Take_Server_Nonce(1, c, error);
    return p;
}

void Decode(std::string_view bytes, ISecurity_Policy& policy) {
    quillon::fuzz::For_Each_Chunk(bytes, policy, [](TChunk&& chunk, std::size_t size) {
        quillon::fuzz::Require(chunk.body.size() < size, "the body is part of the chunk");
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static std::vector<Pair> pairs = [] {
        std::vector<Pair> all;
        for (int code = 1; code <= 5; ++code)
            for (const bool encrypt : {false, true}) all.push_back(Make_Pair(*Policy_By_Code(code), encrypt));
        return all;
    }();
    if (size < 4) return 0;
    Pair& pair = pairs[data[0] % pairs.size()];
    const bool asymmetric = (data[0] / pairs.size()) % 2 == 1;
    const std::size_t position = data[1] | (static_cast<std::size_t>(data[2]) << 8);
    const char change = static_cast<char>(data[3]);
    const std::string_view rest(reinterpret_cast<const char*>(data) + 4, size - 4);

    // The bytes as they come.
    Decode(rest, *pair.client);

    // A proper chunk of the peer with one byte changed (or none, when `change` is 0).
    TSecured_Send how;
    how.messageType = asymmetric ? "OPN" : "MSG";
    how.tokenId = 1;
    how.requestId = 5;
    std::uint32_t sequence = 0;
    std::string error;
    std::vector<std::string> chunks = Build_Chunks(how, rest, sequence, *pair.server, error);
    quillon::fuzz::Require(!chunks.empty(), "the peer secures any body");
    std::string& first = chunks.front();
    first[position % first.size()] ^= change;
    TChunk chunk;
    const bool ok = Parse_Chunk(first, chunk, *pair.client, error);
    if (change == 0) {
        quillon::fuzz::Require(ok, "an unchanged chunk decodes");
        quillon::fuzz::Require(rest.substr(0, chunk.body.size()) == chunk.body, "the body comes back");
    } else if (position % first.size() >= 8) {
        // Everything after the message type and size is signed.
        quillon::fuzz::Require(!ok, "a changed chunk is refused");
    }
    return 0;
}
