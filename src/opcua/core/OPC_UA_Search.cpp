/*
 * Runs one browse of an OPC UA server and hands out the variables it finds one C-layout record at
 * a time. opcua_client_begin converts the discovery settings, runs a TUA_Scanner to completion
 * inside a local event loop, and keeps its variables, error, warning and the Base64 text of each
 * opaque identifier. opcua_client_status and opcua_return_variable then read that stored state.
 * The records point into the stored strings, so they are usable only until the next begin clears
 * them. The file also supplies display texts for access levels and identifiers, and UTF-8 checking
 * and escaping of raw bytes.
 */
#include "opcua/core/OPC_UA_Search.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <cstring>

namespace quillon {

namespace {

// Null gives an empty string; this file decodes with the local 8-bit encoding.
QString Text_Of(const char* text) {
    return text ? QString::fromLocal8Bit(text) : QString();
}

} // namespace

// Copies only the discovery record's fields; opcua_client_begin adds the PKI folder and trust
// afterwards.
ua::TConnect_Settings Connect_Settings_Of(const opcua_server_to_discover& server, int timeoutMs) {
    ua::TConnect_Settings settings;
    settings.url = Text_Of(server.server_address);
    settings.authorization = server.user_pass_auth_flag;
    settings.userName = Text_Of(server.username);
    settings.password = Text_Of(server.password);
    settings.certificate = Text_Of(server.cert);
    settings.privateKey = Text_Of(server.priv_key);
    settings.securityType = server.security_type;
    settings.securityPolicy = server.security_policy;
    settings.timeoutMs = timeoutMs;
    return settings;
}

// Only 1 and 2 name a single direction; 0, 3 and any other level show as "Read/Write".
QString Access_To_Str(int accessLevel) {
    if (accessLevel == 1) return QStringLiteral("Read");
    if (accessLevel == 2) return QStringLiteral("Write");
    return QStringLiteral("Read/Write");
}

// Opaque identifiers are shown in Base64; GUIDs are copied field by field so that Guid_To_Str
// gives the canonical form.
QString Scan_Identifier_Text(const ua::TNode_Id& node) {
    switch (node.type) {
    case ua::TId_Type::Numeric:
        return QString::number(node.numeric);
    case ua::TId_Type::String:
        return QString::fromStdString(node.bytes);
    case ua::TId_Type::Opaque:
        return QString::fromStdString(ua::To_Base64(node.bytes));
    case ua::TId_Type::Guid: {
        TOPC_UA_Guid g;
        g.data1 = node.guid.data1;
        g.data2 = node.guid.data2;
        g.data3 = node.guid.data3;
        g.data4 = node.guid.data4;
        return Guid_To_Str(g);
    }
    }
    // Reached only for a type value outside the four cases.
    return QString();
}

namespace {

// Bytes of the well-formed UTF-8 sequence at `at` (its code point in `cp`), 0 where there is none.
std::size_t Utf8_Sequence(std::string_view b, std::size_t at, char32_t& cp) {
    const auto c = static_cast<unsigned char>(b[at]);
    std::size_t n = 0;
    unsigned char low = 0x80, high = 0xBF; // bounds of the second byte
    if (c < 0x80) {
        cp = c;
        return 1;
    }
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        cp = c & 0x0F;
        if (c == 0xE0) low = 0xA0;  // no overlong form
        if (c == 0xED) high = 0x9F; // no surrogate
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        cp = c & 0x07;
        if (c == 0xF0) low = 0x90;
        if (c == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the bytes counts as invalid.
    if (at + n > b.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        const auto t = static_cast<unsigned char>(b[at + k]);
        // Only the second byte has the narrowed range; later bytes must lie within 80 to BF.
        if (t < (k == 1 ? low : 0x80) || t > (k == 1 ? high : 0xBF)) return 0;
        cp = (cp << 6) | (t & 0x3F);
    }
    return n;
}

} // namespace

// Empty input counts as valid.
bool Is_Utf8(std::string_view bytes) {
    char32_t cp = 0;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t n = Utf8_Sequence(bytes, at, cp);
        if (n == 0) return false;
        at += n;
    }
    return true;
}

// Each invalid byte becomes "\xNN" and a backslash is doubled, so escapes stay unambiguous. With
// `controls`, C0, DEL and C1 characters are escaped byte by byte, so U+0085 becomes "\xC2\x85".
QString Escaped_Text(std::string_view bytes, bool controls) {
    QString out;
    out.reserve(static_cast<qsizetype>(bytes.size()));
    auto hex = [&out](std::string_view raw) {
        for (const char c : raw) out += QString::asprintf("\\x%02X", static_cast<unsigned char>(c));
    };
    char32_t cp = 0;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t n = Utf8_Sequence(bytes, at, cp);
        if (n == 0) {
            hex(bytes.substr(at, 1));
            ++at;
            continue;
        }
        const std::string_view one = bytes.substr(at, n);
        if (cp == U'\\')
            out += QStringLiteral("\\\\");
        else if (controls && (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0)))
            hex(one);
        else
            out += QString::fromUtf8(one.data(), static_cast<qsizetype>(n));
        at += n;
    }
    return out;
}

