/*
 * Converts between MQTT payload data type texts and their codes by scanning MQTT_Data_Type_Table.
 * Text-to-code matches the table's upper-case keys; code-to-text returns the table's display text.
 */
#include "mqtt/core/MQTT_Conversions.h"

namespace quillon {
namespace {

QString Upper_Key(const QString& text) {
    QString key = text.trimmed();
    // Only ASCII a to z change, so any other letter stays as typed and can never match a key.
    for (QChar& ch : key)
        if (ch.unicode() >= u'a' && ch.unicode() <= u'z') ch = QChar(ch.unicode() - (u'a' - u'A'));
    return key;
}

} // namespace

int Str_To_MQTT_Data_Type(const QString& text) {
    const QString key = Upper_Key(text);
    for (const TMQTT_Data_Type_Row& row : MQTT_Data_Type_Table)
        if (key == QLatin1String(row.key)) return row.code;
    return MQTT_Type_String;
}

QString MQTT_Data_Type_To_Str(int code) {
    for (const TMQTT_Data_Type_Row& row : MQTT_Data_Type_Table)
        if (row.code == code) return QString::fromLatin1(row.text);
    return {};
}

} // namespace quillon
