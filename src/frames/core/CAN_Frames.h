#pragma once
// The CAN frame editors: the frames the gateway receives from the CAN bus and where each data
// byte goes in the internal data array (CAN_Rec_Frames.xml), and the frames it sends and where
// each data byte comes from (CAN_Send_Frames.xml). Each is one table description; the generic
// editor window, `quillon-cli check` and the CSV exchange work from it.
#include "shell/core/Table_Description.h"

namespace quillon::frames {

// Columns of the receive grid.
enum TReceive_Column : int {
    Rec_Enable = 1,
    Rec_CobID,
    Rec_Type,
    Rec_Dimension,
    Rec_TimeOut,
    Rec_Byte1, // .. Rec_Byte1 + 7
    Rec_Mnemonic = Rec_Byte1 + 8,
};

// Columns of the transmit grid.
enum TTransmit_Column : int {
    Send_Enable = 1,
    Send_CobID,
    Send_Type,
    Send_Dimension,
    Send_OnChange,
    Send_OnCMD,
    Send_OnTimer,
    Send_Time,
    Send_Byte1, // .. Send_Byte1 + 7
    Send_Mnemonic = Send_Byte1 + 8,
};

inline constexpr int Frame_Rows = 512;
// Positions of the internal data array a data byte can take.
inline constexpr int Data_Bytes = 1500;

const TTable_Description& Receive_Description();
const TTable_Description& Transmit_Description();

} // namespace quillon::frames
