// Bytes from an OPC UA server, as whole conversations: the first bytes choose the requests the
// client waits for (their types, request ids 1 to 4), the rest is the stream of chunks the
// server sends. Each chunk goes the client's way: chunks of requests nobody waits for are
// dropped, the others are reassembled within the limits, and each finished answer is decoded
// against its own request. An answer is either refused with a reason, or its request's
// response or a fault with every member of every structure in place (so that no member access
// can fail); the unfinished answers never hold more than their cap. The stream is also decoded
// as one message body: whatever decodes must encode again, and decode to the same bytes.
#include "Fuzz_Chunks.h"

#include "opcua/core/UA_Binary.h"
#include "opcua/core/UA_Framing.h"
#include "opcua/core/UA_Types.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

using namespace quillon::ua;

namespace {

constexpr std::size_t Max_Message = 1 << 20;
constexpr std::size_t Max_Held = 2 * Max_Message;
constexpr int Requests = 4;

std::vector<const Type*> All_Types() {
    std::vector<const Type*> all(Response_Types().begin(), Response_Types().end());
    all.insert(all.end(), Request_Types().begin(), Request_Types().end());
    return all;
}

// Whether every structure in the value has all the members its description names.
bool Complete(const TValue& v, int depth = 0) {
    if (depth > 64) return true;
    if (v.isArray && v.kind != TKind::Variant) {
        for (const TValue& item : v.items)
            if (!Complete(item, depth + 1)) return false;
        return true;
    }
    if (v.kind != TKind::Structure || !v.type) return true;
    if (v.items.size() != v.type->fields.size()) return false;
    for (std::size_t i = 0; i < v.items.size(); ++i) {
        const TField& f = v.type->fields[i];
        if (f.kind == TKind::Structure && !f.array && v.items[i].type != f.type) return false;
        if (!Complete(v.items[i], depth + 1)) return false;
    }
    return true;
}

void Conversation(std::string_view bytes) {
    if (bytes.size() < Requests) return;
    // Request ids 1..4 wait for answers; each byte chooses its request's type.
    std::map<std::uint32_t, const Type*> outstanding;
    const auto requests = Request_Types();
    for (int k = 0; k < Requests; ++k)
        outstanding[static_cast<std::uint32_t>(k + 1)] =
            requests[static_cast<unsigned char>(bytes[static_cast<std::size_t>(k)]) % requests.size()];
    auto policy = Make_Policy_None();
    TMessage_Assembler assembler(Max_Message, 64, Max_Held);
    quillon::fuzz::For_Each_Chunk(bytes.substr(Requests), *policy, [&](TChunk&& chunk, std::size_t) {
        const std::uint32_t id = chunk.requestId;
        auto it = outstanding.find(id);
        if (it == outstanding.end()) {
            assembler.Drop(id);
            return;
        }
        std::string message;
        std::string error;
        const auto result = assembler.Add(std::move(chunk), message, error);
        quillon::fuzz::Require(assembler.Held() <= Max_Held, "unfinished answers stay within their cap");
        if (result == TMessage_Assembler::TResult::Incomplete) return;
        const Type& request = *it->second;
        outstanding.erase(it);
        if (result != TMessage_Assembler::TResult::Complete) {
            quillon::fuzz::Require(!error.empty(), "a refused answer says why");
            return;
        }
        TLimits limits;
        limits.maxDecodedBytes = (1u << 20) + 32 * message.size();
        const TAnswer answer = Decode_Answer(message, request, limits);
        if (!answer.type) {
            quillon::fuzz::Require(!answer.error.empty(), "a refused answer says why");
            quillon::fuzz::Require(!answer.wrongType || answer.wrongType != Response_Of(request),
                                   "the request's own response is not taken for another");
            return;
        }
        quillon::fuzz::Require(answer.type == &ServiceFault || answer.type == Response_Of(request),
                               "an answer is its request's response or a fault");
        quillon::fuzz::Require(Complete(answer.value), "every member of an answer is there");
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<const Type*> types = All_Types();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Conversation(bytes);
    const TDecoded_Message m = Decode_Message(bytes, types);
    if (!m.type) {
        quillon::fuzz::Require(!m.error.empty(), "a refused message says why");
        return 0;
    }
    // Decoding keeps what the client uses; after one pass the encoding is stable.
    const std::string once = Encode_Message(m.value);
    const TDecoded_Message again = Decode_Message(once, types);
    quillon::fuzz::Require(again.type == m.type, "an encoded message decodes");
    quillon::fuzz::Require(Encode_Message(again.value) == once, "encoding is stable");
    return 0;
}
