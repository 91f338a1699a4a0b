#pragma once
// The one OPC UA test server of this test program: it takes seconds to start, so every test
// that needs a server uses this one. It starts before the first test and stops after the last.
#include "Test_Server.h"

namespace quillon::test {

// Variables below Objects/Bench besides those of Objects/Quillon: more than the editor's
// grids hold, for the tests of what does not fit.
inline constexpr int Shared_Server_Bench_Variables = 1100;

Opcua_Test_Server& Shared_Server();

// A channel whose security token lives 2.5 s (the least the server grants, after which it may
// drop the channel): the client renews the token in time and the session goes on working.
void Expect_Token_Renewed(ua::TConnect_Settings settings);

} // namespace quillon::test
