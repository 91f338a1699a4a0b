#pragma once
// The values that the description-file generators and the editors of the other variants take
// from a project's ParGen.xml, each read the way its reader defines it: the document's first
// top-level node is the root, each element is looked up by name among its children, and a
// missing element or a text that does not convert gives that value's own fallback.
#include <QString>

#include <optional>

namespace quillon::pargen {

// The PROFINET device description: data lengths and name of station.
struct TProfinet_Params {
    int nbIn = 1438;                                // PROFINET_NB_IN
    int nbOut = 1438;                               // PROFINET_NB_OUT
    QString stationName = QStringLiteral("SERIAL"); // PROFINET_NAME_STA; blank gives "SERIAL"
};
// Defaults when the file is missing or cannot be read.
TProfinet_Params Read_Profinet_Params(const QString& parGenPath);

// The PROFIBUS device description: bytes taken from the master (PROFINET_NB_IN) and delivered
// to it (PROFINET_NB_OUT); 0 for a missing element or a text that is no integer. Nothing when
// the file is missing or cannot be read (the generator refuses then).
struct TProfibus_Lengths {
    int in = 0;
    int out = 0;
};
std::optional<TProfibus_Lengths> Read_Profibus_Lengths(const QString& parGenPath);

// The BACnet EDE export: the device instance (BACnet_Ser_DEV_IDE when BACnet_Type is 1, MS/TP;
// BACnet_DEV_IDE otherwise; the text as it stands) and whether names may be long
// (BACnet_Desc_Chars_Limit exactly "1").
struct TEDE_Device_Params {
    QString deviceInstance;
    bool longNames = false;
};
TEDE_Device_Params Read_EDE_Device_Params(const QString& parGenPath);

// The BACnet object editor's limit on descriptions: BACnet_Desc_Chars_Limit exactly "1".
bool Read_BACnet_Desc_Limit(const QString& parGenPath);

// The DMX editor's channel count: DMX_Num_Channels as an integer, 512 without the file, the
// element or a number.
int Read_DMX_Num_Channels(const QString& parGenPath);

} // namespace quillon::pargen
