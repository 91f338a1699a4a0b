// OPC_UA_Client.xml of any content: the servers, their variables and bank 2.
#include "Fuzz_Support.h"

#include "image/core/Image_Layout.h"
#include "image/core/OPC_UA_Section.h"

#include <cstddef>
#include <cstdint>

using namespace quillon;
using namespace quillon::image;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    TOPC_UA_Main main;
    main.ntp_address = QStringLiteral("ntp");
    TImage_Error error;
    // A refusal must carry a stop message, and then the input is done.
    if (!Read_OPC_UA_Client_Bytes(bytes, OPC_UA_Section_Address, main, error)) {
        fuzz::Require(!image::Stop_Message(error).isEmpty(), "a stop has a message");
        return 0;
    }
    // Addresses are assigned from the section's base address, and the returned length is the one
    // the written bank must have.
    const qint64 length = Assign_OPC_UA_Addresses(main, OPC_UA_Section_Address);
    // A section longer than Section_Limit is skipped, so only sections that fit are written and
    // checked.
    if (length > Section_Limit) return 0;
    QByteArray bank;
    Write_OPC_UA_Section(main, bank);
    fuzz::Check_Bank(bank, 2, length);
    return 0;
}
