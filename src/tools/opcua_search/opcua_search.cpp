// The C entry points of the browsing component. A caller without a Qt application of its own
// gets one, since the scan runs on an event loop.
#include "opcua/core/OPC_UA_Search.h"

#include <QCoreApplication>

#include <memory>

namespace {

quillon::TOPC_UA_Search_Client& Client() {
    static quillon::TOPC_UA_Search_Client client;
    return client;
}

void Ensure_Application() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "opcua_search";
    static char* argv[] = {name, nullptr};
    static std::unique_ptr<QCoreApplication> app = std::make_unique<QCoreApplication>(argc, argv);
}

} // namespace

extern "C" __attribute__((visibility("default"))) int32_t
opcua_client_begin(opcua_server_to_discover server) {
    Ensure_Application();
    return Client().opcua_client_begin(server);
}

extern "C" __attribute__((visibility("default"))) int32_t opcua_return_variable(opcua_structure* record,
                                                                                int32_t index) {
    return Client().opcua_return_variable(record, index);
}

extern "C" __attribute__((visibility("default"))) int32_t opcua_client_status(void) {
    return Client().opcua_client_status();
}
