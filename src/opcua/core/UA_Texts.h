#pragma once
// Indexes of the scan's messages in the text table.

namespace quillon::ua {

enum TScan_Text : int {
    Txt_Scan_Wrong_Answer = 3475,     // %1 address, %2 request, %3 what answered it
    Txt_Scan_Password_Plain = 3476,   // %1 address
    Txt_Scan_Endpoints_Differ = 3477, // %1 address, %2 what differs
    Txt_Scan_Stopped_Early = 3478,    // %1 address, %2 why (3479, 3480)
    Txt_Scan_Node_Limit = 3479,       // %1 limit, %2 path where the scan stopped
    Txt_Scan_Branches_Left = 3480,    // %1 branches, %2 path of the first, %3 depth limit
    Txt_Scan_Max_Nodes = 3481,        // label of the scan window's limit
    Txt_Trust_Unknown = 3558,         // %1 address, %2 SHA-1 thumbprint
    Txt_Trust_Changed = 3559,         // %1 address, %2 new SHA-1 thumbprint, %3 the one trusted before
    Txt_Scan_Unreachable = 3560,      // %1 address, %2 system message
    Txt_Scan_Closed = 3561,           // %1 address
    Txt_Scan_Timeout = 3562,          // %1 address, %2 seconds
    Txt_Scan_Refused = 3563,          // %1 address, %2 request, %3 status
    Txt_Scan_Error_Message = 3564,    // %1 address, %2 status, %3 reason
    Txt_Scan_Garbled = 3565,          // %1 address, %2 what is wrong
    Txt_Scan_Unsupported = 3566,      // %1 address, %2 setting
    Txt_Scan_Login_Refused = 3567,    // %1 address, %2 status or reason
    Txt_Scan_Bad_Url = 3568,          // %1 address
    Txt_Scan_Cancelled = 3569,
    Txt_Scan_No_Endpoint = 3575,   // %1 address, %2 security type, %3 policy, %4 what the server offers
    Txt_Scan_Secure_Failed = 3576, // %1 address, %2 why
    // Labels of the certificate windows, separated by "|": title, subject, issuer, valid from,
    // valid until, SHA-1, SHA-256, trust once, trust always, the question (%1 address); then
    // for the own certificate in the options: tab, export, renew, the renew question.
    Txt_Trust_Labels = 3589,
    Txt_Trust_Host_Differs = 3598, // %1 host typed, %2 hosts the certificate names
};

// One part of Txt_Trust_Labels.
enum TCertificate_Label : int {
    CL_Title,
    CL_Subject,
    CL_Issuer,
    CL_Valid_From,
    CL_Valid_Until,
    CL_Sha1,
    CL_Sha256,
    CL_Trust_Once,
    CL_Trust_Always,
    CL_Question,
    CL_Own_Tab,
    CL_Export,
    CL_Renew,
    CL_Renew_Question,
};

} // namespace quillon::ua
