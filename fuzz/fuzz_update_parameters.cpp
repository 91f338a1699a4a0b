// Ethernet_Update.xml of any content, as the updater reads it: either usable parameters with at
// least one operation naming its file, or a refusal that says why.
#include "Fuzz_Support.h"

#include "update/core/Update_Params.h"

#include <cstddef>
#include <cstdint>

using namespace quillon;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    TUpdate_Parameters params;
    QString error;
    if (!Read_Update_Parameters(bytes, params, &error)) {
        fuzz::Require(!error.isEmpty(), "a refusal says why");
        return 0;
    }
    fuzz::Require(!params.operations.isEmpty(), "usable parameters hold an operation");
    for (const TUpdate_Operation& op : params.operations)
        fuzz::Require(!op.fileName.isEmpty(), "every operation names its file");
    return 0;
}