void Fill_Record(const ua::TScan_Variable& v, const std::string& byteStringText, opcua_structure& r) {
    // Zeroing first leaves the identifier fields of the other types at 0 and their text pointers
    // null.
    std::memset(&r, 0, sizeof r);
    r.nameSpaceIndex = v.node.ns;
    r.identifierType = static_cast<std::uint16_t>(v.node.type);
    switch (v.node.type) {
    case ua::TId_Type::Numeric:
        r.numeric = v.node.numeric;
        break;
    case ua::TId_Type::String:
        // Points into `v` and `byteStringText`, which must outlive the record.
        r.stringname = v.node.bytes.c_str();
        r.stringLength = static_cast<std::uint32_t>(v.node.bytes.size());
        break;
    case ua::TId_Type::Guid:
        r.guide1 = v.node.guid.data1;
        r.guide2 = v.node.guid.data2;
        r.guide3 = v.node.guid.data3;
        std::memcpy(r.guide4, v.node.guid.data4.data(), sizeof r.guide4);
        break;
    case ua::TId_Type::Opaque:
        r.byteString = byteStringText.c_str();
        r.byteStringLength = static_cast<std::uint32_t>(byteStringText.size());
        break;
    }
    r.displayName = v.displayName.c_str();
    r.displayNameLength = static_cast<std::uint32_t>(v.displayName.size());
    r.dataType = v.dataType;
    r.accessLevel = v.accessLevel;
}

std::int32_t TOPC_UA_Search_Client::opcua_client_begin(const opcua_server_to_discover& server) {
    m_variables.clear();
    m_base64.clear();
    m_error.clear();
    m_warning.clear();
    ua::TConnect_Settings settings = Connect_Settings_Of(server, timeoutMs);
    // Stays -1 when the URL is empty or the scan reports an error; otherwise it becomes 0, or 1
    // when there is a warning.
    m_status = -1;
    if (settings.url.isEmpty()) return 0;
    settings.pkiFolder =
        pkiFolder.isEmpty() ? ua::Pki_Folder(QCoreApplication::applicationDirPath()) : pkiFolder;
    settings.trust = trust;

    ua::TUA_Scanner scanner;
    QEventLoop loop;
    QObject::connect(&scanner, &ua::TUA_Scanner::Finished, &loop, &QEventLoop::quit);
    scanner.Start(settings, limits);
    // Waits only while the scan is still running; a scan that finished within Start has already
    // sent Finished, and a loop entered afterwards would not quit.
    if (scanner.Running()) loop.exec();
    m_error = scanner.Error();
    if (!m_error.isEmpty()) return 0;
    m_warning = scanner.Warning();
    m_status = m_warning.isEmpty() ? 0 : 1;
    m_variables = scanner.Variables();
    // One entry per variable at the same index, empty unless the identifier is opaque, so that the
    // record's byteString pointer has a string to point at.
    m_base64.reserve(m_variables.size());
    for (const ua::TScan_Variable& v : m_variables)
        m_base64.push_back(v.node.type == ua::TId_Type::Opaque ? ua::To_Base64(v.node.bytes) : std::string());
    return static_cast<std::int32_t>(m_variables.size());
}

std::int32_t TOPC_UA_Search_Client::opcua_client_status() const {
    return m_status;
}

// Returns 0 for a null record, and also for an index out of range, in which case the record is
// zeroed; returns 1 after filling it.
std::int32_t TOPC_UA_Search_Client::opcua_return_variable(opcua_structure* record, std::int32_t index) {
    if (!record) return 0;
    if (index < 0 || static_cast<std::size_t>(index) >= m_variables.size()) {
        std::memset(record, 0, sizeof *record);
        return 0;
    }
    const auto i = static_cast<std::size_t>(index);
    Fill_Record(m_variables[i], m_base64[i], *record);
    return 1;
}

} // namespace quillon
