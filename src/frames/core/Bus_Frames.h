#pragma once
// The J1939 and NMEA 2000 frame editors: the parameter groups the gateway receives from the bus
// and which of their bytes it keeps in the internal data array (J1939_Rec_Frames.xml,
// NMEA_Rec_Frames.xml), and the groups it sends and when (J1939_Send_Frames.xml,
// NMEA_Send_Frames.xml). Each is one table description; the generic editor window,
// `quillon-cli check` and the CSV exchange work from it.
#include "shell/core/Table_Description.h"

namespace quillon::frames {

// Columns of the J1939 receive grid.
enum TJ1939_Receive_Column : int {
    J1939_Rec_DP = 1,
    J1939_Rec_PGN,
    J1939_Rec_SA,
    J1939_Rec_TP,
    J1939_Rec_Start,
    J1939_Rec_NByte,
    J1939_Rec_Delete,
    J1939_Rec_OnRequest,
    J1939_Rec_Time,
    J1939_Rec_Mnemonic,
};

// Columns of the J1939 transmit grid.
enum TJ1939_Transmit_Column : int {
    J1939_Send_Priority = 1,
    J1939_Send_DP,
    J1939_Send_PGN,
    J1939_Send_SA,
    J1939_Send_NByte,
    J1939_Send_OnRequest,
    J1939_Send_OnDataChange,
    J1939_Send_OnTimer,
    J1939_Send_Timer,
    J1939_Send_Mnemonic,
};

// Columns of the NMEA 2000 receive grid.
enum TNMEA_Receive_Column : int {
    NMEA_Rec_PGN = 1,
    NMEA_Rec_SA,
    NMEA_Rec_TP,
    NMEA_Rec_FP,
    NMEA_Rec_Start,
    NMEA_Rec_NByte,
    NMEA_Rec_Delete,
    NMEA_Rec_Mnemonic,
};

// Columns of the NMEA 2000 transmit grid.
enum TNMEA_Transmit_Column : int {
    NMEA_Send_Priority = 1,
    NMEA_Send_PGN,
    NMEA_Send_SA,
    NMEA_Send_FP,
    NMEA_Send_NByte,
    NMEA_Send_OnRequest,
    NMEA_Send_OnDataChange,
    NMEA_Send_OnTimer,
    NMEA_Send_Timer,
    NMEA_Send_Mnemonic,
};

inline constexpr int J1939_Rows = 512;
inline constexpr int NMEA_Rows = 62;
// Bytes of the internal data array the frames of each list may take.
inline constexpr int J1939_Receive_Bytes = 1500;
inline constexpr int J1939_Transmit_Bytes = 512;
inline constexpr int NMEA_Bytes = 512;

// An on-request frame is asked for at most every 2 ms.
inline constexpr int Txt_Request_Time_Too_Short = 3490;

const TTable_Description& J1939_Receive_Description();
const TTable_Description& J1939_Transmit_Description();
const TTable_Description& NMEA_Receive_Description();
const TTable_Description& NMEA_Transmit_Description();

} // namespace quillon::frames
