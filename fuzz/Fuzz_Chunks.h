#pragma once
// The chunks of a byte stream as the OPC UA client cuts and checks them, for the fuzz targets
// of the protocol: each well-formed chunk goes to `take`; the first refused one ends the
// stream, and a refusal always says why.
#include "Fuzz_Support.h"

#include "opcua/core/UA_Framing.h"
#include "opcua/core/UA_Security.h"

#include <string>
#include <string_view>

namespace quillon::fuzz {

template <class Take> void For_Each_Chunk(std::string_view bytes, ua::ISecurity_Policy& policy, Take take) {
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::string error;
        const std::size_t size = ua::Peek_Chunk_Size(bytes.substr(at), 1 << 16, error);
        if (!error.empty() || size == 0 || bytes.size() - at < size) return;
        ua::TChunk chunk;
        if (!ua::Parse_Chunk(std::string(bytes.substr(at, size)), chunk, policy, error)) {
            Require(!error.empty(), "a refused chunk says why");
            return;
        }
        at += size;
        take(std::move(chunk), size);
    }
}

} // namespace quillon::fuzz
