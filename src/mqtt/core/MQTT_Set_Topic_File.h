#pragma once
// Element and attribute names of the project file MQTT_Set_Topic.xml, shared by its editor
// and by the device image compiler.
#include <QLatin1String>

namespace quillon::mqtt_file {

inline constexpr QLatin1String File_Name{"MQTT_Set_Topic.xml"};

inline constexpr QLatin1String Root{"MQTT_Set_Topic"};
inline constexpr QLatin1String Publish{"MQTT_Publish"};
inline constexpr QLatin1String Subscribe{"MQTT_Subscribe"};
inline constexpr QLatin1String Row{"row"};

// Attributes of a row (publish and subscribe share the names they have in common).
inline constexpr QLatin1String Topic{"Topic"};
inline constexpr QLatin1String Retained{"Retained"};
inline constexpr QLatin1String QoS{"QoS"};
inline constexpr QLatin1String DataType{"DataType"};
inline constexpr QLatin1String Dimension{"Dimension"};
inline constexpr QLatin1String Position{"Position"};
inline constexpr QLatin1String IPAddress{"IPAddress"};
inline constexpr QLatin1String Port{"Port"};
inline constexpr QLatin1String EthType{"EthType"};
inline constexpr QLatin1String InputTemplate{"InputTemplate"};
inline constexpr QLatin1String Template{"Template"};
inline constexpr QLatin1String OnChange{"OnChange"};
inline constexpr QLatin1String OnTimer{"OnTimer"};
inline constexpr QLatin1String Time{"Time"};
inline constexpr QLatin1String Mnemonic{"Mnemonic"};

inline constexpr QLatin1String Check_Yes{"Y"};
inline constexpr QLatin1String Check_No{"N"};
// The payload template of a row that has none.
inline constexpr QLatin1String Default_Template{"$VALUE$"};

} // namespace quillon::mqtt_file
