#pragma once
// The checks made before ParGen.xml is written, in their fixed order; the first failing
// value stops them. The rows that the checks depend on are shown and enabled the way the
// window's refresh derives them from the values.
#include "params/core/ParGen_File.h"

#include <optional>

namespace quillon::pargen {

struct TCheck_Failure {
    int text;        // index of the message in the text table
    TPar param;      // the value that failed
    QString message; // the whole message when it is more than the text (the build's refusals)

    QString Message() const;
};

// Message of a value longer than its box takes: %1 the field, %2 its length, %3 the limit.
inline constexpr int Txt_Value_Too_Long = 3547;

// The first failing value, or nothing when every check passes: the address bytes and numbers,
// then the length limits of the boxes, then the texts that the device image cannot hold
// (the image build's own rules, with its message). `protocolSides` is the number
// of protocol sides with their own Wi-Fi station address.
std::optional<TCheck_Failure> Controllo_Dati(const TParGen_Values& v, int protocolSides);

// The same with the protocol sides of this build.
std::optional<TCheck_Failure> Controllo_Dati(const TParGen_Values& v);

// Loads a project's ParGen.xml the way the window does and checks it.
struct TFile_Check {
    // Unreadable: its content is not a usable document; Io_Error: the system refused to read it.
    enum TResult { Passed, Failed, Unreadable, Io_Error } result = Passed;
    QString message; // text of the failure, or the reader's description when Unreadable
};
TFile_Check Check_ParGen_File(const QString& path);

} // namespace quillon::pargen
