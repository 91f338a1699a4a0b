#pragma once
// The datagram protocol between the updater and the gateway's boot loader (described for
// firmware developers in docs/update-protocol.md). Every datagram starts with a 12-byte
// header; all numbers are little-endian.
#include <QByteArray>
#include <QString>

#include <optional>

namespace quillon::boot {

inline constexpr quint16 Magic = 0x5551; // bytes 'Q' 'U'
inline constexpr quint8 Protocol_Version = 1;
inline constexpr int Header_Size = 12;
inline constexpr int Block_Size = 1024; // data bytes per DATA datagram and per READ
inline constexpr quint8 Reply_Bit = 0x80;
// The device's ports: commands on one, data blocks on the other.
inline constexpr quint16 Port_Command = 2008;
inline constexpr quint16 Port_Data = 2007;

// Load address of the communication-parameter block (bank 1) and its size.
inline constexpr quint32 Bank1_Address = 0x07000;
inline constexpr int Bank1_Size = 2048;
inline constexpr int Bank1_Checksum_Offset = 2044;

enum class TType : quint8 {
    Open = 0x01,      // command port: opens a write session for one memory area
    Data = 0x02,      // data port: one block of the area
    Commit = 0x03,    // command port: checks and keeps the area
    Read = 0x04,      // command port: reads memory back
    Start_App = 0x05, // command port: leave the boot loader, run the application
};

enum class TStatus : quint8 {
    Ok = 0,
    Bad_Request = 1,
    Unknown_Session = 2,
    Out_Of_Range = 3,
    Incomplete = 4,
    Crc_Mismatch = 5,
    Bad_Checksum = 6,
    Store_Failed = 7,
    No_Application = 8,
};
QString Status_Text(TStatus status);

struct THeader {
    quint8 type = 0; // a Type, with Reply_Bit set in replies
    quint32 session = 0;
    quint32 sequence = 0;
};

// Flags of an OPEN request.
enum : quint8 { Open_Erase = 0x01, Open_Write_Css = 0x02 };

struct TOpen_Request {
    quint32 start = 0;
    quint32 length = 0;
    quint32 crc = 0; // CRC-32 of the whole area
    quint8 memoryType = 0;
    quint8 bankType = 0;
    quint8 flags = 0;
    quint32 cssAddress = 0;
    quint8 cssCommand = 0;
};
inline constexpr int Open_Payload_Size = 20;

QByteArray Encode(const THeader& header, const QByteArray& payload = {});
// False when the datagram is too short or carries another magic or version.
bool Decode(const QByteArray& datagram, THeader& header, QByteArray& payload);

QByteArray Encode_Open(const TOpen_Request& r);
std::optional<TOpen_Request> Decode_Open(const QByteArray& payload);

// Little-endian helpers.
void Put_U16(QByteArray& out, quint16 v);
void Put_U32(QByteArray& out, quint32 v);
quint16 Get_U16(const QByteArray& in, int offset);
quint32 Get_U32(const QByteArray& in, int offset);

// CRC-32 (the common polynomial 0xEDB88320, initial and final value 0xFFFFFFFF).
quint32 Crc32(const QByteArray& bytes);

// Sum of bytes 0..2043 of a bank-1 block, and whether it equals the stored value at 2044.
quint32 Bank1_Checksum(const QByteArray& block);
bool Bank1_Checksum_Ok(const QByteArray& block, quint32* stored = nullptr, quint32* computed = nullptr);

// "0x07000"-style text of an address (at least five hexadecimal digits).
QString Address_Text(quint32 address);

} // namespace quillon::boot
