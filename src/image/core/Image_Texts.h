#pragma once
// Indexes of the image compiler's texts in the text table.

namespace quillon::image {

enum Image_Text : int {
    TX_Not_Built = 3500,           // first line of every stop of the build
    TX_Place_Element = 3501,       // element "%1"
    TX_Place_Server = 3502,        // server %1
    TX_Place_Read_Var = 3503,      // server %1, read variable %2
    TX_Place_Write_Var = 3504,     // server %1, write variable %2
    TX_Place_Publish_Row = 3505,   // publish row %1
    TX_Place_Subscribe_Row = 3506, // subscribe row %1
    TX_Place_Attribute = 3507,     // attribute "%1"
    TX_Element_Missing = 3508,
    TX_Attribute_Missing = 3509,
    TX_Not_Integer = 3510,        // %1 value
    TX_Text_Too_Long = 3511,      // %1 length, %2 field width, %3 value
    TX_Wide_Character = 3512,     // %1 character, %2 code point, %3 value
    TX_GSM_Too_Long = 3513,       // %1 bytes needed, %2 field width
    TX_Not_Well_Formed = 3514,    // %1 parser message
    TX_Cannot_Read = 3515,        // %1 system message
    TX_Bank2_Too_Big = 3516,      // %1 bytes, %2 excess, %3 limit
    TX_Bank3_Too_Big = 3517,      // %1 bytes, %2 excess, %3 limit
    TX_Place_Elements = 3518,     // elements %1
    TX_Bank_Not_Written = 3519,   // %1 file, %2 system message
    TX_Folder_Not_Created = 3520, // %1 folder
    TX_Bank_Written = 3521,       // %1 file, %2 bytes
    TX_List_Cannot_Read = 3522,   // %1 file, %2 system message
    TX_List_Unknown_Bank = 3523,  // %1 file
    TX_List_Truncated = 3524,     // %1 field, %2 offset, %3 bank size
    TX_List_Checksum = 3525,      // %1 stored, %2 computed
    TX_List_Outside = 3526,       // %1 field, %2 address
    TX_List_Unterminated = 3527,  // %1 field, %2 address
    TX_Bank1_Title = 3528,
    TX_Bank2_Title = 3529,
    TX_Bank3_Title = 3530,
    TX_Project_Missing = 3531, // %1 folder
    TX_List_Length = 3532,     // %1 field, %2 length
    TX_List_Trailing = 3533,   // %1 bytes, %2 offset
    TX_List_Too_Many = 3534,   // %1 records
    // The same as 3519 and 3520 outside an update.
    TX_Bank_Not_Written_Build = 3578,   // %1 file, %2 system message
    TX_Folder_Not_Created_Build = 3579, // %1 folder
};

} // namespace quillon::image
