// Bank 2: the OPC UA client section, and the OPC UA code conversions it uses.
#include "Image_Test_Util.h"
#include "support/TestUtil.h"

#include "image/core/OPC_UA_Section.h"
#include "opcua/core/OPC_UA_Conversions.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using namespace quillon;
using namespace quillon::test;

namespace {

// ---- Conversions -------------------------------------------------------------------------

struct Code_Case {
    const char* name;
    // Any Str_To_ function of this shape can be plugged in, so one parametrised test covers every
    // text-to-code table.
    int (*convert)(const QString&);
    const char* text;
    int code;
};
class Str_To_Code : public ::testing::TestWithParam<Code_Case> {};
TEST_P(Str_To_Code, Converts) {
    EXPECT_EQ(GetParam().convert(QString::fromUtf8(GetParam().text)), GetParam().code) << GetParam().text;
}
// Authorization and security type and policy match the exact text, case included. Anything else
// falls back to the last code: 2, 2 and 5. So "Basic256" without a blank gives 5. Node types
// ignore case but not a trailing blank, and an unknown or non-ASCII spelling gives 0. Var types
// ignore case, and an unknown or empty text gives 1.
INSTANTIATE_TEST_SUITE_P(
    Tables, Str_To_Code,
    ::testing::Values(Code_Case{"auth anonymous", &Str_To_Authorization, "Anonymous", 0},
                      Code_Case{"auth user", &Str_To_Authorization, "Username and Password", 1},
                      Code_Case{"auth certificate", &Str_To_Authorization, "Certificate", 2},
                      Code_Case{"auth empty", &Str_To_Authorization, "", 2},
                      Code_Case{"auth case matters", &Str_To_Authorization, "anonymous", 2},
                      Code_Case{"sectype none", &Str_To_Security_Type, "None", 0},
                      Code_Case{"sectype sign", &Str_To_Security_Type, "Sign", 1},
                      Code_Case{"sectype other", &Str_To_Security_Type, "sign", 2},
                      Code_Case{"policy none", &Str_To_Security_Policy, "None", 0},
                      Code_Case{"policy 128", &Str_To_Security_Policy, "Basic 128 RSA 15", 1},
                      Code_Case{"policy 256", &Str_To_Security_Policy, "Basic 256", 2},
                      Code_Case{"policy 256 sha", &Str_To_Security_Policy, "Basic 256 SHA 256", 3},
                      Code_Case{"policy aes128", &Str_To_Security_Policy, "AES 128 SHA 256 RSA OAEP", 4},
                      Code_Case{"policy aes256", &Str_To_Security_Policy, "AES 256 SHA 256 RSA PSS", 5},
                      Code_Case{"policy no blank", &Str_To_Security_Policy, "Basic256", 5},
                      Code_Case{"node numeric", &Str_To_Node_Type, "Numeric", 0},
                      Code_Case{"node string", &Str_To_Node_Type, "string", 3},
                      Code_Case{"node guid mixed", &Str_To_Node_Type, "gUiD", 4},
                      Code_Case{"node bytestring", &Str_To_Node_Type, "BYTESTRING", 5},
                      Code_Case{"node trailing blank", &Str_To_Node_Type, "Guid ", 0},
                      Code_Case{"node non-ascii letter", &Str_To_Node_Type, "str\xc4\xb1ng", 0},
                      Code_Case{"var boolean", &Str_To_Var_Type, "Boolean", 0},
                      Code_Case{"var int16", &Str_To_Var_Type, "Int16", 3},
                      Code_Case{"var uint64", &Str_To_Var_Type, "uint64", 8},
                      Code_Case{"var bytestring", &Str_To_Var_Type, "ByteString", 14},
                      Code_Case{"var unknown", &Str_To_Var_Type, "Foo", 1},
                      Code_Case{"var empty", &Str_To_Var_Type, "", 1}),
    [](const auto& info) { return Case_Name(info.param.name); });

TEST(OPC_UA_Conversions, CodesToTexts) {
    // Going back, an authorization code out of range gives "Certificate", a security type of -1
    // gives "Sign and Encrypt", and a policy of 9 gives the last policy text.
    EXPECT_EQ(Authorization_To_Str(1), "Username and Password");
    EXPECT_EQ(Authorization_To_Str(7), "Certificate");
    EXPECT_EQ(Security_Type_To_Str(-1), "Sign and Encrypt");
    EXPECT_EQ(Security_Policy_To_Str(4), "AES 128 SHA 256 RSA OAEP");
    EXPECT_EQ(Security_Policy_To_Str(9), "AES 256 SHA 256 RSA PSS");
    EXPECT_EQ(Node_Type_To_Str(5), "ByteString");
    // Node and var type codes outside their tables give an empty text instead.
    EXPECT_EQ(Node_Type_To_Str(1), "");
    EXPECT_EQ(Var_Type_To_Str(12), "DateTime");
    EXPECT_EQ(Var_Type_To_Str(15), "");
    EXPECT_EQ(Var_Type_To_Str(-1), "");
    // Round trip over every row of Var_Type_Table: each code's text must convert back to the same
    // code.
    for (const TCode_Text& row : Var_Type_Table)
        EXPECT_EQ(Str_To_Var_Type(Var_Type_To_Str(row.code)), row.code);
}

TEST(OPC_UA_Conversions, ByteLengths) {
    // Var_Type_Byte_Length ignores case, gives 20 for String and 16 for Guid, and gives 0 for an
    // unknown type.
    EXPECT_EQ(Var_Type_Byte_Length("datetime"), 8);
    EXPECT_EQ(Var_Type_Byte_Length("String"), 20);
    EXPECT_EQ(Var_Type_Byte_Length("Guid"), 16);
    EXPECT_EQ(Var_Type_Byte_Length("nothing"), 0);
    // image::Var_Type_Size answers differently: it trims blanks, gives 0 for String and 1 for an
    // unknown type. These are the sizes the variable records below are built with.
    EXPECT_EQ(image::Var_Type_Size("STRING"), 0);
    EXPECT_EQ(image::Var_Type_Size(" int32 "), 4);
    EXPECT_EQ(image::Var_Type_Size("nothing"), 1);
    EXPECT_EQ(image::Var_Type_Size("Guid"), 16);
    // Var_Type_Has_Length also trims, and is true for ByteString but false for the fixed-size
    // Guid.
    EXPECT_TRUE(image::Var_Type_Has_Length(" bytestring"));
    EXPECT_FALSE(image::Var_Type_Has_Length("Guid"));
}

TEST(OPC_UA_Conversions, StrictGuid) {
    TOPC_UA_Guid g;
    // The strict form reads 8-4-4-4-12 hex groups into data1, data2, data3 and the eight bytes of
    // data4, in that order.
    EXPECT_TRUE(Str_To_Guid("00112233-4455-6677-8899-AABBCCDDEEFF", g));
    const TOPC_UA_Guid expected{0x00112233, 0x4455, 0x6677, {0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF}};
    EXPECT_EQ(g, expected);
    // The lenient form trims blanks and accepts lower-case hex, and returns the value directly.
    EXPECT_EQ(Str_To_Guid_Lenient("  00112233-4455-6677-8899-aabbccddeeff "), expected);
    // Writing a Guid back uses upper-case hex.
    EXPECT_EQ(Guid_To_Str(expected), "00112233-4455-6677-8899-AABBCCDDEEFF");

    // A 34-character text is refused, and the output Guid is reset to all zero rather than left as
    // it was.
    EXPECT_FALSE(Str_To_Guid(QString(34, '1'), g));
    EXPECT_EQ(g, TOPC_UA_Guid{});
    // 35 characters: the last pair takes the one character there is.
    EXPECT_TRUE(Str_To_Guid("00112233-4455-6677-8899-AABBCCDDEEF", g));
    // The last pair of data4 takes the lone "F", giving 0x0F.
    EXPECT_EQ(g.data4[7], 0x0F);
    // A group that is not hexadecimal gives 0; the separators are not examined.
    EXPECT_TRUE(Str_To_Guid("0011223x_4455_6677_8899_AABBCCDDEEFF", g));
    EXPECT_EQ(g.data1, 0u);
    EXPECT_EQ(g.data2, 0x4455);
}

TEST(OPC_UA_Conversions, LenientGuid) {
    // Given only "1A", the lenient form fills data1 with 0x1A and leaves every other field at
    // zero.
    const TOPC_UA_Guid g = Str_To_Guid_Lenient("1A");
    EXPECT_EQ(g.data1, 0x1Au);
    EXPECT_EQ(g.data2, 0);
    EXPECT_EQ(g.data4[0], 0);
}

TEST(OPC_UA_Conversions, NumericNodeIdCoversTheUnsignedRange) {
    std::uint32_t v = 7;
    // The full unsigned 32-bit range is accepted, including values above the signed maximum.
    EXPECT_TRUE(Str_To_Node_Numeric("4294967295", v));
    EXPECT_EQ(v, 4294967295u);
    EXPECT_TRUE(Str_To_Node_Numeric("3000000000", v));
    EXPECT_EQ(v, 3000000000u);
    // "-1" is accepted and wraps to 4294967295.
    EXPECT_TRUE(Str_To_Node_Numeric("-1", v));
    EXPECT_EQ(v, 4294967295u);
    EXPECT_TRUE(Str_To_Node_Numeric(" 12", v));
    EXPECT_EQ(v, 12u);
    // 2^32, letters and the empty text are refused. A leading blank is allowed.
    EXPECT_FALSE(Str_To_Node_Numeric("4294967296", v));
    EXPECT_FALSE(Str_To_Node_Numeric("abc", v));
    EXPECT_FALSE(Str_To_Node_Numeric("", v));
}

// ---- Bank 2 --------------------------------------------------------------------------------

QByteArray Bank2(const QStringList& servers, const QByteArray& pargen = QByteArray()) {
    Project p;
    // ParGen.xml is written only when its text is given, so most banks here are built from the
    // client file alone.
    if (!pargen.isEmpty()) p.write("ParGen.xml", pargen);
    p.write("OPC_UA_Client.xml", OPC_UA_Client_Xml(servers));
    return p.build().bank2;
}

constexpr int Var_At(int servers, int index) {
    // The bank starts with a 16-byte header, then one 40-byte record per server, then one 36-byte
    // record per variable. For example, Var_At(2, 4) = 16 + 80 + 144 = 240 is where the texts
    // start after four variables.
    return 16 + 40 * servers + 36 * index;
}

struct Var_Case {
    const char* name;
    // Puts the variable in the server's read list when true, and in its write list otherwise.
    bool read;
    Key_Values attributes;
    QByteArray identifier; // 16 bytes
    // Expected type code, byte +28 of the record.
    std::uint8_t atype;
    // Expected option bits, byte +30 of the record.
    std::uint8_t options;
    // Expected start and total, the u16 fields at +32 and +34.
    std::uint16_t start;
    std::uint16_t tot;
};

class Var_Record : public ::testing::TestWithParam<Var_Case> {};

TEST_P(Var_Record, IsWrittenField_By_Field) {
    const Var_Case& c = GetParam();
    const QString var = Var_Xml(c.attributes);
    const QByteArray bank = Bank2({Server_Xml({}, c.read ? QStringList{var} : QStringList{},
                                              c.read ? QStringList{} : QStringList{var})});
    const int at = Var_At(1, 0);
    // Variable record layout as checked: namespace index at +0, 16 identifier bytes at +4,
    // position at +20, time at +24, type at +28, read flag at +29, options at +30, a zero at +31,
    // start at +32, total at +34.
    EXPECT_EQ(bank.mid(at + 4, 16).toHex(' '), c.identifier.toHex(' ')) << c.name;
    EXPECT_EQ(static_cast<std::uint8_t>(bank.at(at + 28)), c.atype) << c.name;
    EXPECT_EQ(static_cast<std::uint8_t>(bank.at(at + 29)), c.read ? 1 : 0) << c.name;
    EXPECT_EQ(static_cast<std::uint8_t>(bank.at(at + 30)), c.options) << c.name;
    EXPECT_EQ(bank.at(at + 31), 0) << c.name;
    EXPECT_EQ(U16_At(bank, at + 32), c.start) << c.name;
    EXPECT_EQ(U16_At(bank, at + 34), c.tot) << c.name;
}

// The identifier that the default NodeID of Var_Xml yields: 1001 in the first four bytes and
// twelve zero bytes.
const QByteArray Numeric_1001 = Bytes().u32(1001).zeros(12);

// An array of INT32 scales start and length by 4: 2 and 5 give 8 and 20. A Start that is not an
// integer leaves a single Double, with start 0 and total 8. A String keeps start 3 and length 7
// unscaled. A lower-case "array" is not an array. An unknown type gives code 1 and size 1. Swap
// and Swap_Word add 0x30 to 0x04. On write, OnChange plus OnTimer gives 0x05, Swap_All adds 0x40,
// and OnCMD gives 0x02 alone even with OnTimer set. A write variable keeps start and total at 0,
// even as an array.
INSTANTIATE_TEST_SUITE_P(
    Bank2, Var_Record,
    ::testing::Values(
        Var_Case{"numeric int16 read", true, {}, Numeric_1001, 3, 0x04, 0, 2},
        Var_Case{"array of INT32",
                 true,
                 {{"VarArray", "Array"}, {"VarType", "INT32"}, {"Start", "2"}, {"Length", "5"}},
                 Numeric_1001,
                 5,
                 0x04,
                 8,
                 20},
        Var_Case{"array with a start that is no integer",
                 true,
                 {{"VarArray", "Array"}, {"VarType", "Double"}, {"Start", "x"}, {"Length", "5"}},
                 Numeric_1001,
                 10,
                 0x04,
                 0,
                 8},
        Var_Case{"string without VarArray",
                 true,
                 {{"VarArray", "<absent>"}, {"VarType", "STRING"}, {"Start", "3"}, {"Length", "7"}},
                 Numeric_1001,
                 11,
                 0x04,
                 3,
                 7},
        Var_Case{"string without Start",
                 true,
                 {{"VarType", "String"}, {"Start", "<absent>"}, {"Length", "7"}},
                 Numeric_1001,
                 11,
                 0x04,
                 0,
                 0},
        Var_Case{"array attribute must match exactly",
                 true,
                 {{"VarArray", "array"}, {"VarType", "Int32"}, {"Start", "2"}, {"Length", "5"}},
                 Numeric_1001,
                 5,
                 0x04,
                 0,
                 4},
        Var_Case{"unknown type", true, {{"VarType", "Foo"}}, Numeric_1001, 1, 0x04, 0, 1},
        Var_Case{"read with swaps",
                 true,
                 {{"Swap", "1"}, {"Swap_Word", "1"}, {"Swap_All", "0"}, {"OnChange", "1"}},
                 Numeric_1001,
                 3,
                 0x34,
                 0,
                 2},
        Var_Case{"write on change and timer",
                 false,
                 {{"OnChange", "1"}, {"OnTimer", "1"}, {"VarArray", "Array"}, {"Length", "9"}},
                 Numeric_1001,
                 3,
                 0x05,
                 0,
                 0},
        Var_Case{"write on change, timer, swap all",
                 false,
                 {{"OnChange", "1"}, {"OnTimer", "1"}, {"Swap_All", "1"}},
                 Numeric_1001,
                 3,
                 0x45,
                 0,
                 0},
        Var_Case{"write on command", false, {{"OnCMD", "1"}, {"OnTimer", "Y"}}, Numeric_1001, 3, 0x02, 0, 0},
        Var_Case{"numeric above the signed range",
                 true,
                 {{"NodeID", "3000000000"}},
                 Bytes().u32(3000000000u).zeros(12),
                 3,
                 0x04,
                 0,
                 2},
        Var_Case{"numeric that is no number", true, {{"NodeID", "abc"}}, Bytes().zeros(16), 3, 0x04, 0, 2},
        Var_Case{"guid",
                 true,
                 {{"NodeType", "Guid"}, {"NodeID", "00112233-4455-6677-8899-AABBCCDDEEFF"}},
                 Bytes().u32(0x00112233).u16(0x4455).u16(0x6677).raw(QByteArray::fromHex("8899AABBCCDDEEFF")),
                 3,
                 0x04,
                 0,
                 2},
        Var_Case{"guid of 34 characters",
                 true,
                 {{"NodeType", "GUID"}, {"NodeID", "00112233-4455-6677-8899-AABBCCDDEE"}},
                 Bytes().zeros(16),
                 3,
                 0x04,
                 0,
                 2},
        Var_Case{"unknown node type is numeric",
                 true,
                 {{"NodeType", "Opaque"}, {"NodeID", "12"}},
                 Bytes().u32(12).zeros(12),
                 3,
                 0x04,
                 0,
                 2}),
    [](const auto& info) { return Case_Name(info.param.name); });

// Two servers, one with every text set and codes from the tables, one with empty texts and
// fallback codes, plus an NTP server and poll time taken from ParGen.xml.
TEST(OPC_UA_Section, ServerRecordCodesAndTexts) {
    const QByteArray bank = Bank2({Server_Xml({{"ServerAddress", "s1"},
                                               {"Authorization", "Username and Password"},
                                               {"UserName", "user"},
                                               {"Password", "pw"},
                                               {"Certificate", "C\nD"},
                                               {"PrivateKey", "K"},
                                               {"SecurityType", "Sign"},
                                               {"SecurityPolicy", "Basic 256"}}),
                                   Server_Xml({{"ServerAddress", "s2"},
                                               {"Authorization", "Certificate"},
                                               {"SecurityType", "Sign and Encrypt"},
                                               {"SecurityPolicy", "Basic256"}})},
                                  Par_Gen_Xml({{"NTP_Server_URL", "ntp"}, {"NTP_Poll_Time", "77"}}));
    // Header: 2 servers, poll 77, the NTP text first after the empty-text byte.
    const std::uint32_t e = 0xA0000 + 16 + 80;
    // 0xA0000 is the address of offset 0 of bank 2. e, at offset 96, is the empty-text byte that
    // follows the two 40-byte server records. 0xA0010 points at the first server record, at offset
    // 16.
    EXPECT_EQ(bank.left(16), QByteArray(Bytes().u32(2).u32(77).u32(e + 1).u32(0xA0010)));
    // Server record layout: address, authorization code, user, password, certificate, key, two
    // code fields, variable count at +32 and variable table address at +36. The texts are packed
    // from e + 1 after the 4 bytes of "ntp". The certificate keeps its line break.
    EXPECT_EQ(bank.mid(16, 40), QByteArray(Bytes()
                                               .u32(e + 5) // "s1"
                                               .u32(1)
                                               .u32(e + 8)  // "user"
                                               .u32(e + 13) // "pw"
                                               .u32(e + 16) // "C\nD"
                                               .u32(e + 20) // "K"
                                               .u32(2)
                                               .u32(2)
                                               .u32(0)
                                               .u32(0xA0000 + 96)));
    // The second server's empty texts all point at e. "Basic256" without a blank falls back to 5.
    // With no variables, its table address is also offset 96.
    EXPECT_EQ(bank.mid(56, 40),
              QByteArray(Bytes().u32(e + 22).u32(2).u32(e).u32(e).u32(e).u32(e).u32(3).u32(5).u32(0).u32(
                  e - 0xA0000 + 0xA0000)));
    // The zero byte comes first, then every text with its terminator in order of first reference.
    EXPECT_EQ(
        bank.mid(96),
        QByteArray(
            Bytes().u8(0).strz("ntp").strz("s1").strz("user").strz("pw").strz("C\nD").strz("K").strz("s2")));
}

TEST(OPC_UA_Section, StringIdentifiersFollowEveryServerTextWithoutTerminator) {
    const QByteArray bank = Bank2({Server_Xml({{"ServerAddress", "srv"}},
                                              {Var_Xml({{"NodeType", "String"}, {"NodeID", "Temperature"}}),
                                               Var_Xml({{"NodeType", "Numeric"}}),
                                               Var_Xml({{"NodeType", "ByteString"}, {"NodeID", "AQID"}})},
                                              {Var_Xml({{"NodeType", "String"}, {"NodeID", ""}})}),
                                   Server_Xml({{"ServerAddress", "two"}})});
    // The variable records start at Var_At(2, 0) = 96. The texts start after the four variables:
    // three read variables and one write variable of the first server.
    const int vars = Var_At(2, 0);
    const std::uint32_t e = 0xA0000 + Var_At(2, 4);
    // Texts: empty byte, "srv", "two", then "Temperature" and "AQID" back to back.
    const std::uint32_t temperature = e + 1 + 4 + 4;
    // A String identifier is stored as its length, 11, and the address of its text. The remaining
    // 8 bytes are zero.
    EXPECT_EQ(bank.mid(vars + 4, 16), QByteArray(Bytes().u32(11).u32(temperature).zeros(8)));
    // The ByteString identifier "AQID" is stored the same way as its 4 characters. "Temperature"
    // has no terminator, so "AQID" starts exactly 11 bytes after it.
    EXPECT_EQ(bank.mid(Var_At(2, 2) + 4, 16), QByteArray(Bytes().u32(4).u32(temperature + 11).zeros(8)));
    // An empty string identifier: length 0 at the running address.
    EXPECT_EQ(bank.mid(Var_At(2, 3) + 4, 16), QByteArray(Bytes().u32(0).u32(temperature + 15).zeros(8)));
    // The identifier texts use str, not strz: they are appended back to back after the
    // zero-terminated server texts.
    EXPECT_EQ(bank.mid(Var_At(2, 4)),
              QByteArray(Bytes().u8(0).strz("srv").strz("two").str("Temperature").str("AQID")));
    // The second server's variables start after the first server's four.
    EXPECT_EQ(U32_At(bank, 56 + 36), 0xA0000u + Var_At(2, 4));
    // The first server's variable count at +32 includes its write variable as well as the three
    // read variables.
    EXPECT_EQ(U32_At(bank, 16 + 32), 4u);
}

TEST(OPC_UA_Section, DisabledServersAndVariablesLeaveNoTrace) {
    // This server lacks every other attribute, yet gives no stop: Enable="0" drops it before its
    // attributes are checked.
    const QString broken = QStringLiteral("<OPC_UA_Server Enable=\"0\"/>");
    // An Enable of "true" does not count as enabled, so this server is dropped too.
    const QString notTrue = Server_Xml({{"Enable", "true"}});
    const QByteArray bank =
        Bank2({broken, notTrue,
               Server_Xml({}, {Var_Xml({{"Enable", "0"}, {"Time", "x"}}), Var_Xml({{"Position", "7"}})},
                          {Var_Xml({{"Enable", "N"}})})});
    // Only the third server is counted.
    EXPECT_EQ(U32_At(bank, 0), 1u);
    // The disabled read variable is skipped despite its bad Time, and so is the write variable
    // with Enable "N", which leaves one variable.
    EXPECT_EQ(U32_At(bank, 16 + 32), 1u);
    EXPECT_EQ(U32_At(bank, Var_At(1, 0) + 20), 7u);
    // Header, one server, one variable, the empty-text byte, and then the 24 text bytes of that
    // server's default attributes.
    EXPECT_EQ(bank.size(), Var_At(1, 1) + 1 + 24);
}

TEST(OPC_UA_Section, EmptyUserNamesShareTheEmptyTextByte) {
    const QByteArray bank = Bank2({Server_Xml({}), Server_Xml({})});
    const std::uint32_t e = 0xA0000 + 16 + 80;
    EXPECT_EQ(U32_At(bank, 16 + 8), e);
    EXPECT_EQ(U32_At(bank, 56 + 8), e);
    EXPECT_EQ(bank.at(e - 0xA0000), 0);
}

TEST(OPC_UA_Section, WriteTimeThatIsNoIntegerIsZero) {
    // An empty Time on a write variable gives 0 instead of a stop. The same text on a read
    // variable stops the build, as the stop cases show.
    const QByteArray bank = Bank2({Server_Xml({}, {}, {Var_Xml({{"Time", ""}, {"Position", "12"}})})});
    EXPECT_EQ(U32_At(bank, Var_At(1, 0) + 24), 0u);
    EXPECT_EQ(U32_At(bank, Var_At(1, 0) + 20), 12u);
}

TEST(OPC_UA_Section, NamespaceAndPositionKeepTheirLowBits) {
    const QByteArray bank =
        Bank2({Server_Xml({}, {Var_Xml({{"NameSpaceIndex", "65537"}, {"Position", "-1"}})})});
    // The namespace keeps only its low 16 bits, so 65537 is stored as 1. A position of -1 is
    // stored as 0xFFFFFFFF.
    EXPECT_EQ(U16_At(bank, Var_At(1, 0)), 1u);
    EXPECT_EQ(U32_At(bank, Var_At(1, 0) + 20), 0xFFFFFFFFu);
}

TEST(OPC_UA_Section, FewerServersGiveAShorterBankAndFile) {
    Project p;
    // The second server has no variables, so dropping it removes its 40-byte record and its 24
    // text bytes.
    p.write("OPC_UA_Client.xml", OPC_UA_Client_Xml({Server_Xml({}, {Var_Xml({})}), Server_Xml({})}));
    const int two = p.build().bank2.size();
    p.write("OPC_UA_Client.xml", OPC_UA_Client_Xml({Server_Xml({}, {Var_Xml({})})}));
    EXPECT_EQ(p.build().bank2.size(), two - 40 - 24);
}

// ---- Stops ---------------------------------------------------------------------------------

class OPC_UA_Stops : public ::testing::TestWithParam<File_Stop_Case> {};

TEST_P(OPC_UA_Stops, NameFileElementAndAttribute) {
    // The build must stop with an error that names OPC_UA_Client.xml and contains every listed
    // fragment.
    Expect_File_Stop("OPC_UA_Client.xml", GetParam());
}

QByteArray One_Server(const Key_Values& server, const QStringList& read = {}, const QStringList& write = {}) {
    // A valid first server comes first, so the errors must name "server 2", which shows servers
    // are counted from 1.
    return OPC_UA_Client_Xml({Server_Xml({}), Server_Xml(server, read, write)});
}

File_Stop_Case Missing_Server_Attribute(const char* name) {
    // The named attribute is removed from server 2, and the error must quote it and say it is
    // missing.
    return {name, One_Server({{name, "<absent>"}}), {"server 2", QString("\"%1\"").arg(name), "missing"}};
}
File_Stop_Case Missing_Var_Attribute(const char* name, bool read) {
    const QString var = Var_Xml({{name, "<absent>"}});
    // The faulty variable is placed second. For writes the first variable is disabled, yet the
    // error still says "write variable 2": disabled variables still count in the numbering.
    return {name,
            One_Server({}, read ? QStringList{Var_Xml({}), var} : QStringList{},
                       read ? QStringList{} : QStringList{Var_Xml({{"Enable", "0"}}), var}),
            {read ? "server 2, read variable 2" : "server 2, write variable 2", QString("\"%1\"").arg(name),
             "missing"}};
}

// Texts that cannot be read as integers are quoted in the error, while an empty Position names
// "integer". A user name or string identifier with a character above U+00FF is a stop, and the
// error names its code point.
INSTANTIATE_TEST_SUITE_P(
    Bank2, OPC_UA_Stops,
    ::testing::Values(
        File_Stop_Case{"no root", "<Other/>", {"\"OPC_UA_Client\"", "missing"}},
        File_Stop_Case{"comment before the root is fine but no list",
                       "<!-- c --><OPC_UA_Client/>",
                       {"\"OPC_UA_Server_List\"", "missing"}},
        File_Stop_Case{"not well-formed", "<OPC_UA_Client><OPC_UA_Server_List>", {"well-formed"}},
        File_Stop_Case{
            "no variables element",
            OPC_UA_Client_Xml(
                {"<OPC_UA_Server Enable=\"1\" ServerAddress=\"a\" Authorization=\"\" UserName=\"\" "
                 "Password=\"\" Certificate=\"\" PrivateKey=\"\" SecurityType=\"\" "
                 "SecurityPolicy=\"\"/>"}),
            {"server 1", "\"OPC_UA_Variables\"", "missing"}},
        File_Stop_Case{
            "no write list",
            OPC_UA_Client_Xml(
                {"<OPC_UA_Server Enable=\"1\" ServerAddress=\"a\" Authorization=\"\" UserName=\"\" "
                 "Password=\"\" Certificate=\"\" PrivateKey=\"\" SecurityType=\"\" "
                 "SecurityPolicy=\"\"><OPC_UA_Variables><OPC_UA_Read_Var/></OPC_UA_Variables>"
                 "</OPC_UA_Server>"}),
            {"server 1", "\"OPC_UA_Write_Var\"", "missing"}},
        Missing_Server_Attribute("ServerAddress"), Missing_Server_Attribute("Authorization"),
        Missing_Server_Attribute("UserName"), Missing_Server_Attribute("Password"),
        Missing_Server_Attribute("Certificate"), Missing_Server_Attribute("PrivateKey"),
        Missing_Server_Attribute("SecurityType"), Missing_Server_Attribute("SecurityPolicy"),
        Missing_Var_Attribute("NameSpaceIndex", true), Missing_Var_Attribute("NodeType", true),
        Missing_Var_Attribute("NodeID", true), Missing_Var_Attribute("Position", false),
        Missing_Var_Attribute("Time", false), Missing_Var_Attribute("VarType", true),
        File_Stop_Case{"namespace not an integer",
                       One_Server({}, {Var_Xml({{"NameSpaceIndex", "two"}})}),
                       {"read variable 1", "\"NameSpaceIndex\"", "\"two\""}},
        File_Stop_Case{"position not an integer",
                       One_Server({}, {}, {Var_Xml({{"Position", ""}})}),
                       {"write variable 1", "\"Position\"", "integer"}},
        File_Stop_Case{"read time not an integer",
                       One_Server({}, {Var_Xml({{"Time", "1s"}})}),
                       {"read variable 1", "\"Time\"", "\"1s\""}},
        File_Stop_Case{"user name above U+00FF",
                       One_Server({{"UserName", QString::fromUtf8("\xe4\xbd\xa0")}}),
                       {"server 2", "\"UserName\"", "U+4F60"}},
        File_Stop_Case{"string identifier above U+00FF",
                       One_Server({}, {Var_Xml({{"NodeType", "String"},
                                                {"NodeID", QString::fromUtf8("T\xe2\x84\x83")}})}),
                       {"read variable 1", "\"NodeID\"", "U+2103"}}),
    [](const auto& info) { return Case_Name(info.param.name); });

TEST(OPC_UA_Section, WideCharacterInANumericIdentifierIsNoStop) {
    const QByteArray bank =
        Bank2({Server_Xml({}, {Var_Xml({{"NodeID", QString::fromUtf8("\xe2\x84\x83")}})})});
    // A numeric NodeID with such a character is simply not a number: it is stored as 0, with no
    // stop.
    EXPECT_EQ(U32_At(bank, Var_At(1, 0) + 4), 0u);
}

TEST(OPC_UA_Section, StopWritesNoBankFile) {
    Project p;
    p.write("OPC_UA_Client.xml", One_Server({{"UserName", "<absent>"}}));
    TImage_Banks banks;
    // The banks are given a prior value, so the check shows that a failed build leaves them
    // untouched.
    banks.bank1 = "old";
    QString error;
    EXPECT_FALSE(Compile_Device_Image(p.path(), banks, error));
    EXPECT_EQ(banks.bank1, "old");
    // The error begins with the fixed sentence, followed by the details of the stop.
    EXPECT_TRUE(error.startsWith("The device image was not built.")) << error.toStdString();
}

// A bank 2 exactly at its limit, and one byte over it.
TEST(OPC_UA_Section, LimitOf131071Bytes) {
    QStringList vars;
    // 3638 default read variables: 16 + 40 + 36 × 3638 + 1 = 131025 bytes before the address text.
    for (int i = 0; i < 3638; ++i) vars << Var_Xml({});
    Project p;
    // 16 + 40 + 36 x 3638 + 1 = 131025; the address and its zero make up the rest.
    p.write("OPC_UA_Client.xml",
            OPC_UA_Client_Xml({Server_Xml({{"ServerAddress", QString(45, 'a')}}, vars)}));
    EXPECT_EQ(p.build().bank2.size(), 131071);
    p.write("OPC_UA_Client.xml",
            OPC_UA_Client_Xml({Server_Xml({{"ServerAddress", QString(46 + 100, 'a')}}, vars)}));
    const QString error = p.build_error();
    EXPECT_TRUE(error.contains("bank 2")) << error.toStdString();
    EXPECT_TRUE(error.contains("131172")) << error.toStdString();
    EXPECT_TRUE(error.contains("101 more")) << error.toStdString();
}

} // namespace
