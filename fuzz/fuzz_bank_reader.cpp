// The bank reader on arbitrary bytes: the first byte chooses the bank, the rest is the file.
#include "image/core/Bank_Listing.h"

#include <cstddef>
#include <cstdint>

using namespace quillon::image;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int bank = data[0] % 3 + 1;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    const TBank_Report report = Read_Bank_Fields(bytes, bank, QStringLiteral("fuzz.bin"));
    (void)Bank_Listing_Text(report);
    (void)Bank_Listing_Json({report});
    (void)Guess_Bank(QStringLiteral("fuzz.bin"), bytes);
    return 0;
}
