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

// Messages of the protocol panels: %1 the panel, %2 the field, then as each says.
enum : int {
    Txt_Byte_Range = 818,   // %3 the byte's number (1 to 4)
    Txt_Number_Range = 819, // %3 and %4 the range
    Txt_Station_Name = 820,
    Txt_Length_Range = 821, // %3 and %4 the number of characters
    Txt_No_Version = 822,
    Txt_Not_Above = 823, // %3 the field it may not exceed
};

// A PROFINET name of station: labels of letters, digits and '-' separated by '.', each 1 to
// 63 characters that neither begin nor end with '-', no longer than the box's 15 characters,
// not an IPv4 address and not beginning with "port-NNN". Letters are taken in either case, as
// the device keeps the name in lower case.
bool Is_Station_Name(const QString& name);

// The image build's refusal of values that the device image cannot hold, with the build's own
// message. The build sits above the parameters, so the window and the project check are
// handed it by what sits above both (the program's composition root, the project check).
using TBuild_Refusal = std::function<std::optional<TCheck_Failure>(const TParGen_Values&)>;

// The first failing value, or nothing when every check passes: the address bytes and numbers,
// then the length limits of the boxes, then `buildRefusal` when given and the variant's image
// is built here. `protocolSides` is the number of protocol sides with their own Wi-Fi station
// address.
std::optional<TCheck_Failure> Controllo_Dati(const TParGen_Values& v, int protocolSides,
                                             const TBuild_Refusal& buildRefusal = {});

// The same for a variant's panels: only the panels it shows are checked, its protocol panel
// by the ranges its device takes.
std::optional<TCheck_Failure> Controllo_Dati(const TParGen_Values& v, int protocolSides,
                                             const TVariant& variant,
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
