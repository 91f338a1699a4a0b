#pragma once
// The DMX default values: the value every DMX channel of the gateway takes at power-up and a
// description of it (DMX_Default_Values.xml). One row per channel, as many channels as the
// project's communication parameters give, every row written.
#include "shell/core/Table_Description.h"

namespace quillon::fieldbus {

enum TDMX_Column : int {
    Dmx_Default_Value = 1,
    Dmx_Mnemonic,
};

// Channels of a DMX universe.
inline constexpr int Dmx_Universe = 512;

// The channel count of the project in `dirProject`: DMX_Num_Channels of ParGen.xml (512 without
// the file, the element or a number), taken to 1 .. 512.
int Dmx_Channels(const QString& dirProject);
// A note when DMX_Num_Channels is a number outside 1 .. 512; empty otherwise.
QList<TMessage> Dmx_Channel_Warnings(const QString& dirProject);

const TTable_Description& Dmx_Default_Description();

enum TDMX_Text : int {
    Txt_Dmx_Channels_Bounded = 2420, // %1 the number in the file, %2 the channels shown
};

} // namespace quillon::fieldbus
