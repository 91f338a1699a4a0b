#pragma once
// Indexes of the scan's messages in the text table.

namespace quillon::ua {

enum Scan_Text : int {
    TX_Scan_Unreachable = 3560,   // %1 address, %2 system message
    TX_Scan_Closed = 3561,        // %1 address
    TX_Scan_Timeout = 3562,       // %1 address, %2 seconds
    TX_Scan_Refused = 3563,       // %1 address, %2 request, %3 status
    TX_Scan_Error_Message = 3564, // %1 address, %2 status, %3 reason
    TX_Scan_Garbled = 3565,       // %1 address, %2 what is wrong
    TX_Scan_Unsupported = 3566,   // %1 address, %2 setting
    TX_Scan_Login_Refused = 3567, // %1 address, %2 status or reason
    TX_Scan_Bad_Url = 3568,       // %1 address
    TX_Scan_Cancelled = 3569,
};

} // namespace quillon::ua
