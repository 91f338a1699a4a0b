#pragma once
// Checks shared by the fuzz targets: a bank that the compiler wrote must read back through
// the bank reader without a single problem.
#include <QByteArray>
#include <QDomDocument>

#include <cstddef>
#include <cstdint>

namespace quillon::fuzz {

// Parses the fuzzer's bytes as a project file; false when they are not well-formed XML.
bool Parse(const std::uint8_t* data, std::size_t size, QDomDocument& doc);

// Aborts when `condition` is false (the fuzzer records the input).
void Require(bool condition, const char* what);

// Serialises and re-reads sections; aborts on any disagreement.
void Check_Bank(const QByteArray& bank, int number, qint64 assignedLength);

} // namespace quillon::fuzz
