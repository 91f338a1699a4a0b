#pragma once
// Checks shared by the fuzz targets: a bank that the compiler wrote must read back through
// the bank reader without a single problem.
#include <QByteArray>

namespace quillon::fuzz {

// Aborts when `condition` is false (the fuzzer records the input).
void Require(bool condition, const char* what);

// Serialises and re-reads sections; aborts on any disagreement.
void Check_Bank(const QByteArray& bank, int number, qint64 assignedLength);

} // namespace quillon::fuzz
