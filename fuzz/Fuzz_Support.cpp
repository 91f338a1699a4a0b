/*
 * Holds the helpers the fuzz targets share. Parse hands the fuzzer's raw bytes to the project XML
 * parser. Require prints a message and aborts, so that the fuzzer keeps the input. Check_Bank
 * requires a bank's size to equal its assigned length and the bank reader to find no problems in
 * it.
 */
#include "Fuzz_Support.h"

#include "image/core/Bank_Listing.h"
#include "shell/core/Xml.h"

#include <cstdio>
#include <cstdlib>

namespace quillon::fuzz {

bool Parse(const std::uint8_t* data, std::size_t size, QDomDocument& doc) {
    return xml::Parse(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), doc).ok;
}

void Require(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "check failed: %s\n", what);
    std::abort();
}

void Check_Bank(const QByteArray& bank, int number, qint64 assignedLength) {
    Require(bank.size() == assignedLength, "written length equals the assigned length");
    const image::TBank_Report report = image::Read_Bank_Fields(bank, number);
    // The problems are printed before Require aborts, so the crash log shows which fields failed.
    if (!report.problems.isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(report.problems.join(QLatin1Char('\n'))));
    Require(report.problems.isEmpty(), "a written bank reads back without problems");
    (void)image::Bank_Listing_Text(report);
}

} // namespace quillon::fuzz
