#pragma once
// The one OPC UA test server of this test program: it takes seconds to start, so every test
// that needs a server uses this one. It starts before the first test and stops after the last.
#include "Test_Server.h"

namespace quillon::test {

// Variables below Objects/Bench besides those of Objects/Quillon: more than the editor's
// grids hold, for the tests of what does not fit.
inline constexpr int Shared_Server_Bench_Variables = 1100;

Opcua_Test_Server& Shared_Server();

} // namespace quillon::test
