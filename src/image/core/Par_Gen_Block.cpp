/*
 * Builds bank 1, the fixed-size communication-parameter block, from the texts of ParGen.xml, and
 * on the way fills the NTP fields of the OPC UA record and the connection fields of the MQTT
 * record. Init_Par_Gen_Block has to run first so that every byte holds its default. Read_Par_Gen
 * or Read_Par_Gen_Texts then overwrite fields in a fixed order through TPar_Gen_Reader, which
 * applies defaults and stops at the first text that cannot be stored unchanged.
 * Write_Par_Gen_Block stores the checksum last and copies the block out. Par_Gen_Refusal runs the
 * same reading on throwaway records, so the window and the project check refuse exactly what the
 * build would.
 */
#include "image/core/Par_Gen_Block.h"

#include "image/core/Image_Texts.h"
#include "image/core/MQTT_Section.h"
#include "image/core/OPC_UA_Section.h"
#include "lang/core/Text_Table.h"
#include "opcua/core/OPC_UA_Conversions.h"
#include "params/core/ParGen_Table.h"
#include "shell/core/Convert.h"
#include "shell/core/Text_Helpers.h"

#include <cstring>

namespace quillon::image {
namespace {

// Used as the file named in every failure this reader reports.
const QString Par_Gen_File_Name = QStringLiteral("ParGen.xml");

using Octets = std::array<int, 4>;
// Stored for a gated address whose enabling flag is not exactly "1".
constexpr Octets All_Ones{255, 255, 255, 255};

using pargen::TPar;

// An address of four consecutive parameters (octets 1 to 4), with the octets taken when an
// element is missing or no integer, and the flag parameter that enables it (a disabled
// address is 255.255.255.255).
struct TAddress_Key {
    PG field;
    TPar first;
    Octets def;
    // Par_Count means no gate, so Store_Addresses always stores the read octets.
    TPar gate = pargen::Par_Count;
};

// The four octets of an address are consecutive parameters.
constexpr bool Octets_Follow(TPar first, TPar fourth) {
    // Address reads first, first+1, first+2 and first+3, so each table entry depends on its four
    // octet parameters being adjacent; the assertion below covers every first parameter used in
    // the address tables and fails the compile if the parameter list is reordered.
    return fourth == first + 3;
}
static_assert(Octets_Follow(pargen::OPC_UA_Client_IP1, pargen::OPC_UA_Client_IP4) &&
              Octets_Follow(pargen::OPC_UA_Client_SM1, pargen::OPC_UA_Client_SM4) &&
              Octets_Follow(pargen::OPC_UA_Client_GAT1, pargen::OPC_UA_Client_GAT4) &&
              Octets_Follow(pargen::Eth_Conn_Primary_DNS1, pargen::Eth_Conn_Primary_DNS4) &&
              Octets_Follow(pargen::Eth_Conn_Secondary_DNS1, pargen::Eth_Conn_Secondary_DNS4) &&
              Octets_Follow(pargen::Ethernet_IP1, pargen::Ethernet_IP4) &&
              Octets_Follow(pargen::Ethernet_SM1, pargen::Ethernet_SM4) &&
              Octets_Follow(pargen::Ethernet_GAT1, pargen::Ethernet_GAT4) &&
              Octets_Follow(pargen::WiFi_IP1, pargen::WiFi_IP4) &&
              Octets_Follow(pargen::WiFi_SM1, pargen::WiFi_SM4) &&
              Octets_Follow(pargen::WiFi_GAT1, pargen::WiFi_GAT4) &&
              Octets_Follow(pargen::WiFi_IP2_IP1, pargen::WiFi_IP2_IP4) &&
              Octets_Follow(pargen::WiFi_IP2_SM1, pargen::WiFi_IP2_SM4) &&
              Octets_Follow(pargen::WiFi_IP2_GAT1, pargen::WiFi_IP2_GAT4) &&
              Octets_Follow(pargen::WiFi_DHCP_First_IP1, pargen::WiFi_DHCP_First_IP4) &&
              Octets_Follow(pargen::WiFi_DHCP_SM1, pargen::WiFi_DHCP_SM4));

constexpr TAddress_Key OPC_UA_Client_Addresses[] = {
    {PG_OPC_UA_Client_IP, pargen::OPC_UA_Client_IP1, {192, 168, 0, 10}},
    {PG_OPC_UA_Client_SM, pargen::OPC_UA_Client_SM1, {255, 255, 255, 255}},
    {PG_OPC_UA_Client_GAT, pargen::OPC_UA_Client_GAT1, {192, 168, 0, 1}, pargen::OPC_UA_Client_EN_GAT},
};
// No gate here: Read_Values stores these only when Eth_Conn_Enable_DNS is checked, otherwise the
// fields keep what Init_Par_Gen_Block put there.
constexpr TAddress_Key DNS_Addresses[] = {
    {PG_Primary_DNS, pargen::Eth_Conn_Primary_DNS1, {8, 8, 8, 8}},
    {PG_Secondary_DNS, pargen::Eth_Conn_Secondary_DNS1, {8, 8, 4, 4}},
};
constexpr TAddress_Key Ethernet_Addresses[] = {
    {PG_Ethernet_IP, pargen::Ethernet_IP1, {192, 168, 0, 10}},
    {PG_Ethernet_SM, pargen::Ethernet_SM1, {255, 255, 255, 0}},
    {PG_Ethernet_GAT, pargen::Ethernet_GAT1, {192, 168, 0, 1}, pargen::Ethernet_EN_GAT},
};
constexpr TAddress_Key WiFi_Addresses[] = {
    {PG_WiFi_IP, pargen::WiFi_IP1, {192, 168, 0, 100}},
    {PG_WiFi_SM, pargen::WiFi_SM1, {255, 255, 255, 0}},
    {PG_WiFi_GAT, pargen::WiFi_GAT1, {192, 168, 0, 1}, pargen::WiFi_EN_Gateway},
};
constexpr TAddress_Key WiFi_IP2_Addresses[] = {
    {PG_WiFi_IP2_IP, pargen::WiFi_IP2_IP1, {192, 168, 0, 110}},
    {PG_WiFi_IP2_SM, pargen::WiFi_IP2_SM1, {255, 255, 255, 0}},
    {PG_WiFi_IP2_GAT, pargen::WiFi_IP2_GAT1, {192, 168, 0, 1}, pargen::WiFi_IP2_EN_Gateway},
};
// Access-point DHCP range, stored as 32-bit sums of the octets.
constexpr TAddress_Key WiFi_DHCP_Addresses[] = {
    {PG_WiFi_DHCP_First_IP, pargen::WiFi_DHCP_First_IP1, {192, 168, 0, 200}},
    {PG_WiFi_DHCP_SM, pargen::WiFi_DHCP_SM1, {255, 255, 255, 0}},
};

// The name is cut to this length, not refused for it.
constexpr int Device_Name_Max = 31; // the field keeps at least one zero byte
constexpr std::uint8_t WiFi_Type_Access_Point = 0;
constexpr std::uint8_t WiFi_Type_Station = 1;
// Compared with the count Get_Protocol_Names returns; only then is the second Wi-Fi address set
// stored.
constexpr int Protocol_Sides_With_Own_WiFi = 2;
// Written into mqtt.Mode on every read, whatever the file says.
constexpr std::uint32_t MQTT_Mode_Client = 2;

// Access-point fields: parameter, default, and what is added to the value.
struct TAP_Number_Key {
    PG field;
    TPar key;
    int def;
    // Added after the number is read, in 64-bit arithmetic, then truncated to the field: the
    // Max_Client default 9 is stored as 10.
    int add = 0;
};
constexpr TAP_Number_Key AP_Numbers[] = {
    {PG_WiFi_Secure_Type, pargen::WiFi_Secure_Type, 0},
    {PG_WiFi_EN_DHCP, pargen::WiFi_EN_DHCP, 0},
    {PG_WiFi_Lease_Time, pargen::WiFi_Lease_Time, 86400},
    {PG_WiFi_Max_Client, pargen::WiFi_Max_Client, 9, 1}, // the list index is the number of clients minus 1
    {PG_WiFi_Channel, pargen::WiFi_Channel, 1},
};

// Values for the section records.
struct TRecord_Number_Key {
    TPar key;
    int def;
    // Writes the number into one record field, keeping only that field's width: a port of 70000
    // becomes 4464 in the 16-bit Server_Port.
    void (*store)(TOPC_UA_Main&, TMQTT&, int);
};
// Only the NTP poll time goes to the OPC UA record; every other entry fills the MQTT record.
constexpr TRecord_Number_Key Record_Numbers[] = {
    {pargen::NTP_Poll_Time, 1000,
     [](TOPC_UA_Main& o, TMQTT&, int v) { o.ntp_poll = static_cast<std::uint32_t>(v); }},
    {pargen::MQTT_Server_Port, 1883,
     [](TOPC_UA_Main&, TMQTT& m, int v) { m.Server_Port = static_cast<std::uint16_t>(v); }},
    {pargen::MQTT_Keep_Alive, 0,
     [](TOPC_UA_Main&, TMQTT& m, int v) {
         m.Connect_Data.KeepAliveInterval = static_cast<std::uint16_t>(v);
     }},
    {pargen::MQTT_Clean_Session, 0,
     [](TOPC_UA_Main&, TMQTT& m, int v) { m.Connect_Data.CleanSession = static_cast<std::uint8_t>(v); }},
    {pargen::MQTT_WillFlag, 0,
     [](TOPC_UA_Main&, TMQTT& m, int v) { m.Connect_Data.WillFlag = static_cast<std::uint8_t>(v); }},
    {pargen::MQTT_Will_Retained, 0,
     [](TOPC_UA_Main&, TMQTT& m, int v) { m.Connect_Data.Will.Retained = static_cast<std::uint8_t>(v); }},
    {pargen::MQTT_Will_QoS, 0,
     [](TOPC_UA_Main&, TMQTT& m, int v) { m.Connect_Data.Will.QoS = static_cast<std::uint8_t>(v); }},
    {pargen::MQTT_ASync_Send_Time, 10,
     [](TOPC_UA_Main&, TMQTT& m, int v) { m.Time_Poll = static_cast<std::uint32_t>(v); }},
    {pargen::TLS_Enable, 0,
     [](TOPC_UA_Main&, TMQTT& m, int v) { m.TLS_Flag = static_cast<std::uint32_t>(v); }},
    {pargen::TLS_En_Server_Auth, 0,
     [](TOPC_UA_Main&, TMQTT& m, int v) { m.TLS_Server_Authentication = static_cast<std::uint32_t>(v); }},
    {pargen::TLS_En_Client_Auth, 0,
     [](TOPC_UA_Main&, TMQTT& m, int v) { m.TLS_Client_Authentication = static_cast<std::uint32_t>(v); }},
};

struct TRecord_Text_Key {
    TPar key;
    // Returns a reference into the MQTT record, so Read_Values assigns the text as read straight
    // through it.
    QString& (*field)(TMQTT&);
};
constexpr TRecord_Text_Key Record_Texts[] = {
    {pargen::MQTT_Server_URL, [](TMQTT& m) -> QString& { return m.Server_Address; }},
    {pargen::MQTT_Client_ID, [](TMQTT& m) -> QString& { return m.Connect_Data.ClientID.CString; }},
    {pargen::MQTT_Will_Topic_Name,
     [](TMQTT& m) -> QString& { return m.Connect_Data.Will.TopicName.CString; }},
    {pargen::MQTT_Will_Message, [](TMQTT& m) -> QString& { return m.Connect_Data.Will.WillMessage.CString; }},
    {pargen::MQTT_Username, [](TMQTT& m) -> QString& { return m.Connect_Data.Username.CString; }},
    {pargen::MQTT_Password, [](TMQTT& m) -> QString& { return m.Connect_Data.Password.CString; }},
    {pargen::TLS_Server_Auth_Certificate, [](TMQTT& m) -> QString& { return m.TLS_Server_Cert; }},
    {pargen::TLS_Client_Auth_Certificate, [](TMQTT& m) -> QString& { return m.TLS_Client_Cert; }},
    {pargen::TLS_Client_Auth_Key, [](TMQTT& m) -> QString& { return m.TLS_Client_Key; }},
    {pargen::TLS_Client_Auth_Key_Password, [](TMQTT& m) -> QString& { return m.TLS_Client_Key_Pass; }},
};

// The mobile-connection text block: label, value, then CR LF; the block ends with a zero.
struct TGSM_Line {
    const char* label;
    TPar key;
    bool authType = false;
};
// The array order is the order of the lines in the block.
constexpr TGSM_Line GSM_Lines[] = {
    {"PIN=", pargen::GSM_GPRS_PIN},
    {"APN=", pargen::GSM_GPRS_APN},
    {"AUTHTYPE=", pargen::GSM_GPRS_AUTHTYPE, true},
    {"USERNAME=", pargen::GSM_GPRS_USERNAME},
    {"PASSWORD=", pargen::GSM_GPRS_PASSWORD},
};

struct TGSM_Auth_Type {
    const char* key;
    const char* digit;
};
// Matched exactly against the Ascii_Upper form, so "pap or chap" gives "3" but " PAP" falls to the
// default.
constexpr TGSM_Auth_Type GSM_Auth_Types[] = {
    {"NONE", "0"}, {"PAP", "1"}, {"CHAP", "2"}, {"PAP OR CHAP", "3"}};
constexpr const char* GSM_Auth_Default = "0";

// Element name from the parameter table, used to name the place of a failure.
QString Element_Name(TPar p) {
    return QString::fromLatin1(pargen::ParGen_Param(p).element);
}

// The build's rules over the file as read: a missing element is an empty text, the default
// number and an unchecked flag.
struct TPar_Gen_Reader {
    // Indexed by parameter; an empty optional means the element is absent from the file.
    const pargen::TParGen_Texts& texts;
    TImage_Error& error;
    // Read by Read_Par_Gen_Texts only when reading fails; set on success paths too.
    TPar failed = pargen::Par_Count; // the value of the last failure

