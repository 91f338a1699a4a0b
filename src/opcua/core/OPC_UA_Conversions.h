#pragma once
// Codes of the OPC UA client configuration and their texts, in both directions. The
// editors show and store the texts; the device image and the browsing library use the codes.
#include <QString>

#include <array>
#include <cstdint>
#include <span>

namespace quillon {

// One row of a code table: the code, the display text and, for tables that are matched
// without regard to case, the upper-case key.
struct TCode_Text {
    int code;
    const char* text;
    const char* key;
    int byteLength; // data types only: bytes the automatic positioning allots; 0 elsewhere
};

// Table A: authorization.
inline constexpr std::array<TCode_Text, 3> Authorization_Table{{
    {0, "Anonymous", nullptr, 0},
    {1, "Username and Password", nullptr, 0},
    {2, "Certificate", nullptr, 0},
}};

// Table B: security type.
inline constexpr std::array<TCode_Text, 3> Security_Type_Table{{
    {0, "None", nullptr, 0},
    {1, "Sign", nullptr, 0},
    {2, "Sign and Encrypt", nullptr, 0},
}};

// Table C: security policy.
inline constexpr std::array<TCode_Text, 6> Security_Policy_Table{{
    {0, "None", nullptr, 0},
    {1, "Basic 128 RSA 15", nullptr, 0},
    {2, "Basic 256", nullptr, 0},
    {3, "Basic 256 SHA 256", nullptr, 0},
    {4, "AES 128 SHA 256 RSA OAEP", nullptr, 0},
    {5, "AES 256 SHA 256 RSA PSS", nullptr, 0},
}};

// Node identifier types.
enum TNode_Type_Code : int { Node_Numeric = 0, Node_String = 3, Node_Guid = 4, Node_ByteString = 5 };

// Table D: node identifier type.
inline constexpr std::array<TCode_Text, 4> Node_Type_Table{{
    {Node_Numeric, "Numeric", "NUMERIC", 0},
    {Node_String, "String", "STRING", 0},
    {Node_Guid, "Guid", "GUID", 0},
    {Node_ByteString, "ByteString", "BYTESTRING", 0},
}};

// Table E: data type; the code is the OPC UA built-in type identifier minus one.
inline constexpr std::array<TCode_Text, 15> Var_Type_Table{{
    {0, "Boolean", "BOOLEAN", 1},
    {1, "Int8", "INT8", 1},
    {2, "UInt8", "UINT8", 1},
    {3, "Int16", "INT16", 2},
    {4, "UInt16", "UINT16", 2},
    {5, "Int32", "INT32", 4},
    {6, "UInt32", "UINT32", 4},
    {7, "Int64", "INT64", 8},
    {8, "UInt64", "UINT64", 8},
    {9, "Float", "FLOAT", 4},
    {10, "Double", "DOUBLE", 8},
    {11, "String", "STRING", 20},
    {12, "DateTime", "DATETIME", 8},
    {13, "Guid", "GUID", 16},
    {14, "ByteString", "BYTESTRING", 20},
}};

inline constexpr int Var_Type_Int8 = 1;
inline constexpr int Var_Type_String = 11;
inline constexpr int Var_Type_ByteString = 14;

// Upper case for ASCII letters only; every other character stays as it is, so that no
// letter outside ASCII can turn into a key.
QString Ascii_Upper(const QString& text);

QString Authorization_To_Str(int code);
int Str_To_Authorization(const QString& text);
QString Security_Type_To_Str(int code);
int Str_To_Security_Type(const QString& text);
QString Security_Policy_To_Str(int code);
int Str_To_Security_Policy(const QString& text);
QString Node_Type_To_Str(int code);
int Str_To_Node_Type(const QString& text);
QString Var_Type_To_Str(int code);
int Str_To_Var_Type(const QString& text);
// Bytes the automatic positioning allots to one value of the type; 0 for an unknown text.
int Var_Type_Byte_Length(const QString& text);

// A GUID as stored in a node identifier.
struct TOPC_UA_Guid {
    std::uint32_t data1 = 0;
    std::uint16_t data2 = 0;
    std::uint16_t data3 = 0;
    std::array<std::uint8_t, 8> data4{};
    bool operator==(const TOPC_UA_Guid&) const = default;
};

// Fixed-position parse: a text of at least 35 characters, 8-4-4-4-12 hexadecimal digits.
// A shorter text gives the all-zero GUID and false; a group that is not hexadecimal gives 0.
bool Str_To_Guid(const QString& text, TOPC_UA_Guid& guid);
// Lenient parse of a typed GUID: blanks around it are ignored, groups are split at "-".
TOPC_UA_Guid Str_To_Guid_Lenient(const QString& text);
// Canonical 36-character form with upper-case digits.
QString Guid_To_Str(const TOPC_UA_Guid& guid);

// Numeric node identifier: the program's integer conversion, widened to the whole unsigned
// 32-bit range ("4294967295" is accepted); a negative text keeps its 32-bit pattern.
// Nothing when the text is no number of that range.
bool Str_To_Node_Numeric(const QString& text, std::uint32_t& value);

} // namespace quillon
