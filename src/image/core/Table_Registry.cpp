/*
 * Maps workflow steps to the table descriptions of their editors through one fixed array. Each
 * lookup scans the array in order, so if a step appears more than once its first entry wins.
 */
#include "image/core/Table_Registry.h"

#include "fieldbus/core/CANopen_PDO.h"
#include "fieldbus/core/DMX_Default_Values.h"
#include "fieldbus/core/KNX_Access.h"
#include "frames/core/Bus_Frames.h"
#include "frames/core/CAN_Frames.h"

namespace quillon {

namespace {

// Each entry pairs a step with a function that returns its description; the function is called on
// each lookup.
const TTable_Entry Entries[] = {
    {TStep_Editor::CAN_Rec_Frames, &frames::Receive_Description},
    {TStep_Editor::CAN_Send_Frames, &frames::Transmit_Description},
    {TStep_Editor::J1939_Rec_Frames, &frames::J1939_Receive_Description},
    {TStep_Editor::J1939_Send_Frames, &frames::J1939_Transmit_Description},
    {TStep_Editor::NMEA_Rec_Frames, &frames::NMEA_Receive_Description},
    {TStep_Editor::NMEA_Send_Frames, &frames::NMEA_Transmit_Description},
    {TStep_Editor::DMX_Default, &fieldbus::Dmx_Default_Description},
    {TStep_Editor::KNX_Access, &fieldbus::Knx_Description},
    {TStep_Editor::PDO_CANopen, &fieldbus::Pdo_Description},
};

} // namespace

std::span<const TTable_Entry> Table_Entries() {
    return Entries;
}

const TTable_Description* Table_Description_For(TStep_Editor step) {
    for (const TTable_Entry& e : Entries)
        if (e.step == step) return &e.description();
    return nullptr;
}

// Scans the variant's steps in order for one whose file equals `fileName` exactly, with letter
// case counting; steps without a file are skipped. A matching step whose editor has no description
// does not end the search, so a later step naming the same file can still supply one.
const TTable_Description* Table_Description_For_File(const QString& fileName, const TVariant& variant) {
    for (const TVariant_Step& step : variant.steps) {
        if (!step.file || fileName != QLatin1String(step.file)) continue;
        if (const TTable_Description* description = Table_Description_For(step.editor)) return description;
    }
    return nullptr;
}

} // namespace quillon
