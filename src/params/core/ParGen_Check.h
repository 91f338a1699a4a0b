#pragma once
// The checks made before ParGen.xml is written, in their fixed order; the first failing
// value stops them. The rows that the checks depend on are shown and enabled the way the
// window's refresh derives them from the values.
#include "params/core/ParGen_File.h"

#include <optional>

namespace quillon::pargen {

struct TCheck_Failure {
    int text;  // index of the message in the text table
    Par param; // the value that failed
};

// The first failing value, or nothing when every check passes. `protocolSides` is the number
// of protocol sides with their own Wi-Fi station address.
std::optional<TCheck_Failure> Controllo_Dati(const TParGen_Values& v, int protocolSides);

// The same with the protocol sides of this build.
std::optional<TCheck_Failure> Controllo_Dati(const TParGen_Values& v);

// Loads a project's ParGen.xml the way the window does and checks it.
struct TFile_Check {
    // Unreadable: its content is not a usable document; Io_Error: the system refused to read it.
    enum Result { Passed, Failed, Unreadable, Io_Error } result = Passed;
    QString message; // text of the failure, or the reader's description when Unreadable
};
TFile_Check Check_ParGen_File(const QString& path);

} // namespace quillon::pargen
