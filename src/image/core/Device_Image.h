#pragma once
// The device image: the project's three files compiled into three memory banks.
#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

namespace quillon {

struct TImage_Banks {
    QByteArray bank1; // communication parameters (TPar_Gen_Block), always 2048 bytes
    QByteArray bank2; // OPC UA client section, at least 17 bytes
    QByteArray bank3; // MQTT section, at least 174 bytes
};

// File name of each bank in the project's bin folder and its load address in the gateway.
struct TBank_File {
    const char* fileName;
    std::uint32_t loadAddress;
};
inline constexpr std::array<TBank_File, 3> Bank_Files{{
    {"bank1.bin", 0x07000},
    {"bank2.bin", 0xA0000},
    {"bank3.bin", 0xC0000},
}};

// Reads ParGen.xml, MQTT_Set_Topic.xml and OPC_UA_Client.xml from `dirProject` and builds
// the banks in memory. On a stop, returns false with the message to show in `error` (it
// names the file, the element or row and the attribute) and leaves `banks` unchanged.
bool Compile_Device_Image(const QString& dirProject, TImage_Banks& banks, QString& error);

// Writes bank1.bin .. bank3.bin into `binDir` (created when missing), each file replaced
// as a whole and the three as a set (see Write_Files_Atomic), while holding a lock on the
// folder, so that builds into one folder at the same time never mix their banks. A file that
// is a symbolic link is refused, and so is a `binDir` that is one: the program never writes
// through a link, whether to a file or to a folder. Stops at the first file that cannot be written, with
// `error` naming it; `forUpdate` adds that the update stops there.
bool Save_Bank_Files(const QString& binDir, const TImage_Banks& banks, QString& error,
                     bool forUpdate = false);

} // namespace quillon
