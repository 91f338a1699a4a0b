// The build as a whole: bank sizes, the worked examples byte by byte, determinism, the bank
// files, and the stops.
#include "Image_Test_Util.h"

#include "image/core/Image_Layout.h"
#include "support/TestUtil.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace quillon;
using namespace quillon::test;

namespace {

// Bank 1 as the block's table of defaults describes it, written out independently.
QByteArray Default_Bank1_Without_Checksum() {
    // The pieces add up to 2044 bytes. At 0x590 the value 0xC0000 is stored. Then 144 zeros lead
    // to 0x624, which holds 0xA0000. After 468 more zeros, 0x7FC = 2044 is reached, and the last
    // four bytes of the 2048 are left for the checksum.
    return Bytes()
        .u32(250000)
        .u32(250000)
        .zeros(4)
        .u32(9600)
        .zeros(24)
        .u8(192)
        .u8(168)
        .u8(2)
        .u8(205)
        .u8(255)
        .u8(255)
        .u8(255)
        .u8(0)
        .u8(255)
        .u8(255)
        .u8(255)
        .u8(255)
        .u16(10000)
        .u16(10001)
        .u16(10001)
        .zeros(330)
        .zeros(12) // 0x184 Ethernet address set
        .zeros(36)
        .u8(8)
        .u8(8)
        .u8(8)
        .u8(8)
        .u8(8)
        .u8(8)
        .u8(8)
        .u8(8)
        .zeros(88)
        .zeros(512) // 0x214 GSM text
        .zeros(104)
        .zeros(32 + 64 + 12)
        .zeros(0x590 - 0x4E8)
        .u32(0xC0000)
        .zeros(144)
        .u32(0xA0000)
        .zeros(468);
}

// The checksum reference: it adds the first n bytes as unsigned values, wrapping modulo 2^32.
std::uint32_t Sum(const QByteArray& b, int n) {
    std::uint32_t s = 0;
    for (int i = 0; i < n; ++i) s += static_cast<std::uint8_t>(b.at(i));
    return s;
}

// The fixed part of bank 3 without connection texts, TLS texts and subscribe entries.
QByteArray Bank3_Fixed(std::uint32_t mode, std::uint32_t poll, std::uint32_t port,
                       std::uint32_t serverAdd = 0xC00AD, std::uint32_t publishCount = 0,
                       std::uint32_t publishAdd = 0xC0000) {
    // 173 bytes of fields and a final zero byte make 174. Every default text reference points at
    // that zero at 0xC00AD (offset 173), so empty texts share it. Text and table references in a
    // larger bank start at 0xC00AE.
    return Bytes()
        .u32(mode)
        .u32(poll)
        .u32(serverAdd)
        .u16(port)
        .str("MQTC")
        .u32(0)
        .u8(4)
        .zeros(12)
        .u16(0)
        .u8(0)
        .u8(0)
        .str("MQTW")
        .u32(0)
        .zeros(24)
        .u8(0)
        .u8(0)
        .zeros(24)
        .u32(0)
        .u32(0xC0000)
        .u32(0xC0000)
        .u32(0xC0000)
        .u32(publishCount)
        .u32(publishAdd)
        .u32(0)
        .u32(0)
        .u32(0xC00AD)
        .u32(0)
        .u32(0)
        .u32(0xC00AD)
        .u32(0)
        .u32(0xC00AD)
        .u32(0)
        .u32(0)
        .u32(0xC00AD)
        .u32(0xC00AD)
        .u32(0)
        .u8(0);
}

} // namespace

