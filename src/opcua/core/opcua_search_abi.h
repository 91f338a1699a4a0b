/* The records and calls of the OPC UA browsing component, as C. The records are laid out
 * natively (pointers of the platform's width, natural alignment); the component and its
 * callers are built for the same platform. Texts are zero-terminated UTF-8 or a null pointer. */
#ifndef QUILLON_OPCUA_SEARCH_ABI_H
#define QUILLON_OPCUA_SEARCH_ABI_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* What to browse; the texts need to live only during opcua_client_begin. */
typedef struct opcua_server_to_discover {
    const char* server_address;  /* opc.tcp://host:port as typed */
    int32_t user_pass_auth_flag; /* 0 anonymous, 1 user name and password, 2 certificate */
    const char* username;
    const char* password;
    const char* cert;
    const char* priv_key;
    int32_t security_type;   /* 0 none, 1 sign, 2 sign and encrypt */
    int32_t security_policy; /* 0 none .. 5 */
} opcua_server_to_discover;

/* One variable found. The texts stay valid until the next opcua_client_begin. */
typedef struct opcua_structure {
    uint16_t nameSpaceIndex;
    uint16_t identifierType; /* 0 numeric, 3 string, 4 GUID, 5 byte string */
    uint32_t numeric;
    const char* stringname;
    uint32_t stringLength;
    uint32_t guide1;
    uint16_t guide2;
    uint16_t guide3;
    uint8_t guide4[8];
    const char* byteString; /* the byte-string identifier in base64 */
    uint32_t byteStringLength;
    const char* displayName;
    uint32_t displayNameLength;
    int32_t dataType;    /* 0 Boolean .. 14 ByteString */
    uint8_t accessLevel; /* bit 0 readable, bit 1 writable */
    uint8_t spare[3];
} opcua_structure;

/* Browses the server and returns when done: the number of variables found, 0 or less when
 * nothing can be shown. */
int32_t opcua_client_begin(opcua_server_to_discover server);
/* Fills all of *record with variable `index` (0 .. count-1) of the last browse. */
int32_t opcua_return_variable(opcua_structure* record, int32_t index);
/* How the last browse ended: 0 through the whole server; 1 a limit of the scan ended it early
 * (at most 250000 nodes, 64 levels, a few continuation points that bring nothing new), and
 * the variables found until then are reported; -1 it failed and nothing is reported. */
int32_t opcua_client_status(void);

#ifdef __cplusplus
}
#endif

#endif
