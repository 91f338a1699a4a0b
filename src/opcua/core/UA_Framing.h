#pragma once
// UA TCP framing without sockets: the message header, secured chunks (OPN, MSG, CLO) in both
// directions, and the reassembly of chunked messages, each with its limits.
#include "opcua/core/UA_Binary.h"
#include "opcua/core/UA_Security.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::ua {

inline constexpr std::size_t Message_Header_Size = 8;
inline constexpr std::uint32_t Min_Chunk_Size = 8192;

// Size of the chunk at the front of `buffer`: 0 while its header is incomplete, or the size the
// header states. Empty `error` unless the header is malformed or the size is outside 8..maxSize.
std::size_t Peek_Chunk_Size(std::string_view buffer, std::uint32_t maxSize, std::string& error);

// The HEL message for `hello` (a Hello structure).
std::string Build_Hello(const TValue& hello);

// A message type of a secured chunk: "OPN", "MSG" or "CLO".
struct TSecured_Send {
    const char* messageType = "MSG";
    std::uint32_t channelId = 0;
    std::uint32_t tokenId = 0; // MSG and CLO
    std::uint32_t requestId = 0;
    std::uint32_t chunkSize = Min_Chunk_Size; // the peer's receive buffer
    std::uint32_t maxChunks = 0;              // the peer's limit; 0 for none
};

// Splits a message body into secured chunks; `sequence` is the channel's last sequence number
// and advances by one per chunk. Empty with `error` when the body needs more chunks than the
// peer accepts or the policy fails.
std::vector<std::string> Build_Chunks(const TSecured_Send& how, std::string_view body,
                                      std::uint32_t& sequence, ISecurity_Policy& policy, std::string& error);

// One received chunk, taken apart.
struct TChunk {
    std::string messageType; // "HEL", "ACK", "ERR", "OPN", "MSG", "CLO" or "RHE"
    char chunkType = 'F';    // 'F' final, 'C' continued, 'A' aborted
    std::uint32_t channelId = 0;
    std::uint32_t tokenId = 0;
    std::string policyUri; // OPN only
    std::uint32_t sequence = 0;
    std::uint32_t requestId = 0;
    std::string body; // for ACK and ERR the whole body after the header
};

// Takes apart one complete chunk (exactly one, as Peek_Chunk_Size measured it).
bool Parse_Chunk(std::string raw, TChunk& out, ISecurity_Policy& policy, std::string& error);

// The sequence numbers of the chunks a peer sends: each one more than the last, except that
// after 4294966271 the count may start again below 1024.
class TSequence_Check {
public:
    bool Accept(std::uint32_t sequence);
    void Reset() { m_started = false; }

private:
    bool m_started = false;
    std::uint32_t m_last = 0;
};

// Collects the chunks of each request's answer until its final chunk. Every answer is bounded
// by the size and chunk count agreed, and all unfinished answers together by `maxHeld` bytes.
class TMessage_Assembler {
public:
    TMessage_Assembler(std::size_t maxMessageSize, std::uint32_t maxChunks, std::size_t maxHeld = 0)
        : m_maxMessageSize(maxMessageSize), m_maxChunks(maxChunks),
          m_maxHeld(maxHeld != 0 ? maxHeld : maxMessageSize) {}
    enum class TResult { Incomplete, Complete, Aborted, Error };
    // On Complete `message` holds the whole body; on Aborted or Error `error` says why.
    TResult Add(TChunk&& chunk, std::string& message, std::string& error);
    // Forgets the chunks of an answer nobody waits for any more.
    void Drop(std::uint32_t requestId);
    // Bytes of unfinished answers held.
    std::size_t Held() const { return m_held; }

private:
    struct TPartial {
        std::string body;
        std::uint32_t chunks = 0;
    };
    void Erase(std::uint32_t requestId);
    std::map<std::uint32_t, TPartial> m_partial;
    std::size_t m_maxMessageSize;
    std::uint32_t m_maxChunks;
    std::size_t m_maxHeld;
    std::size_t m_held = 0;
};

} // namespace quillon::ua
