#pragma once
// Indexes of the image compiler's texts in the text table (with those it shares).
#include "shell/core/Shared_Texts.h"

namespace quillon::image {

enum TImage_Text : int {
    Txt_Not_Built = 3500,          // first line of every stop of the build
    Txt_Text_Too_Long = 3511,      // %1 length, %2 field width, %3 value
    Txt_Wide_Character = 3512,     // %1 character, %2 code point, %3 value
    Txt_GSM_Too_Long = 3513,       // %1 bytes needed, %2 field width
    Txt_Bank2_Too_Big = 3516,      // %1 bytes, %2 excess, %3 limit
    Txt_Bank3_Too_Big = 3517,      // %1 bytes, %2 excess, %3 limit
    Txt_Bank_Not_Written = 3519,   // %1 file, %2 system message
    Txt_Folder_Not_Created = 3520, // %1 folder
    Txt_Bank_Written = 3521,       // %1 file, %2 bytes
    Txt_List_Unknown_Bank = 3523,  // %1 file
    Txt_List_Truncated = 3524,     // %1 field, %2 offset, %3 bank size
    Txt_List_Checksum = 3525,      // %1 stored, %2 computed
    Txt_List_Outside = 3526,       // %1 field, %2 address
    Txt_List_Unterminated = 3527,  // %1 field, %2 address
    Txt_Bank1_Title = 3528,
    Txt_Bank2_Title = 3529,
    Txt_Bank3_Title = 3530,
    Txt_Project_Missing = 3531, // %1 folder
    Txt_List_Length = 3532,     // %1 field, %2 length
    Txt_List_Trailing = 3533,   // %1 bytes, %2 offset
    Txt_List_Too_Many = 3534,   // %1 records
    // The same as 3519 and 3520 outside an update.
    Txt_Bank_Not_Written_Build = 3578,   // %1 file, %2 system message
    Txt_Folder_Not_Created_Build = 3579, // %1 folder
};

} // namespace quillon::image
