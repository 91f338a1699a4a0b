/*
 * Encodes and decodes the boot-loader datagrams and supplies the checks they carry. Encode and
 * Decode handle the 12-byte header, Encode_Open and Decode_Open the fixed 20-byte OPEN payload,
 * and both rest on the little-endian Put and Get helpers. Crc32 covers a whole area and
 * Bank1_Checksum covers the parameter block. Status_Text and Address_Text produce the texts shown
 * to the user.
 */
#include "update/core/Boot_Protocol.h"

#include <array>

namespace quillon::boot {

QString Status_Text(TStatus status) {
    switch (status) {
    case TStatus::Ok:
        return QStringLiteral("ok");
    case TStatus::Bad_Request:
        return QStringLiteral("request not understood");
    case TStatus::Unknown_Session:
        return QStringLiteral("no such write session");
    case TStatus::Out_Of_Range:
        return QStringLiteral("address range outside the device memory");
    case TStatus::Incomplete:
        return QStringLiteral("area not completely received");
    case TStatus::Crc_Mismatch:
        return QStringLiteral("CRC of the received area is wrong");
    case TStatus::Bad_Checksum:
        return QStringLiteral("checksum of the parameter block is wrong");
    case TStatus::Store_Failed:
        return QStringLiteral("the device could not store the area");
    case TStatus::No_Application:
        return QStringLiteral("no application to start");
    }
    // Reached only when the status byte is not one of the named values, e.g. 9 gives "unknown
    // status 9".
    return QStringLiteral("unknown status %1").arg(int(status));
}

void Put_U16(QByteArray& out, quint16 v) {
    out.append(char(v & 0xFF));
    out.append(char(v >> 8));
}

void Put_U32(QByteArray& out, quint32 v) {
    for (int i = 0; i < 4; ++i) out.append(char((v >> (8 * i)) & 0xFF));
}

// The caller keeps offset+1 inside the array (offset+3 for Get_U32); Decode guarantees this by
// checking Header_Size first.
quint16 Get_U16(const QByteArray& in, int offset) {
    return quint16(uchar(in[offset]) | (uchar(in[offset + 1]) << 8));
}

quint32 Get_U32(const QByteArray& in, int offset) {
    quint32 v = 0;
    // Walks from the highest byte down, so bytes 01 02 03 04 give 0x04030201.
    for (int i = 3; i >= 0; --i) v = (v << 8) | uchar(in[offset + i]);
    return v;
}

// Layout: magic (2 bytes), version (1), type (1), session (4), sequence (4), which is 12 bytes,
// equal to Header_Size.
QByteArray Encode(const THeader& header, const QByteArray& payload) {
    QByteArray out;
    out.reserve(Header_Size + payload.size());
    Put_U16(out, Magic);
    out.append(char(Protocol_Version));
    out.append(char(header.type));
    Put_U32(out, header.session);
    Put_U32(out, header.sequence);
    out.append(payload);
    return out;
}

bool Decode(const QByteArray& datagram, THeader& header, QByteArray& payload) {
    if (datagram.size() < Header_Size) return false;
    if (Get_U16(datagram, 0) != Magic || uchar(datagram[2]) != Protocol_Version) return false;
    header.type = uchar(datagram[3]);
    header.session = Get_U32(datagram, 4);
    header.sequence = Get_U32(datagram, 8);
    // The payload is everything after the header and may be empty.
    payload = datagram.mid(Header_Size);
    return true;
}

// The field sizes 4+4+4+1+1+1+4+1 give 20 bytes, equal to Open_Payload_Size; the order must match
// the offsets read in Decode_Open.
QByteArray Encode_Open(const TOpen_Request& r) {
    QByteArray out;
    Put_U32(out, r.start);
    Put_U32(out, r.length);
    Put_U32(out, r.crc);
    out.append(char(r.memoryType));
    out.append(char(r.bankType));
    out.append(char(r.flags));
    Put_U32(out, r.cssAddress);
    out.append(char(r.cssCommand));
    return out;
}

std::optional<TOpen_Request> Decode_Open(const QByteArray& p) {
    // Only the exact size is accepted; both shorter and longer payloads are rejected.
    if (p.size() != Open_Payload_Size) return std::nullopt;
    TOpen_Request r;
    r.start = Get_U32(p, 0);
    r.length = Get_U32(p, 4);
    r.crc = Get_U32(p, 8);
    r.memoryType = uchar(p[12]);
    r.bankType = uchar(p[13]);
    r.flags = uchar(p[14]);
    r.cssAddress = Get_U32(p, 15);
    r.cssCommand = uchar(p[19]);
    return r;
}

quint32 Crc32(const QByteArray& bytes) {
    // The reflected lookup table is built once, on the first call.
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    quint32 crc = 0xFFFFFFFFu;
    // Byte-wise table CRC; the text "123456789" gives 0xCBF43926.
    for (const char b : bytes) crc = table[(crc ^ uchar(b)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

quint32 Bank1_Checksum(const QByteArray& block) {
    quint32 sum = 0;
    // A block shorter than 2044 bytes is summed as far as it goes; at most 2044×255 = 521220, so
    // the sum cannot overflow.
    const int n = qMin<int>(int(block.size()), Bank1_Checksum_Offset);
    for (int i = 0; i < n; ++i) sum += uchar(block[i]);
    return sum;
}

bool Bank1_Checksum_Ok(const QByteArray& block, quint32* stored, quint32* computed) {
    const quint32 c = Bank1_Checksum(block);
    // For a short block, stored is set to ~c so that it can never equal computed.
    const quint32 s = block.size() >= Bank1_Size ? Get_U32(block, Bank1_Checksum_Offset) : ~c;
    if (stored) *stored = s;
    if (computed) *computed = c;
    // The size must be exactly 2048; a longer block reads a stored value but still fails.
    return block.size() == Bank1_Size && s == c;
}

QString Address_Text(quint32 address) {
    // Zero-pads to five digits without truncating: 0x7000 gives "0x07000" and 0x123456 gives
    // "0x123456"; only the digits are uppercased.
    return QStringLiteral("0x") + QStringLiteral("%1").arg(address, 5, 16, QLatin1Char('0')).toUpper();
}

} // namespace quillon::boot
