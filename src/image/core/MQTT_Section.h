#pragma once
// Bank 3: the MQTT section. Read_Par_Gen fills the connection and TLS fields of TMQTT,
// MQTT_Set_Topic.xml adds the topics, every text gets its offset inside the bank, and the
// record is serialised with the section address added to every offset.
#include "image/core/Image_Common.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <cstdint>

namespace quillon::image {

struct TMQTTString {
    QString CString;
    std::uint32_t Address = 0; // offset inside the bank, 0 when the text is empty
    std::int32_t Len = 0;      // UTF-8 bytes
};

struct TMQTTPacket_WillOption {
    std::array<char, 4> Struct_ID{};
    std::int32_t Struct_Version = 0;
    TMQTTString TopicName;
    TMQTTString WillMessage;
    std::uint8_t Retained = 0;
    std::uint8_t QoS = 0;
};

struct TMQTTPacket_ConnectData {
    std::array<char, 4> Struct_ID{};
    std::int32_t Struct_Version = 0;
    std::uint8_t MQTTVersion = 0;
    TMQTTString ClientID;
    std::uint16_t KeepAliveInterval = 0;
    std::uint8_t CleanSession = 0;
    std::uint8_t WillFlag = 0;
    TMQTTPacket_WillOption Will;
    TMQTTString Username;
    TMQTTString Password;
};

struct TMQTT_Publish_Data {
    QString Description;
    std::uint32_t Desc_Add = 0;
    TMQTTString Publish_Topic;
    std::uint8_t Retained = 0;
    std::int32_t QoS = 0;
    QString Input_Template;
    std::uint32_t Input_Template_Add = 0;
    QString Output_Template;
    std::uint32_t Output_Template_Add = 0;
    std::uint32_t Source_IP_Address = 0;
    std::uint32_t Position = 0;
    std::uint16_t Length = 0;
    std::uint16_t Type_Data = 0;
    std::uint32_t Timer = 0;
    std::uint32_t Options = 0;
};

struct TMQTT_Subscribe_Data {
    std::uint32_t Position = 0;
    std::uint32_t Length = 0;
    std::uint32_t Type_SubData = 0;
    QString Input_Template;
    std::uint32_t Input_Template_Add = 0;
    QString Output_Template;
    std::uint32_t Output_Template_Add = 0;
    std::uint32_t IP_Address = 0;
    std::uint16_t Port = 0;
    std::uint8_t Proto = 0;
};

struct TMQTT {
    std::uint32_t Mode = 0;
    std::uint32_t Time_Poll = 0;
    QString Server_Address;
    std::uint32_t Server_Address_Add = 0;
    std::uint16_t Server_Port = 0;
    TMQTTPacket_ConnectData Connect_Data;
    std::int32_t Topic_Filter_Count = 0;
    QList<TMQTTString> Topic_Filters;
    std::uint32_t Topic_Filters_Add = 0;
    QList<std::int32_t> Topic_Filter_QoS;
    std::uint32_t Topic_Filter_QoS_Add = 0;
    QList<TMQTT_Subscribe_Data> Subscribe_Data;
    std::uint32_t Subscribe_Data_Add = 0;
    std::int32_t Publish_Topic_Count = 0;
    QList<TMQTT_Publish_Data> Publish_Data;
    std::uint32_t Publish_Data_Add = 0;
    std::uint32_t TLS_Flag = 0;
    std::uint32_t TLS_Server_Authentication = 0;
    QString TLS_Server_Cert;
    std::uint32_t TLS_Server_Cert_Len = 0;
    std::uint32_t TLS_Server_Cert_Add = 0;
    std::uint32_t TLS_Client_Authentication = 0;
    QString TLS_Client_Cert;
    std::uint32_t TLS_Client_Cert_Len = 0;
    std::uint32_t TLS_Client_Cert_Add = 0;
    QString TLS_Client_Key;
    std::uint32_t TLS_Client_Key_Len = 0;
    std::uint32_t TLS_Client_Key_Add = 0;
    std::uint32_t TLS_Client_Key_Password = 0;
    QString TLS_Client_Key_Pass;
    std::uint32_t TLS_Client_Key_Add_Pass = 0;
    QString NTP_Server_Address;
    std::uint32_t NTP_Server_Address_Add = 0;
    std::uint32_t NTP_Server_Poll = 0;
};

// Every number 0, every text empty, no topic; then the structure tags and protocol version.
void Init_MQTT(TMQTT& mqtt);

// The text with every carriage return and line feed removed.
QString Remove_CR_LF(const QString& text);

// Reads MQTT_Set_Topic.xml at `path` into `mqtt` (a missing file gives no topics) and assigns
// the offsets. False with `error` on a stop.
bool Read_MQTT_Set_Topic(const QString& path, TMQTT& mqtt, TImage_Error& error);
// The same from the file's bytes.
bool Read_MQTT_Set_Topic_Bytes(const QByteArray& bytes, TMQTT& mqtt, TImage_Error& error);

// Gives every text and table its offset inside bank 3; returns the length of the section.
qint64 Assign_MQTT_Offsets(TMQTT& mqtt);

// The 12-byte reference of a text into a field of the record at `record`: the section
// address plus the text's offset (0 for an empty text), its length, the address again.
void Write_MQTT_String_Ref(TBank_Writer& w, qsizetype record, const TField_Desc& field,
                           const TMQTTString& text, std::uint32_t section);
// An empty text writes nothing; any other its UTF-8 bytes and a zero byte.
void Write_UTF8_Z(TBank_Writer& w, const QString& text);

// Serialises `mqtt` into `bank` (replacing its content), adding `section` to every offset;
// returns the number of bytes.
int Write_MQTT_Section(const TMQTT& mqtt, std::uint32_t section, QByteArray& bank);

} // namespace quillon::image
