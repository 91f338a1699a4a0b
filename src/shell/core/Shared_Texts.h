#pragma once
// Indexes of the texts that several subsystems use for one kind of failure: where in a project
// file something is, why the file could not be read, and the warnings about the internal data
// array that the OPC UA and MQTT tables share.

namespace quillon {

enum TShared_Text : int {
    Txt_File_Empty = 3482,          // a project file that exists but holds nothing
    Txt_Place_Element = 3501,       // element "%1"
    Txt_Place_Server = 3502,        // server %1
    Txt_Place_Read_Var = 3503,      // server %1, read variable %2
    Txt_Place_Write_Var = 3504,     // server %1, write variable %2
    Txt_Place_Publish_Row = 3505,   // publish row %1
    Txt_Place_Subscribe_Row = 3506, // subscribe row %1
    Txt_Place_Attribute = 3507,     // attribute "%1"
    Txt_Element_Missing = 3508,
    Txt_Attribute_Missing = 3509,
    Txt_Not_Integer = 3510,         // %1 value
    Txt_Not_Well_Formed = 3514,     // %1 parser message
    Txt_Cannot_Read = 3515,         // %1 system message
    Txt_Place_Elements = 3518,      // elements %1
    Txt_File_Cannot_Be_Read = 3522, // %1 file, %2 system message
    Txt_Discard_Changes = 3550,     // Cancel or Escape on a changed editor
    Txt_Checking = 3553,            // %1 what is being reached (an address, a host)
    Txt_Show = 3555,                // toggle of a masked secret
    Txt_Load_From_File = 3556,      // button of a certificate or key box
    Txt_Cannot_Store = 3570,        // %1 field: a character the file cannot hold
    Txt_Cannot_Write = 3572,        // %1 file, %2 system message
    Txt_Too_Many_Rows = 3587,       // %1 rows the table holds
    Txt_Overlap = 3592,             // %1, %2 rows, %3..%4 bytes
    Txt_Past_End = 3593,            // %1 row, %2..%3 bytes, %4 last byte
};

} // namespace quillon
