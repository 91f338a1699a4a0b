#include "image/core/Table_Registry.h"

#include "fieldbus/core/CANopen_PDO.h"
#include "fieldbus/core/DMX_Default_Values.h"
#include "fieldbus/core/KNX_Access.h"
#include "frames/core/Bus_Frames.h"
#include "frames/core/CAN_Frames.h"

namespace quillon {

namespace {

const TTable_Entry Entries[] = {
    {TStep_Editor::CAN_Rec_Frames, &frames::Receive_Spec},
    {TStep_Editor::CAN_Send_Frames, &frames::Transmit_Spec},
    {TStep_Editor::J1939_Rec_Frames, &frames::J1939_Receive_Spec},
    {TStep_Editor::J1939_Send_Frames, &frames::J1939_Transmit_Spec},
    {TStep_Editor::NMEA_Rec_Frames, &frames::NMEA_Receive_Spec},
    {TStep_Editor::NMEA_Send_Frames, &frames::NMEA_Transmit_Spec},
    {TStep_Editor::DMX_Default, &fieldbus::Dmx_Default_Spec},
    {TStep_Editor::KNX_Access, &fieldbus::Knx_Spec},
    {TStep_Editor::PDO_CANopen, &fieldbus::Pdo_Spec},
};

} // namespace

std::span<const TTable_Entry> Table_Entries() {
    return Entries;
}

const TTable_Spec* Table_Spec_For(TStep_Editor step) {
    for (const TTable_Entry& e : Entries)
        if (e.step == step) return &e.spec();
    return nullptr;
}

const TTable_Spec* Table_Spec_For_File(const QString& fileName, const TVariant& variant) {
    for (const TVariant_Step& step : variant.steps) {
        if (!step.file || fileName != QLatin1String(step.file)) continue;
        if (const TTable_Spec* spec = Table_Spec_For(step.editor)) return spec;
    }
    return nullptr;
}

} // namespace quillon