// With no project files at all, each bank takes its minimal form.
TEST(Device_Image, EmptyProjectGivesTheThreeSmallestBanks) {
    Project p;
    const TImage_Banks banks = p.build();
    ASSERT_EQ(banks.bank1.size(), 2048);
    ASSERT_EQ(banks.bank2.size(), 17);
    ASSERT_EQ(banks.bank3.size(), 174);

    const QByteArray expected1 = Default_Bank1_Without_Checksum();
    ASSERT_EQ(expected1.size(), 2044);
    EXPECT_EQ(banks.bank1.left(2044), expected1);
    // Bank 1 ends with the byte sum of everything before it.
    EXPECT_EQ(U32_At(banks.bank1, 2044), Sum(expected1, 2044));

    // No ParGen.xml: no NTP poll time and no connection values.
    EXPECT_EQ(banks.bank2, QByteArray(Bytes().u32(0).u32(0).u32(0xA0010).u32(0xA0010).u8(0)));
    EXPECT_EQ(banks.bank3, Bank3_Fixed(0, 0, 0));
}

// An empty ParGen.xml is not the same as a missing one. It brings default values: an NTP poll time
// of 1000 in bank 2, and mode 2, poll 10 and port 1883 in bank 3.
TEST(Device_Image, EmptyParGenGivesTheConnectionDefaults) {
    Project p;
    p.write("ParGen.xml", Par_Gen_Xml({}));
    const TImage_Banks banks = p.build();
    EXPECT_EQ(banks.bank2, QByteArray(Bytes().u32(0).u32(1000).u32(0xA0010).u32(0xA0010).u8(0)));
    EXPECT_EQ(banks.bank3, Bank3_Fixed(2, 10, 1883));
}

TEST(Device_Image, OneServerExampleIs114Bytes) {
    Project p;
    p.write("ParGen.xml", Par_Gen_Xml({{"NTP_Poll_Time", "60"}}));
    p.write("OPC_UA_Client.xml", OPC_UA_Client_Xml({Server_Xml({{"ServerAddress", "opc.tcp://host:48400"}},
                                                               {Var_Xml({{"NameSpaceIndex", "2"},
                                                                         {"NodeType", "Numeric"},
                                                                         {"NodeID", "1001"},
                                                                         {"VarType", "Int16"},
                                                                         {"Position", "10"},
                                                                         {"Time", "1000"},
                                                                         {"VarArray", "Variable"}})})}));
    // The header holds one server, poll 60, empty text at 0xA005C (offset 92) and the server table
    // at 0xA0010. The 40-byte server record ends at 56 = 0xA0038, where the 36-byte variable
    // record starts. That record ends at 92, and the address text begins at 93 = 0xA005D.
    const QByteArray expected = Bytes()
                                    .u32(1)
                                    .u32(60)
                                    .u32(0xA005C)
                                    .u32(0xA0010)
                                    // server record
                                    .u32(0xA005D)
                                    .u32(0)
                                    .u32(0xA005C)
                                    .u32(0xA005C)
                                    .u32(0xA005C)
                                    .u32(0xA005C)
                                    .u32(1)
                                    .u32(0)
                                    .u32(1)
                                    .u32(0xA0038)
                                    // variable record
                                    .u16(2)
                                    .u16(0)
                                    .u32(1001)
                                    .zeros(12)
                                    .u32(10)
                                    .u32(1000)
                                    .u8(3)
                                    .u8(1)
                                    .u8(0x04)
                                    .u8(0)
                                    .u16(0)
                                    .u16(2)
                                    // empty text byte at 92, then the address
                                    .u8(0)
                                    .strz("opc.tcp://host:48400");
    ASSERT_EQ(expected.size(), 114);
    const TImage_Banks banks = p.build();
    EXPECT_EQ(banks.bank2, expected);
}