    QString Text(TPar key) const { return texts[key].value_or(QString()); }
    // A present text goes through Str_To_Int_Def with the same default, so a text that is no
    // number also gives the default.
    int Number(TPar key, int def) const { return texts[key] ? Str_To_Int_Def(*texts[key], def) : def; }
    // Only the exact text "1" counts; "true" or " 1" read as unchecked.
    bool Flag(TPar key) const { return texts[key] && *texts[key] == QLatin1String("1"); }
    // Each octet falls back separately: an IP with only octet 3 missing gets octet 3 of the
    // default and keeps the other three.
    Octets Address(const TAddress_Key& a) const {
        Octets o{};
        for (int i = 0; i < 4; ++i) o[i] = Number(static_cast<TPar>(a.first + i), a.def[i]);
        return o;
    }
    // Always returns false so callers can return its result directly.
    bool Fail(TMessage place, TMessage problem) {
        error = Image_Failure(Par_Gen_File_Name, std::move(place), {}, std::move(problem));
        return false;
    }
    // A text that reaches bank 1 or 2 one byte per character.
    bool Check_Bytes(TPar key, const QString& text) {
        // An engaged result is the first character that needs more than one byte.
        if (const auto wide = First_Wide_Char(text)) {
            failed = key;
            return Fail(Place_Element(Element_Name(key)), Problem_Wide_Char(text, *wide));
        }
        return true;
    }
    // A text for a fixed-width field of bank 1, which it may fill without terminator.
    bool Field_Text(TPar key, PG field, TPar_Gen_Block& block) {
        const QString text = Text(key);
        if (!Check_Bytes(key, text)) return false;
        const int width = Par_Gen_Fields[field].size;
        failed = key;
        // A text exactly as long as the field is accepted and fills it with no terminator; one
        // character more is refused with both lengths in the message.
        if (text.size() > width)
            return Fail(
                Place_Element(Element_Name(key)),
                TMessage(Txt_Text_Too_Long, {QString::number(text.size()), QString::number(width), text}));
        block.Set_Text(field, Byte_Text(text));
        return true;
    }
};

void Store_Addresses(const TPar_Gen_Reader& r, TPar_Gen_Block& block, std::span<const TAddress_Key> keys) {
    for (const TAddress_Key& a : keys) {
        // The gate flag is read for each entry separately, so an unchecked gateway still leaves IP
        // and mask stored.
        const bool enabled = a.gate == pargen::Par_Count || r.Flag(a.gate);
        block.Set_IP(a.field, enabled ? r.Address(a) : All_Ones);
    }
}

// Octet 1 + octet 2 x 256 + octet 3 x 65536 + octet 4 x 16777216, modulo 2^32.
std::uint32_t Octet_Sum(const Octets& o) {
    std::uint32_t sum = 0;
    for (int i = 3; i >= 0; --i) sum = sum * 256u + static_cast<std::uint32_t>(o[i]);
    return sum;
}

} // namespace

void TPar_Gen_Block::Set(PG field, std::uint32_t value) {
    const TField_Desc& f = Par_Gen_Fields[field];
    // At most four bytes are written, whatever the field's size.
    Put_LE(reinterpret_cast<char*>(bytes.data()) + f.offset, value, qMin(f.size, 4));
}

std::uint32_t TPar_Gen_Block::Get(PG field) const {
    const TField_Desc& f = Par_Gen_Fields[field];
    return static_cast<std::uint32_t>(
        Get_LE(reinterpret_cast<const char*>(bytes.data()) + f.offset, qMin(f.size, 4)));
}

void TPar_Gen_Block::Set_IP(PG field, const Octets& octets) {
    const TField_Desc& f = Par_Gen_Fields[field];
    // Exactly four bytes from the field's offset; the cast keeps the low 8 bits, so an octet of
    // 256 stores 0.
    for (int i = 0; i < 4; ++i) bytes[f.offset + i] = static_cast<std::uint8_t>(octets[i]);
}

void TPar_Gen_Block::Set_Text(PG field, const QByteArray& text) {
    // Cleared first so a shorter text than before leaves no old bytes; a longer text is cut to the
    // field.
    Clear(field);
    const TField_Desc& f = Par_Gen_Fields[field];
    std::memcpy(bytes.data() + f.offset, text.constData(),
                static_cast<std::size_t>(qMin<qsizetype>(text.size(), f.size)));
}

void TPar_Gen_Block::Clear(PG field) {
    const TField_Desc& f = Par_Gen_Fields[field];
    std::memset(bytes.data() + f.offset, 0, static_cast<std::size_t>(f.size));
}

void Init_Par_Gen_Block(TPar_Gen_Block& block) {
    block.bytes.fill(0);
    for (const TField_Desc& f : Par_Gen_Fields) {
        switch (f.kind) {
        case TField_Kind::U8:
        case TField_Kind::U16:
        case TField_Kind::U32:
            block.Set(static_cast<PG>(f.id), f.def);
            break;
        case TField_Kind::IPv4:
            // An address default is packed into one 32-bit value with octet 1 in the highest byte:
            // 0xC0A8000A gives 192.168.0.10.
            block.Set_IP(static_cast<PG>(f.id), {int(f.def >> 24), int((f.def >> 16) & 0xFF),
                                                 int((f.def >> 8) & 0xFF), int(f.def & 0xFF)});
            break;
        case TField_Kind::Fixed:
            // Every byte of the field takes the low byte of the default.
            std::memset(block.bytes.data() + f.offset, static_cast<int>(f.def),
                        static_cast<std::size_t>(f.size));
            break;
        // Other kinds stay at the zero written by fill.
        default:
            break;
        }
    }
}

QString Str_To_GSM_Auth_Type(const QString& text) {
    const QString key = Ascii_Upper(text);
    for (const TGSM_Auth_Type& t : GSM_Auth_Types)
        if (key == QLatin1String(t.key)) return QString::fromLatin1(t.digit);
    return QString::fromLatin1(GSM_Auth_Default);
}

bool Read_Par_Gen(const QString& path, TPar_Gen_Block& block, TOPC_UA_Main& opcua, TMQTT& mqtt,
                  TImage_Error& error) {
    const pargen::TParGen_Read read = pargen::Read_ParGen_File(path);
    switch (read.status) {
    case pargen::TLoad_Status::Unreadable:
        error = Parse_Failure(Par_Gen_File_Name, read.parse);
        return false;
    case pargen::TLoad_Status::Missing:
        // A missing file leaves block and records as the caller prepared them and is not a
        // failure.
        return true;
    case pargen::TLoad_Status::Loaded:
        break;
    }
    return Read_Par_Gen_Texts(read.texts, block, opcua, mqtt, error);
}

namespace {
bool Read_Values(TPar_Gen_Reader& r, TPar_Gen_Block& block, TOPC_UA_Main& opcua, TMQTT& mqtt);
} // namespace

std::optional<TPar_Gen_Refusal> Par_Gen_Refusal(const pargen::TParGen_Values& values) {
    // The values as the build will read them once they are written.
    TPar_Gen_Block block;
    Init_Par_Gen_Block(block);
    TOPC_UA_Main opcua;
    TMQTT mqtt;
    TPar_Gen_Refusal refusal;
    if (Read_Par_Gen_Texts(pargen::Texts_Of(values), block, opcua, mqtt, refusal.error, &refusal.param))
        return std::nullopt;
    return refusal;
}

std::optional<pargen::TCheck_Failure> Par_Gen_Check_Refusal(const pargen::TParGen_Values& values) {
    const auto refusal = Par_Gen_Refusal(values);
    if (!refusal) return std::nullopt;
    // The build's place and problem are kept; Txt_Not_Built is added as the check's own message.
    return pargen::TCheck_Failure{refusal->param, refusal->error, TMessage(Txt_Not_Built)};
}

bool Read_Par_Gen_Texts(const pargen::TParGen_Texts& texts, TPar_Gen_Block& block, TOPC_UA_Main& opcua,
                        TMQTT& mqtt, TImage_Error& error, pargen::TPar* failed) {
    TPar_Gen_Reader r{texts, error};
    const bool read = Read_Values(r, block, opcua, mqtt);
    // Par_Count on success, so a stale parameter from the reader never reaches the caller.
    if (failed) *failed = read ? pargen::Par_Count : r.failed;
    return read;
}

namespace {

// Returns false at the first refused text; fields written by earlier steps stay in the block and
// the records.
bool Read_Values(TPar_Gen_Reader& r, TPar_Gen_Block& block, TOPC_UA_Main& opcua, TMQTT& mqtt) {
    // 1. Device name: at most 31 characters, so that a zero byte always ends it.
    const QString name = r.Text(pargen::Eth_Conn_Device_Name).left(Device_Name_Max);
    if (!r.Check_Bytes(pargen::Eth_Conn_Device_Name, name)) return false;
    block.Set_Text(PG_Device_Name, Byte_Text(name));

    // 2. Connection flags.
    std::uint16_t flags = 0;
    if (r.Flag(pargen::Eth_Conn_DHCP_Cable)) flags |= Conn_DHCP_Cable_Bit;
    if (r.Flag(pargen::Eth_Conn_DHCP_WiFi)) flags |= Conn_DHCP_WiFi_Bit;
    block.Set(PG_Connection_Flags, flags);

    // 3. DNS servers, only when enabled.
    if (r.Flag(pargen::Eth_Conn_Enable_DNS)) Store_Addresses(r, block, DNS_Addresses);

    // 4. OPC UA client interface.
    Store_Addresses(r, block, OPC_UA_Client_Addresses);

    // 5., 6. and 8. NTP into the OPC UA section; connection and TLS into the MQTT section.
    opcua.ntp_address = r.Text(pargen::NTP_Server_URL);
    if (!r.Check_Bytes(pargen::NTP_Server_URL, opcua.ntp_address)) return false;
    mqtt.Mode = MQTT_Mode_Client;
    // Each number is read with its default and handed to its store function.
    for (const TRecord_Number_Key& k : Record_Numbers) k.store(opcua, mqtt, r.Number(k.key, k.def));
    for (const TRecord_Text_Key& k : Record_Texts) k.field(mqtt) = r.Text(k.key);

    // 7. Ethernet interface.
    Store_Addresses(r, block, Ethernet_Addresses);

    // 9. Wi-Fi type and first address set.
    block.Set(PG_WiFi_Type, static_cast<std::uint32_t>(r.Number(pargen::WiFi_Type, WiFi_Type_Access_Point)));
    Store_Addresses(r, block, WiFi_Addresses);

    // 10. Second station address set, only for a station with two protocol sides; otherwise
    // neither the Wi-Fi gateway nor the second set is used.
    QString side1, side2;
    // Compares the Wi-Fi type as it was stored in the field, not the number as read.
    if (block.Get(PG_WiFi_Type) == WiFi_Type_Station &&
        Get_Protocol_Names(side1, side2) == Protocol_Sides_With_Own_WiFi) {
        Store_Addresses(r, block, WiFi_IP2_Addresses);
    } else {
        // Also clears the gateway that step 9 may have stored, so outside this case the device
        // sees an all-zero gateway.
        block.Clear(PG_WiFi_GAT);
        block.Clear(PG_WiFi_IP2_IP);
        block.Clear(PG_WiFi_IP2_SM);
    }

    // 11. Network name and password, each within its field.
    if (!r.Field_Text(pargen::WiFi_SSID, PG_WiFi_SSID, block) ||
        !r.Field_Text(pargen::WiFi_PWD, PG_WiFi_PWD, block))
        return false;

    // 12. Access-point settings.
    if (block.Get(PG_WiFi_Type) == WiFi_Type_Access_Point) {
        // Only an access point gets these fields; a station keeps their defaults from
        // Init_Par_Gen_Block.
        for (const TAP_Number_Key& k : AP_Numbers)
            block.Set(k.field,
                      static_cast<std::uint32_t>(static_cast<qint64>(r.Number(k.key, k.def)) + k.add));
        // The DHCP addresses reach the block as one number each, not as four octets.
        for (const TAddress_Key& a : WiFi_DHCP_Addresses) block.Set(a.field, Octet_Sum(r.Address(a)));
        // Channel 0 means automatic, so the auto flag is 1 exactly when the stored channel is 0.
        block.Set(PG_WiFi_Auto_Channel, block.Get(PG_WiFi_Channel) == 0 ? 1 : 0);
    }

    // 13. Mobile connection text block.
    QString gsm;
    QStringList keys;
    // Starts below zero so the first line, even with an empty value, is a candidate; a tie keeps
    // the earlier parameter.
    qsizetype longest = -1;
    for (const TGSM_Line& line : GSM_Lines) {
        const QString value = r.Text(line.key);
        if (value.size() > longest) {
            longest = value.size();
            r.failed = line.key; // the block overflows mostly by its longest value
        }
        keys << Element_Name(line.key);
        // A wide character overwrites r.failed with this line's parameter, so that failure names
        // its own element.
        if (!r.Check_Bytes(line.key, value)) return false;
        gsm += QLatin1String(line.label) + (line.authType ? Str_To_GSM_Auth_Type(value) : value) +
               QStringLiteral("\r\n");
    }
    // The terminator counts towards the width check below.
    gsm += QChar(0);
    const int width = Par_Gen_Fields[PG_GSM_Text].size;
    // With every value empty the labels give 35 characters, the five CR LF pairs 10, the default
    // authentication digit 1 and the zero 1, 47 in all; each value's length is added to that.
    if (gsm.size() > width)
        return r.Fail(TMessage(Txt_Place_Elements, {keys.join(QStringLiteral(", "))}),
                      TMessage(Txt_GSM_Too_Long, {QString::number(gsm.size()), QString::number(width)}));
    block.Set_Text(PG_GSM_Text, Byte_Text(gsm));
    return true;
}

} // namespace

std::uint32_t Par_Gen_Checksum(const std::uint8_t* block, int count) {
    std::uint32_t sum = 0;
    // The sum wraps modulo 2^32.
    for (int i = 0; i < count; ++i) sum += block[i];
    return sum;
}

int Write_Par_Gen_Block(TPar_Gen_Block& block, QByteArray& bank) {
    // The sum covers only the bytes before the checksum field by default, so it is computed before
    // the field is written and the write cannot change it.
    block.Set(PG_Checksum, Par_Gen_Checksum(block.bytes.data()));
    bank = QByteArray(reinterpret_cast<const char*>(block.bytes.data()), Par_Gen_Block_Size);
    return Par_Gen_Block_Size;
}

} // namespace quillon::image
