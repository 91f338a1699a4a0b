// The editors' readers of MQTT_Set_Topic.xml and OPC_UA_Client.xml on any bytes: what loads is
// checked, written again and must read back to the same content.
#include "Fuzz_Support.h"

#include "mqtt/core/MQTT_Topics.h"
#include "opcua/core/OPC_UA_Client_Config.h"

#include <cstddef>
#include <cstdint>

using namespace quillon;

namespace {

void Topics(const QByteArray& bytes) {
    mqtt::TTopics topics;
    if (const auto failure = mqtt::Parse_Topics(bytes, topics)) {
        fuzz::Require(!failure->Detail().isEmpty(), "a refusal says why");
        fuzz::Require(topics.publish.isEmpty() && topics.subscribe.isEmpty(), "nothing partly loaded");
        return;
    }
    (void)mqtt::Controllo_Dati(topics);
    (void)mqtt::Position_Warnings(topics);
    QByteArray written;
    if (mqtt::Serialize_Topics(topics, written)) return; // a text XML cannot carry
    mqtt::TTopics again;
    fuzz::Require(!mqtt::Parse_Topics(written, again), "what is written reads back");
    // Only the rows in use are written: the first blank topic ends each list.
    const auto used = [](const TRow_List& rows, int key) { return rows.mid(0, Used_Rows(rows, key)); };
    fuzz::Require(again.publish == used(topics.publish, mqtt::Pub_Topic), "publish rows read back the same");
    fuzz::Require(again.subscribe == used(topics.subscribe, mqtt::Sub_Topic),
                  "subscribe rows read back the same");
}

void Config(const QByteArray& bytes) {
    TOPC_UA_Server_List servers;
    if (const auto failure = opcua::Parse_Config(bytes, servers)) {
        fuzz::Require(!failure->Detail().isEmpty(), "a refusal says why");
        fuzz::Require(servers.isEmpty(), "nothing partly loaded");
        return;
    }
    (void)opcua::Controllo_Dati(servers);
    (void)opcua::Position_Warnings(servers);
    QByteArray written;
    if (opcua::Serialize_Config(servers, written)) return;
    TOPC_UA_Server_List again;
    fuzz::Require(!opcua::Parse_Config(written, again), "what is written reads back");
    QByteArray rewritten;
    fuzz::Require(!opcua::Serialize_Config(again, rewritten) && rewritten == written,
                  "a second save is the same");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    Topics(bytes);
    Config(bytes);
    return 0;
}