TEST(Device_Image, BrokerAndOnePublishExampleIs245Bytes) {
    Project p;
    p.write("ParGen.xml", Par_Gen_Xml({{"MQTT_Server_URL", "broker"}}));
    p.write("MQTT_Set_Topic.xml",
            MQTT_Set_Topic_Xml({Publish_Row({{"Mnemonic", "mn"}, {"Topic", "a/b"}})}, {}));
    // "broker" takes offsets 174 to 180, so the server reference is 0xC00AE. The publish table
    // starts at 181 = 0xC00B5. The 49-byte record ends at 230, so "mn" sits at 230 (0xC00E6),
    // "a/b" at 233 (0xC00E9) and "$VALUE$" at 237 (0xC00ED).
    const QByteArray expected = Bytes()
                                    .raw(Bank3_Fixed(2, 10, 1883, 0xC00AE, 1, 0xC00B5))
                                    .strz("broker") // 174 to 180
                                    // publish record at 181
                                    .u32(0xC00E6)
                                    .ref(0xC00E9, 3)
                                    .u8(0)
                                    .u32(0)
                                    .u32(0xC00AD)
                                    .u32(0xC00ED)
                                    .u32(0)
                                    .u32(0)
                                    .u16(4)
                                    .u16(0)
                                    .u32(0)
                                    .u32(0)
                                    // texts at 230, 233 and 237
                                    .strz("mn")
                                    .strz("a/b")
                                    .strz("$VALUE$");
    ASSERT_EQ(expected.size(), 245);
    // Hex with spaces makes a failing comparison show the differing bytes.
    EXPECT_EQ(p.build().bank3.toHex(' '), expected.toHex(' '));
}

// Two builds of the same folder must give identical banks, so nothing in the output may depend on
// timing or iteration order.
TEST(Device_Image, TwoBuildsGiveIdenticalBanks) {
    Project p;
    p.write("ParGen.xml", Par_Gen_Xml({{"MQTT_Server_URL", "broker"}, {"WiFi_SSID", "net"}}));
    p.write("OPC_UA_Client.xml", OPC_UA_Client_Xml({Server_Xml({}, {Var_Xml({})}, {Var_Xml({})})}));
    p.write("MQTT_Set_Topic.xml", MQTT_Set_Topic_Xml({Publish_Row({})}, {Subscribe_Row({})}));
    const TImage_Banks a = p.build();
    const TImage_Banks b = p.build();
    EXPECT_EQ(a.bank1, b.bank1);
    EXPECT_EQ(a.bank2, b.bank2);
    EXPECT_EQ(a.bank3, b.bank3);
}

// The three cases are ParGen.xml missing, empty, and with a WiFi setting. The section addresses at
// 0x624 and 0x590 and a consistent checksum must be present in every one.
TEST(Device_Image, SectionAddressesAreStoredInEveryBuild) {
    Project p;
    for (const QByteArray& pargen : {QByteArray(), Par_Gen_Xml({}), Par_Gen_Xml({{"WiFi_Type", "1"}})}) {
        if (pargen.isEmpty())
            p.remove("ParGen.xml");
        else
            p.write("ParGen.xml", pargen);
        const TImage_Banks banks = p.build();
        EXPECT_EQ(U32_At(banks.bank1, 0x624), 0xA0000u);
        EXPECT_EQ(U32_At(banks.bank1, 0x590), 0xC0000u);
        EXPECT_EQ(U32_At(banks.bank1, 2044), Sum(banks.bank1, 2044));
    }
}

// "a" and "b" differ by one in a single byte value, so the checksum grows by exactly one. Banks 2
// and 3 do not count toward it.
TEST(Device_Image, ChecksumFollowsTheBlockOnly) {
    Project p;
    p.write("ParGen.xml", Par_Gen_Xml({{"Eth_Conn_Device_Name", "a"}}));
    const std::uint32_t first = U32_At(p.build().bank1, 2044);
    p.write("ParGen.xml", Par_Gen_Xml({{"Eth_Conn_Device_Name", "b"}}));
    const std::uint32_t second = U32_At(p.build().bank1, 2044);
    EXPECT_EQ(second, first + 1);
    // Banks 2 and 3 change, the checksum does not.
    p.write("OPC_UA_Client.xml", OPC_UA_Client_Xml({Server_Xml({})}));
    p.write("MQTT_Set_Topic.xml", MQTT_Set_Topic_Xml({Publish_Row({})}, {}));
    EXPECT_EQ(U32_At(p.build().bank1, 2044), second);
}

