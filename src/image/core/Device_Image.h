#pragma once
// The device image: the project's three files compiled into three memory banks.
#include <QByteArray>
#include <QString>

namespace quillon {

struct TImage_Banks {
    QByteArray bank1; // communication parameters (TPar_Gen_Block)
    QByteArray bank2; // OPC UA client section
    QByteArray bank3; // MQTT section
};

// Reads ParGen.xml, MQTT_Set_Topic.xml and OPC_UA_Client.xml from `dirProject` and builds
// the banks in memory. On a stop, returns false with the message to show in `error`.
bool Compile_Device_Image(const QString& dirProject, TImage_Banks& banks, QString& error);

// Writes bank1.bin .. bank3.bin into `binDir` (created when missing). Nothing is left
// half-written; on failure `error` says which file and why.
bool Save_Bank_Files(const QString& binDir, const TImage_Banks& banks, QString& error);

} // namespace quillon
