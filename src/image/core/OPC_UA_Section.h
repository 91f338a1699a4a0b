#pragma once
// Bank 2: the OPC UA client section. OPC_UA_Client.xml is read into TOPC_UA_Main, every
// record and text gets its absolute address, and the record is serialised.
#include "image/core/Image_Common.h"
#include "opcua/core/OPC_UA_Conversions.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>

namespace quillon::image {

// The compiler's own records (the editor has records of its own with other fields).
struct TOPC_UA_Var {
    std::uint16_t namespaceIndex = 0;
    std::uint16_t identifierType = 0;
    std::uint32_t numeric = 0;
    QString Astring;
    std::uint32_t Astring_add = 0;
    TOPC_UA_Guid Guid;
    QString byteString;
    std::uint32_t byteString_add = 0;
    std::uint32_t position = 0;
    std::uint32_t time = 0;
    std::uint8_t Atype = 0;
    std::uint8_t is_read = 0;
    std::uint8_t options = 0;
    std::uint8_t spare = 0;
    std::uint16_t Start = 0;
    std::uint16_t Tot = 0;
};

struct TOPC_UA_Server {
    QString server_address;
    std::uint32_t server_address_add = 0;
    std::uint32_t user_pass_auth_flag = 0;
    QString username;
    std::uint32_t username_add = 0;
    QString password;
    std::uint32_t password_add = 0;
    QString cert;
    std::uint32_t cert_add = 0;
    QString priv_key;
    std::uint32_t priv_key_add = 0;
    std::uint32_t security_type = 0;
    std::uint32_t security_policy = 0;
    std::uint32_t num_requests = 0;
    QList<TOPC_UA_Var> requests;
    std::uint32_t requests_add = 0;
};

struct TOPC_UA_Main {
    std::uint32_t server_number = 0;
    std::uint32_t ntp_poll = 0;
    QString ntp_address;
    std::uint32_t ntp_address_add = 0;
    QList<TOPC_UA_Server> opcua_server;
    std::uint32_t opcua_server_add = 0;
};

// Element size of a data type text (compared trimmed and upper-cased): strings 0, unknown 1.
int Var_Type_Size(const QString& varType);
// True for the string types, whose Start and Length count bytes.
bool Var_Type_Has_Length(const QString& varType);

// Reads OPC_UA_Client.xml at `path` into `main` (the servers that count, with their
// variables) and assigns the addresses from `section`. A missing file gives an empty server
// list. The NTP fields are left as Read_Par_Gen set them. False with `error` on a stop.
bool Read_OPC_UA_Client(const QString& path, std::uint32_t section, TOPC_UA_Main& main, TImage_Error& error);
// The same from the file's bytes.
bool Read_OPC_UA_Client_Bytes(const QByteArray& bytes, std::uint32_t section, TOPC_UA_Main& main,
                              TImage_Error& error);

// Gives every table and text its absolute address from `section` and returns the length of
// the section these addresses describe.
qint64 Assign_OPC_UA_Addresses(TOPC_UA_Main& main, std::uint32_t section);

// Serialises `main` into `bank` (replacing its content) and returns the number of bytes.
int Write_OPC_UA_Section(const TOPC_UA_Main& main, QByteArray& bank);

} // namespace quillon::image
