#pragma once
// Payload data types of MQTT topics and their codes in the device image.
#include <QString>

#include <array>

namespace quillon {

enum TMQTT_Data_Type : int {
    MQTT_Type_String = 0,
    MQTT_Type_Int = 1,
    MQTT_Type_Float = 2,
    MQTT_Type_Base64 = 3
};

struct TMQTT_Data_Type_Row {
    TMQTT_Data_Type code;
    const char* key;  // upper case
    const char* text; // as the editor lists it
};

inline constexpr std::array<TMQTT_Data_Type_Row, 4> MQTT_Data_Type_Table{{
    {MQTT_Type_String, "STRING", "String"},
    {MQTT_Type_Int, "INT", "Int"},
    {MQTT_Type_Float, "FLOAT", "Float"},
    {MQTT_Type_Base64, "BASE64", "Base64"},
}};

// Code of a data type text, compared after trimming blanks and upper-casing (ASCII letters);
// any other text gives String (0).
int Str_To_MQTT_Data_Type(const QString& text);
// Text of a code; an unknown code gives an empty text.
QString MQTT_Data_Type_To_Str(int code);

} // namespace quillon