// A build after the server file is removed must not carry servers over from the previous build.
// Bank 2 returns to its 17-byte empty form with the table at 0xA0010.
TEST(Device_Image, MissingServerFileGivesAnEmptyListAfterABuildWithServers) {
    Project p;
    p.write("OPC_UA_Client.xml", OPC_UA_Client_Xml({Server_Xml({}), Server_Xml({})}));
    EXPECT_EQ(U32_At(p.build().bank2, 0), 2u);
    p.remove("OPC_UA_Client.xml");
    const TImage_Banks banks = p.build();
    EXPECT_EQ(banks.bank2.size(), 17);
    EXPECT_EQ(U32_At(banks.bank2, 0), 0u);
    EXPECT_EQ(U32_At(banks.bank2, 12), 0xA0010u);
}

// The second save writes a shorter bank 2, and the file must shrink rather than keep the tail of
// the older one.
TEST(Device_Image, SaveWritesTheCountedBytesAndReplacesOlderFiles) {
    Project p;
    p.write("OPC_UA_Client.xml", OPC_UA_Client_Xml({Server_Xml({}), Server_Xml({})}));
    const QString bin = p.file("bin");
    QString error;
    ASSERT_TRUE(Save_Bank_Files(bin, p.build(), error)) << error.toStdString();
    const qint64 longer = QFileInfo(bin + "/bank2.bin").size();

    p.write("OPC_UA_Client.xml", OPC_UA_Client_Xml({Server_Xml({})}));
    const TImage_Banks banks = p.build();
    ASSERT_TRUE(Save_Bank_Files(bin, banks, error)) << error.toStdString();
    EXPECT_LT(QFileInfo(bin + "/bank2.bin").size(), longer);
    EXPECT_EQ(Read_All(bin + "/bank1.bin"), banks.bank1);
    EXPECT_EQ(Read_All(bin + "/bank2.bin"), banks.bank2);
    EXPECT_EQ(Read_All(bin + "/bank3.bin"), banks.bank3);
}

TEST(Device_Image, SaveCreatesAMissingBinFolder) {
    Project p;
    const QString bin = p.file("bin");
    ASSERT_FALSE(QFileInfo::exists(bin));
    QString error;
    ASSERT_TRUE(Save_Bank_Files(bin, p.build(), error)) << error.toStdString();
    EXPECT_EQ(QFileInfo(bin + "/bank1.bin").size(), 2048);
    EXPECT_EQ(QFileInfo(bin + "/bank2.bin").size(), 17);
    EXPECT_EQ(QFileInfo(bin + "/bank3.bin").size(), 174);
}

// A folder named bank2.bin blocks that file. The save must fail, naming it, and leave the old
// bank1.bin and the absent bank3.bin as they were. The file list check confirms nothing else
// remains.
TEST(Device_Image, SaveReportsAFileThatCannotBeWrittenAndReplacesNone) {
    Project p;
    const QString bin = p.file("bin");
    ASSERT_TRUE(QDir().mkpath(bin + "/bank2.bin")); // a folder where the file should go
    p.write("bin/bank1.bin", "older build");
    QString error;
    EXPECT_FALSE(Save_Bank_Files(bin, p.build(), error));
    EXPECT_TRUE(error.contains("bank2.bin")) << error.toStdString();
    EXPECT_EQ(Read_All(bin + "/bank1.bin"), QByteArray("older build"));
    EXPECT_FALSE(QFileInfo::exists(bin + "/bank3.bin"));
    EXPECT_EQ(QDir(bin).entryList(QDir::Files), QStringList{"bank1.bin"}); // no temporary files left
}

// A regular file named bin stops the folder from being created.
TEST(Device_Image, SaveReportsABinPathThatCannotBeCreated) {
    Project p;
    p.write("bin", "not a folder");
    QString error;
    EXPECT_FALSE(Save_Bank_Files(p.file("bin"), p.build(), error));
    EXPECT_TRUE(error.contains("bin")) << error.toStdString();
}
