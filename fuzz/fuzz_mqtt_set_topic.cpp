// MQTT_Set_Topic.xml of any content: the topics and bank 3.
#include "Fuzz_Support.h"

#include "image/core/Image_Layout.h"
#include "image/core/MQTT_Section.h"

#include <cstddef>
#include <cstdint>

using namespace quillon;
using namespace quillon::image;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    TMQTT mqtt;
    Init_MQTT(mqtt);
    mqtt.Server_Address = QStringLiteral("broker");
    TImage_Error error;
    // A refused file must carry a stop message; nothing more is checked for it.
    if (!Read_MQTT_Set_Topic_Bytes(bytes, mqtt, error)) {
        fuzz::Require(!image::Stop_Message(error).isEmpty(), "a stop has a message");
        return 0;
    }
    const qint64 length = Assign_MQTT_Offsets(mqtt);
    // A section longer than Section_Limit is not written; only sections that fit are checked
    // against the length their offsets were assigned.
    if (length > Section_Limit) return 0;
    QByteArray bank;
    Write_MQTT_Section(mqtt, MQTT_Section_Address, bank);
    fuzz::Check_Bank(bank, 3, length);
    return 0;
}
