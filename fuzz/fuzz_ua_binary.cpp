// Bytes from an OPC UA server: taken apart as a stream of chunks and decoded as a service
// message body. Whatever decodes must encode again, and decode to the same bytes once more.
#include "Fuzz_Chunks.h"

#include "opcua/core/UA_Binary.h"
#include "opcua/core/UA_Framing.h"
#include "opcua/core/UA_Types.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using namespace quillon::ua;

namespace {

std::vector<const Type*> All_Types() {
    std::vector<const Type*> all(Response_Types().begin(), Response_Types().end());
    all.insert(all.end(), Request_Types().begin(), Request_Types().end());
    return all;
}

void Chunk_Stream(std::string_view bytes) {
    auto policy = Make_Policy_None();
    TMessage_Assembler assembler(1 << 20, 64);
    quillon::fuzz::For_Each_Chunk(bytes, *policy, [&assembler](TChunk&& chunk, std::size_t) {
        std::string message;
        std::string error;
        if (assembler.Add(std::move(chunk), message, error) == TMessage_Assembler::TResult::Error)
            quillon::fuzz::Require(!error.empty(), "a refused answer says why");
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<const Type*> types = All_Types();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Chunk_Stream(bytes);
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
