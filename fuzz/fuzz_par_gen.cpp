// ParGen.xml of any content: the block, the NTP fields and the MQTT connection fields.
#include "Fuzz_Support.h"

#include "image/core/Image_Layout.h"
#include "image/core/MQTT_Section.h"
#include "image/core/OPC_UA_Section.h"
#include "image/core/Par_Gen_Block.h"
#include "shell/core/Xml.h"

#include <cstddef>
#include <cstdint>

using namespace quillon;
using namespace quillon::image;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QDomDocument doc;
    if (!fuzz::Parse(data, size, doc)) return 0;
    TPar_Gen_Block block;
    TOPC_UA_Main opcua;
    TMQTT mqtt;
    Init_Par_Gen_Block(block);
    Init_MQTT(mqtt);
    TImage_Error error;
    // A single pass reads the document's texts into the block, the OPC UA fields and the MQTT
    // fields; a refusal must carry a stop message.
    if (!Read_Par_Gen_Texts(pargen::Texts_From_Document(doc), block, opcua, mqtt, error)) {
        fuzz::Require(!image::Stop_Message(error).isEmpty(), "a stop has a message");
        return 0;
    }
    QByteArray bank;
    // The first write checks the block size with the section addresses unset. The block is then
    // written again with both addresses set, and Check_Bank reads that second version back.
    fuzz::Require(Write_Par_Gen_Block(block, bank) == Par_Gen_Block_Size, "bank 1 is 2048 bytes");
    block.Set(PG_MQTT_Section_Address, MQTT_Section_Address);
    block.Set(PG_OPC_UA_Section_Address, OPC_UA_Section_Address);
    Write_Par_Gen_Block(block, bank);
    fuzz::Check_Bank(bank, 1, Par_Gen_Block_Size);

    const qint64 length3 = Assign_MQTT_Offsets(mqtt);
    // Each section is written and checked only when its length fits Section_Limit; the same bank
    // buffer is reused for bank 1, then 3, then 2.
    if (length3 <= Section_Limit) {
        Write_MQTT_Section(mqtt, MQTT_Section_Address, bank);
        fuzz::Check_Bank(bank, 3, length3);
    }
    const qint64 length2 = Assign_OPC_UA_Addresses(opcua, OPC_UA_Section_Address);
    if (length2 <= Section_Limit) {
        Write_OPC_UA_Section(opcua, bank);
        fuzz::Check_Bank(bank, 2, length2);
    }
    return 0;
}
