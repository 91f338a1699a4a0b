#pragma once
// The browsing component behind the scan: the two calls of the browsing contract over the
// scanner of this program, and the record conversions the scan shows.
#include "opcua/core/OPC_UA_Conversions.h"
#include "opcua/core/UA_Scanner.h"
#include "opcua/core/opcua_search_abi.h"

#include <QString>

#include <string>
#include <string_view>
#include <vector>

namespace quillon {

// The contract: one browse, then the variables by index.
class IOPC_UA_Search {
public:
    virtual ~IOPC_UA_Search() = default;
    virtual std::int32_t opcua_client_begin(const opcua_server_to_discover& server) = 0;
    virtual std::int32_t opcua_return_variable(opcua_structure* record, std::int32_t index) = 0;
};

// The contract implemented by the scanner. opcua_client_begin returns when the browse is
// done; the window stays live meanwhile because the scan is driven by the event loop it runs.
class TOPC_UA_Search_Client final : public IOPC_UA_Search {
public:
    std::int32_t opcua_client_begin(const opcua_server_to_discover& server) override;
    std::int32_t opcua_return_variable(opcua_structure* record, std::int32_t index) override;

    // Why the last browse found nothing; empty after a successful one.
    const QString& Last_Error() const { return m_error; }
    // Where a limit stopped the last browse; empty when it went through the whole server.
    const QString& Last_Warning() const { return m_warning; }
    // opcua_client_status: 0 complete, 1 ended by a limit, -1 failed.
    std::int32_t opcua_client_status() const;
    const std::vector<ua::TScan_Variable>& Variables() const { return m_variables; }
    // Settings used for each browse (limits, time-out); the tests and benchmark set them.
    ua::TScan_Limits limits;
    int timeoutMs = 15000;
    // PKI folder for secured connections (empty: PKI beside the program) and the question
    // asked about a server certificate that is not trusted yet (none: it is refused).
    QString pkiFolder;
    ua::ITrust_Decision* trust = nullptr;

private:
    std::vector<ua::TScan_Variable> m_variables;
    std::vector<std::string> m_base64; // byte-string identifiers as text, one per variable
    QString m_error;
    QString m_warning;
    std::int32_t m_status = -1;
};

// The connection settings of a contract record: every text and code it holds. The texts are
// copied, so the record's texts need to live only during this call.
ua::TConnect_Settings Connect_Settings_Of(const opcua_server_to_discover& server, int timeoutMs);

// Access column text of a reported access level: "Read" for exactly 1, "Write" for exactly 2,
// "Read/Write" for every other value.
QString Access_To_Str(int accessLevel);

// The identifier text of a node id as the variable records show it (no namespace, no prefix):
// decimal, the string, the canonical GUID or the byte string in base64.
QString Scan_Identifier_Text(const ua::TNode_Id& node);

// A server's text (UTF-8, or bytes that are none) for a terminal or a listing, so that it
// reads back to its bytes: a backslash as "\\", bytes that are no UTF-8 as "\xHH", and with
// `controls` also the bytes of control characters (line breaks, escape sequences, NUL).
QString Escaped_Text(std::string_view bytes, bool controls);
bool Is_Utf8(std::string_view bytes);

// Fills a contract record from a scanned variable; `byteStringText` must outlive the record.
void Fill_Record(const ua::TScan_Variable& variable, const std::string& byteStringText,
                 opcua_structure& record);

} // namespace quillon
