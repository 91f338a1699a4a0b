#pragma once
// Bank 1: the 2048-byte communication-parameter block, filled from ParGen.xml. The same file
// also gives the NTP fields of the OPC UA section and the connection fields of the MQTT one.
#include "image/core/Image_Common.h"
#include "image/core/Image_Layout.h"
#include "params/core/ParGen_Check.h"
#include "params/core/ParGen_File.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace quillon::image {

struct TOPC_UA_Main;
struct TMQTT;

struct TPar_Gen_Block {
    std::array<std::uint8_t, Par_Gen_Block_Size> bytes{};

    // Numeric field: the low bytes of `value`, little-endian, in the field's width.
    void Set(PG field, std::uint32_t value);
    std::uint32_t Get(PG field) const;
    // Address field: four octets in text order, the low 8 bits of each.
    void Set_IP(PG field, const std::array<int, 4>& octets);
    // Text field: the bytes from the field's start, the rest of the field zero.
    void Set_Text(PG field, const QByteArray& text);
    // Every byte of the field zero.
    void Clear(PG field);
};

// The fixed default content of every byte.
void Init_Par_Gen_Block(TPar_Gen_Block& block);

// Reads ParGen.xml at `path` into the block and into the NTP and connection fields of the two
// section records. A missing file changes nothing. Every missing or unusable value takes its
// default; the build stops (false, with `error`) only for a file that cannot be read or is not
// well-formed, and for a text the block cannot hold unchanged.
bool Read_Par_Gen(const QString& path, TPar_Gen_Block& block, TOPC_UA_Main& opcua, TMQTT& mqtt,
                  TImage_Error& error);
// The same over the file as read (the model the window and the check read it into);
// `failed`, when given, receives the parameter whose text stopped the build.
bool Read_Par_Gen_Texts(const pargen::TParGen_Texts& texts, TPar_Gen_Block& block, TOPC_UA_Main& opcua,
                        TMQTT& mqtt, TImage_Error& error, pargen::TPar* failed = nullptr);

// The build's refusal of parameter values, as the window and the project check show it: the
// first text that bank 1 or the sections cannot hold unchanged, with the build's message.
struct TPar_Gen_Refusal {
    pargen::TPar param = pargen::Par_Count;
    TImage_Error error;
};
std::optional<TPar_Gen_Refusal> Par_Gen_Refusal(const pargen::TParGen_Values& values);
// The same as a failure of the parameter checks (the refusal they are handed).
std::optional<pargen::TCheck_Failure> Par_Gen_Check_Refusal(const pargen::TParGen_Values& values);

// Unsigned 32-bit sum of the first `count` bytes: by default those before the checksum field.
std::uint32_t Par_Gen_Checksum(const std::uint8_t* block, int count = Par_Gen_Fields[PG_Checksum].offset);

// Stores the checksum and copies the block into `bank`; returns 2048.
int Write_Par_Gen_Block(TPar_Gen_Block& block, QByteArray& bank);

// Digit text of a mobile authentication type: "NONE" 0, "PAP" 1, "CHAP" 2, "PAP OR CHAP" 3,
// compared after upper-casing; anything else "0".
QString Str_To_GSM_Auth_Type(const QString& text);

} // namespace quillon::image
