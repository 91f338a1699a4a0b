#pragma once
// The checks made before ParGen.xml is written, in their fixed order; the first failing
// value stops them. The rows that the checks depend on are shown and enabled the way the
// window's refresh derives them from the values.
#include "params/core/ParGen_File.h"
#include "shell/core/Message.h"

#include <functional>
#include <optional>

namespace quillon::pargen {

// The value that failed and why. The texts are looked up when the failure is shown, so a
// failure made before a change of language is told in the new one.
struct TCheck_Failure {
    TPar param;       // the value that failed
    TFailure failure; // what is wrong (for the build's refusals also where in the image)
    TMessage heading; // a line above the failure, empty when none (the build's refusals)

    // The entry of the text table that tells the failure (the heading's when there is one).
    int Text_Index() const {
        return heading.Is_Empty() ? failure.problem.First_Index() : heading.First_Index();
    }
    TMessage As_Message() const;
    QString Message() const { return As_Message().Text(); }
};

// Message of a value longer than its box takes: %1 the field, %2 its length, %3 the limit.
inline constexpr int Txt_Value_Too_Long = 3547;

// The image build's refusal of values that the device image cannot hold, with the build's own
// message. The build sits above the parameters, so the window and the project check are
// handed it by what sits above both (the program's composition root, the project check).
using TBuild_Refusal = std::function<std::optional<TCheck_Failure>(const TParGen_Values&)>;

// The first failing value, or nothing when every check passes: the address bytes and numbers,
// then the length limits of the boxes, then `buildRefusal` when given. `protocolSides` is
// the number of protocol sides with their own Wi-Fi station address.
std::optional<TCheck_Failure> Controllo_Dati(const TParGen_Values& v, int protocolSides,
                                             const TBuild_Refusal& buildRefusal = {});

// The same with the protocol sides of this build.
std::optional<TCheck_Failure> Controllo_Dati(const TParGen_Values& v,
                                             const TBuild_Refusal& buildRefusal = {});

// Loads a project's ParGen.xml the way the window does and checks it.
struct TFile_Check {
    // Unreadable: its content is not a usable document; Io_Error: the system refused to read it.
    enum TResult { Passed, Failed, Unreadable, Io_Error } result = Passed;
    TMessage message; // the failure, or the reader's description when Unreadable
};
TFile_Check Check_ParGen_File(const QString& path, const TBuild_Refusal& buildRefusal);

} // namespace quillon::pargen
