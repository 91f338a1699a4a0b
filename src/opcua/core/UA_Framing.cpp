/*
 * Frames UA TCP messages without touching sockets. Peek_Chunk_Size measures the chunk at the front
 * of a receive buffer, so that Parse_Chunk gets exactly one chunk. Parse_Chunk reads the channel
 * id and security header, lets the policy unprotect the rest in place, and then takes the sequence
 * number, request id and body. Build_Chunks works the other way, cutting a body into chunks that
 * the policy protects. TSequence_Check judges the peer's sequence numbers. TMessage_Assembler
 * joins each request's chunks until its final one, within limits per answer and over all
 * unfinished answers.
 */
#include "opcua/core/UA_Framing.h"

#include "opcua/core/UA_Types.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace quillon::ua {

namespace {

constexpr std::array<const char*, 7> Message_Types{"HEL", "ACK", "ERR", "OPN", "MSG", "CLO", "RHE"};

bool Known_Type(std::string_view type) {
    return std::any_of(Message_Types.begin(), Message_Types.end(), [&](const char* t) { return type == t; });
}

bool Is_Secured(std::string_view type) {
    return type == "OPN" || type == "MSG" || type == "CLO";
}

// Writes the type, the chunk type and four zero bytes. Set_Size fills these bytes once the chunk
// is whole, so the header can go first while the length is still unknown.
void Put_Header(std::string& out, const char* type, char chunkType) {
    out.append(type, 3);
    out.push_back(chunkType);
    out.append(4, '\0'); // size, set once the chunk is complete
}

// Stores the whole chunk's length, header included, little-endian in bytes 4 to 7. A chunk of 300
// bytes gets 2C 01 00 00.
void Set_Size(std::string& chunk) {
    const auto size = static_cast<std::uint32_t>(chunk.size());
    for (int i = 0; i < 4; ++i) chunk[4 + i] = static_cast<char>(size >> (8 * i));
}

} // namespace

// Returns the stated size even when it sets `error`, so the caller must test `error` and not only
// the size. Only the first eight bytes of the buffer are looked at.
std::size_t Peek_Chunk_Size(std::string_view buffer, std::uint32_t maxSize, std::string& error) {
    if (buffer.size() < Message_Header_Size) return 0;
    TDecoder d(buffer.substr(4, 4));
    const std::uint32_t size = d.Uint32();
    const std::string_view type = buffer.substr(0, 3);
    const char chunkType = buffer[3];
    if (!Known_Type(type) || (chunkType != 'F' && chunkType != 'C' && chunkType != 'A')) {
        error = "the answer is no OPC UA message";
    } else if (size < Message_Header_Size || size > maxSize) {
        error = "a message of " + std::to_string(size) + " bytes is outside the agreed limit of " +
                std::to_string(maxSize);
    }
    return size;
}

std::string Build_Hello(const TValue& hello) {
    std::string out;
    Put_Header(out, "HEL", 'F');
    TEncoder(out).Structure(Hello, hello);
    Set_Size(out);
    return out;
}

std::vector<std::string> Build_Chunks(const TSecured_Send& how, std::string_view body,
                                      std::uint32_t& sequence, ISecurity_Policy& policy, std::string& error) {
    std::string security;
    TEncoder e(security);
    const bool asymmetric = std::strcmp(how.messageType, "OPN") == 0;
    if (asymmetric) {
        TValue header = Make(Asymmetric_Header);
        header[ASY_Policy_Uri] = TValue::Text(TKind::String, policy.Uri());
        const std::string cert = policy.Sender_Certificate();
        const std::string thumb = policy.Receiver_Thumbprint();
        header[ASY_Sender_Certificate] =
            cert.empty() ? TValue::Null_Text(TKind::ByteString) : TValue::Text(TKind::ByteString, cert);
        header[ASY_Receiver_Thumbprint] =
            thumb.empty() ? TValue::Null_Text(TKind::ByteString) : TValue::Text(TKind::ByteString, thumb);
        e.Structure(Asymmetric_Header, header);
    } else {
        e.Uint32(how.tokenId);
    }
    // The bytes before the body are the message header, the channel id, the security header built
    // above, and then the sequence number and request id.
    const std::size_t headerSize = Message_Header_Size + 4 + security.size() + 8;
    const std::size_t perChunk = policy.Max_Body_Size(how.chunkSize, headerSize, asymmetric);
    if (perChunk == 0) {
        error = "the agreed chunk size leaves no room for a message";
        return {};
    }
    // There is at least one chunk, so an empty body still goes out. A body of 20000 bytes with
    // 8000 per chunk needs (20000 + 7999) / 8000 = 3 chunks, and only the last is marked F.
    const std::size_t count = std::max<std::size_t>(1, (body.size() + perChunk - 1) / perChunk);
    if (how.maxChunks != 0 && count > how.maxChunks) {
        error = "the request needs " + std::to_string(count) + " chunks, more than the server accepts";
        return {};
    }
    std::vector<std::string> chunks;
    chunks.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::string chunk;
        chunk.reserve(headerSize + perChunk);
        Put_Header(chunk, how.messageType, i + 1 == count ? 'F' : 'C');
        TEncoder c(chunk);
        c.Uint32(how.channelId);
        chunk.append(security);
        // Pre-increment: each chunk takes the number after the channel's last, and `sequence` ends
        // at the number of the final chunk.
        c.Uint32(++sequence);
        c.Uint32(how.requestId);
        chunk.append(body.substr(i * perChunk, perChunk));
        Set_Size(chunk);
        if (!policy.Protect(chunk, headerSize)) {
            error = "the message cannot be secured";
            return {};
        }
        chunks.push_back(std::move(chunk));
    }
    return chunks;
}

