#pragma once
// The CANopen process data objects: receive PDOs, whose data bytes the gateway stores in its
// internal data array, and transmit PDOs, whose data bytes it takes from there (PDO_CANopen.xml,
// read too by the EDS file generator). One table description with two sections.
#include "shell/core/Table_Description.h"

namespace quillon::fieldbus {

enum TPDO_Column : int {
    Pdo_CobID = 1,
    Pdo_Dimension,
    Pdo_Byte1,                        // .. Pdo_Byte1 + 7
    Pdo_Time = Pdo_Byte1 + 8,         // TimeOut (receive) or Send Time (transmit)
    Pdo_Rec_Mnemonic,                 // receive
    Pdo_On_Change = Pdo_Rec_Mnemonic, // transmit
    Pdo_Send_Mnemonic,
};

inline constexpr int Pdo_Rows = 30;

// Warnings on COB-IDs the CANopen communication profile gives other services (NMT, SYNC and
// emergency, the default SDO channels, heartbeat) and on a COB-ID that two PDOs share: named by
// page and row, never refused. `rows`: the receive and the transmit list.
QList<TMessage> Pdo_Warnings(const QList<TRow_List>& rows);

const TTable_Description& Pdo_Description();

enum TPDO_Text : int {
    Txt_Pdo_Reserved = 2430,  // %1 page, %2 row, %3 COB-ID, %4 service
    Txt_Pdo_Duplicate = 2431, // %1 page, %2 row, %3 COB-ID, %4 page, %5 row of the first
};

} // namespace quillon::fieldbus
