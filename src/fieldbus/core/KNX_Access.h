#pragma once
// The KNX access rules: per rule the source and destination KNX addresses, the service, the
// priority, a format conversion, the triggers and where the value lies in the internal data
// array (KNX_SetAccess.xml). One table description.
#include "shell/core/Table_Description.h"

namespace quillon::fieldbus {

enum TKNX_Column : int {
    Knx_Enable = 1,
    Knx_Source,
    Knx_Destination,
    Knx_APCI,
    Knx_Priority,
    Knx_Format,
    Knx_Mul_Factor,
    Knx_Extended,
    Knx_ReTest,
    Knx_OnCMD,
    Knx_OnChange,
    Knx_OnTimer,
    Knx_Poll_Time,
    Knx_Position,
    Knx_Bit_Mode,
    Knx_Length,
    Knx_TimeOut,
    Knx_Mnemonic,
};

inline constexpr int Knx_Rows = 1024;
// Size of the internal data array.
inline constexpr int Knx_Data_Bytes = 1500;

// The largest Length of a rule: bytes (14, extended 255) or, from a start bit, bits (112,
// extended 2040).
int Knx_Max_Length(bool bitMode, bool extended);
// Bytes of the data array a rule takes: Length, or from a start bit (Length + bit + 7) / 8.
int Knx_Bytes_Used(int length, int startBit, bool bitMode);
// A multiplication factor as stored: "," becomes "." (either separator is read).
QString Knx_Stored_Factor(const QString& text);

const TTable_Description& Knx_Description();

} // namespace quillon::fieldbus