bool Parse_Chunk(std::string raw, TChunk& out, ISecurity_Policy& policy, std::string& error) {
    if (raw.size() < Message_Header_Size) {
        error = "the message ends early";
        return false;
    }
    out.messageType = raw.substr(0, 3);
    out.chunkType = raw[3];
    // HEL, ACK, ERR and RHE have no secure channel header, so everything after the eight bytes is
    // the body.
    if (!Is_Secured(out.messageType)) {
        out.body = raw.substr(Message_Header_Size);
        return true;
    }
    TDecoder d(std::string_view(raw).substr(Message_Header_Size));
    out.channelId = d.Uint32();
    if (out.messageType == "OPN") {
        const TValue header = d.Structure(Asymmetric_Header);
        if (d.Ok()) out.policyUri = header[ASY_Policy_Uri].s;
    } else {
        out.tokenId = d.Uint32();
    }
    if (!d.Ok()) {
        error = d.Error();
        return false;
    }
    // The decoder's position covers the channel id and the security header, so headerSize tells
    // the policy where the protected part starts. `raw` is taken by value so the policy may change
    // it in place.
    const std::size_t headerSize = Message_Header_Size + d.Position();
    if (!policy.Unprotect(raw, headerSize, error)) return false;
    TDecoder s(std::string_view(raw).substr(headerSize));
    out.sequence = s.Uint32();
    out.requestId = s.Uint32();
    if (!s.Ok()) {
        error = s.Error();
        return false;
    }
    out.body = raw.substr(headerSize + 8);
    return true;
}

bool TSequence_Check::Accept(std::uint32_t sequence) {
    constexpr std::uint32_t Wrap_Above = 4294966271u;
    constexpr std::uint32_t Restart_Below = 1024;
    // The first number after a start or Reset is always accepted. m_last takes the new number even
    // when it is refused, so the next number is judged against it.
    const bool ok = !m_started || sequence == m_last + 1 || (m_last > Wrap_Above && sequence < Restart_Below);
    m_started = true;
    m_last = sequence;
    return ok;
}

void TMessage_Assembler::Erase(std::uint32_t requestId) {
    auto it = m_partial.find(requestId);
    if (it == m_partial.end()) return;
    m_held -= it->second.body.size();
    m_partial.erase(it);
}

void TMessage_Assembler::Drop(std::uint32_t requestId) {
    Erase(requestId);
}

TMessage_Assembler::TResult TMessage_Assembler::Add(TChunk&& chunk, std::string& message,
                                                    std::string& error) {
    if (chunk.chunkType == 'A') {
        // An aborted message carries an error code and a reason instead of its body.
        TDecoder d(chunk.body);
        const TValue reason = d.Structure(Error_Message);
        error = d.Ok() ? reason[ERR_Reason].s : std::string("aborted");
        if (error.empty()) error = "aborted";
        Erase(chunk.requestId);
        return TResult::Aborted;
    }
    // operator[] creates the entry for a request's first chunk. Every refusal below erases it
    // again.
    TPartial& p = m_partial[chunk.requestId];
    if (p.body.size() + chunk.body.size() > m_maxMessageSize ||
        (m_maxChunks != 0 && p.chunks + 1 > m_maxChunks)) {
        error = "the answer is larger than the agreed limit";
        Erase(chunk.requestId);
        return TResult::Error;
    }
    // A final chunk is handed out at once and never held, so only continued chunks are bounded by
    // m_maxHeld.
    if (chunk.chunkType != 'F' && m_held + chunk.body.size() > m_maxHeld) {
        error = "the unfinished answers together are larger than the agreed limit";
        Erase(chunk.requestId);
        return TResult::Error;
    }
    p.body += chunk.body;
    ++p.chunks;
    if (chunk.chunkType != 'F') {
        m_held += chunk.body.size();
        return TResult::Incomplete;
    }
    // Releases the bytes that earlier chunks added to m_held. After two continued chunks of 4000
    // and a final one of 1000, p.body holds 9000, and 9000 - 1000 = 8000 are taken off.
    m_held -= p.body.size() - chunk.body.size();
    message = std::move(p.body);
    m_partial.erase(chunk.requestId);
    return TResult::Complete;
}

} // namespace quillon::ua
