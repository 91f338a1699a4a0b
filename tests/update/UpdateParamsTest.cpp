/*
 * Tests three functions: Compile_XML_Parameter_New_Boot, which turns a TUpdate_Request into the
 * Ethernet_Update XML document; Write_Update_Parameter_File, which writes that document as
 * Ethernet_Update.xml into a folder; and Read_Update_Parameters, which parses it back into
 * TUpdate_Parameters or refuses it with an error text. The option in the request chooses the
 * operations: firmware, the three configuration banks, or both. Helpers build one fixed request
 * and walk the Operations children through the xml helpers.
 */
#include "shell/core/Xml.h"
#include "support/TestUtil.h"
#include "update/core/Update_Params.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quillon;

namespace {

TUpdate_Request Request(int option, bool readBack = true) {
    TUpdate_Request r;
    r.ipAddress = QStringLiteral("10.0.0.5");
    r.option = option;
    r.readBack = readBack;
    r.dirMaster = QStringLiteral("/opt/q/MASTER");
    r.dirProject = QStringLiteral("/opt/q/PROJECTS/Line 3");
    return r;
}

// Parses into the caller's doc and returns its Operations element; EXPECT_TRUE records a parse
// failure without stopping the test.
QDomElement Operations_Of(QDomDocument& doc, const TUpdate_Request& r) {
    EXPECT_TRUE(xml::Parse(Compile_XML_Parameter_New_Boot(r), doc).ok);
    return xml::Path(xml::Root(doc), QStringLiteral("Operations"));
}

// Collects only direct child elements in document order; text nodes and deeper descendants are
// left out.
QList<QDomElement> Children(const QDomElement& e) {
    QList<QDomElement> list;
    for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) list.append(c);
    return list;
}

// The expected firmware Operation: the file name is dirMaster joined with the image file,
// read-back is 1 because Request turns it on by default, and Ope_IP_Address stays empty. It has 20
// child elements, the count Option_Test demands of every operation.
const char* const Firmware_Operation =
    "<Operation><Ope_Protection_Enabled/><Ope_GoToBoot_Before>0</Ope_GoToBoot_Before>"
    "<Ope_GoToApp_Before>0</Ope_GoToApp_Before><Ope_IP_Address/><Ope_Port>2008</Ope_Port>"
    "<Ope_Port_Sec>2007</Ope_Port_Sec><Ope_Erase_Memory>0</Ope_Erase_Memory>"
    "<Ope_FileName>/opt/q/MASTER/SimKT313.sim</Ope_FileName><Ope_Start_Address>0x8000</Ope_Start_Address>"
    "<Ope_Memory_Type>0</Ope_Memory_Type><Ope_Bank_Type>1</Ope_Bank_Type><Ope_Read_Back>1</Ope_Read_Back>"
    "<Ope_Write_CSS>1</Ope_Write_CSS><Ope_Address_CSS>0x07A00</Ope_Address_CSS>"
    "<Ope_Command_CSS>0x02</Ope_Command_CSS><Ope_Write_Internal_Data>0</Ope_Write_Internal_Data>"
    "<Ope_WID_Address>0x07810</Ope_WID_Address><Ope_WID_Command>0x02</Ope_WID_Command>"
    "<Ope_WID_Data>0x00, 0x00, 0x00, 0x01</Ope_WID_Data><Ope_GoToApp_After>1</Ope_GoToApp_After></Operation>";

} // namespace

// The whole byte string is compared, so any change in element order, whitespace or header value
// fails; the device address appears only in IP_Address_Dev.
TEST(Update_Parameter_File, Firmware_Option_Is_Exactly_This_Document) {
    const QByteArray expected =
        QByteArray(
            "<Ethernet_Update><Version>1000</Version><Title>Talvora - SWKT313 Ethernet Update</Title>"
            "<IP_Address_Dev>10.0.0.5</IP_Address_Dev><Application_Port>10000</Application_Port>"
            "<Boot_Port>2008</Boot_Port><Boot_Port_Sec>2007</Boot_Port_Sec>"
            "<Address_Protection>0x07800</Address_Protection><Protections><Protection>0x29E</Protection>"
            "</Protections><Operations>") +
        Firmware_Operation + "</Operations></Ethernet_Update>";
    EXPECT_EQ(Compile_XML_Parameter_New_Boot(Request(Option_Firmware)), expected);
}

// One row per option: the i-th string of each list is the expected value in the i-th Operation,
// and the length of the lists is the operation count.
struct Option_Case {
    int option;
    QStringList startAddresses;
    QStringList goToAppAfter;
    QStringList bankTypes;
    QStringList writeCss;
};

class Option_Test : public ::testing::TestWithParam<Option_Case> {};

TEST_P(Option_Test, Operations_Follow_The_Option) {
    const Option_Case& c = GetParam();
    QDomDocument doc;
    const QDomElement ops = Operations_Of(doc, Request(c.option));
    const QList<QDomElement> list = Children(ops);
    // The size check comes first so the indexed reads below cannot run past the expected lists.
    ASSERT_EQ(list.size(), c.startAddresses.size());
    for (int i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].tagName(), QStringLiteral("Operation"));
        EXPECT_EQ(xml::Child_Text(list[i], QStringLiteral("Ope_Start_Address")), c.startAddresses[i]);
        EXPECT_EQ(xml::Child_Text(list[i], QStringLiteral("Ope_GoToApp_After")), c.goToAppAfter[i]);
        EXPECT_EQ(xml::Child_Text(list[i], QStringLiteral("Ope_Bank_Type")), c.bankTypes[i]);
        EXPECT_EQ(xml::Child_Text(list[i], QStringLiteral("Ope_Write_CSS")), c.writeCss[i]);
        EXPECT_EQ(Children(list[i]).size(), 20);
    }
}

// Option 0 gives firmware at 0x8000 followed by the three banks, option 1 gives only the firmware,
// and option 2 gives only the banks. In every row only the last operation has GoToApp_After 1, and
// only the firmware operation has bank type 1 and writes the CSS.
INSTANTIATE_TEST_SUITE_P(Options, Option_Test,
                         ::testing::Values(Option_Case{0,
                                                       {"0x8000", "0x07000", "0xA0000", "0xC0000"},
                                                       {"0", "0", "0", "1"},
                                                       {"1", "2", "2", "2"},
                                                       {"1", "0", "0", "0"}},
                                           Option_Case{1, {"0x8000"}, {"1"}, {"1"}, {"1"}},
                                           Option_Case{2,
                                                       {"0x07000", "0xA0000", "0xC0000"},
                                                       {"0", "0", "1"},
                                                       {"2", "2", "2"},
                                                       {"0", "0", "0"}}));

// The three bank operations take bank1.bin to bank3.bin, in order, from the project's bin folder;
// the expected path uses native separators, so it also holds where those are backslashes.
TEST(Update_Parameter_File, Bank_Operations_Name_The_Bank_Files_Of_The_Project) {
    QDomDocument doc;
    const QList<QDomElement> list = Children(Operations_Of(doc, Request(Option_Configuration)));
    ASSERT_EQ(list.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(
            xml::Child_Text(list[i], QStringLiteral("Ope_FileName")),
            QDir::toNativeSeparators(QStringLiteral("/opt/q/PROJECTS/Line 3/bin/bank%1.bin").arg(i + 1)));
}

TEST(Update_Parameter_File, Read_Back_Unchecked_Gives_0_Everywhere) {
    for (const bool readBack : {true, false}) {
        QDomDocument doc;
        // Option_Firmware_And_Configuration gives four operations, and Ope_Read_Back must follow
        // the request flag in each of them.
        const QList<QDomElement> list =
            Children(Operations_Of(doc, Request(Option_Firmware_And_Configuration, readBack)));
        ASSERT_EQ(list.size(), 4);
        for (const QDomElement& op : list)
            EXPECT_EQ(xml::Child_Text(op, QStringLiteral("Ope_Read_Back")), readBack ? "1" : "0");
    }
}

TEST(Update_Parameter_File, Is_Written_In_The_Program_Folder_And_Replaced) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Ethernet_Update.xml"));
    // A 5000-byte file of x is written first; afterwards the file must equal the compiled document
    // exactly, so the old content is replaced rather than kept or appended to.
    test::Write_All(path, QByteArray(5000, 'x'));
    QString error;
    ASSERT_TRUE(Write_Update_Parameter_File(dir.path(), Request(Option_Firmware), &error));
    EXPECT_EQ(test::Read_All(path), Compile_XML_Parameter_New_Boot(Request(Option_Firmware)));
    // A folder that does not exist makes the write fail and fills error.
    EXPECT_FALSE(Write_Update_Parameter_File(dir.filePath(QStringLiteral("missing")), Request(0), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(Update_Parameter_File, Reads_Back_What_Was_Written) {
    TUpdate_Parameters p;
    QString error;
    // Round trip: option 0 with read-back off is compiled and read back, and the error text is
    // printed if reading fails.
    ASSERT_TRUE(Read_Update_Parameters(Compile_XML_Parameter_New_Boot(Request(0, false)), p, &error))
        << error.toStdString();
    EXPECT_EQ(p.ipAddress, QStringLiteral("10.0.0.5"));
    EXPECT_EQ(p.bootPort, 2008);
    EXPECT_EQ(p.bootPortSec, 2007);
    EXPECT_EQ(p.applicationPort, 10000);
    ASSERT_EQ(p.operations.size(), 4);
    // Hex texts such as 0x8000 and 0x07A00 come back as numbers, and the CSS fields come from the
    // firmware operation.
    EXPECT_EQ(p.operations[0].startAddress, 0x8000u);
    EXPECT_TRUE(p.operations[0].writeCss);
    EXPECT_EQ(p.operations[0].cssAddress, 0x07A00u);
    EXPECT_EQ(p.operations[0].cssCommand, 2);
    EXPECT_EQ(p.operations[1].startAddress, 0x07000u);
    EXPECT_EQ(p.operations[2].startAddress, 0xA0000u);
    EXPECT_EQ(p.operations[3].startAddress, 0xC0000u);
    // Every operation carries read-back off and the boot ports 2008 and 2007.
    for (const auto& op : p.operations) {
        EXPECT_FALSE(op.readBack);
        EXPECT_EQ(op.port, 2008);
        EXPECT_EQ(op.portSec, 2007);
    }
    EXPECT_TRUE(p.operations[3].goToAppAfter);
    EXPECT_FALSE(p.operations[0].goToAppAfter);
}

// A fault is made by one textual replace in the compiled firmware document; QByteArray::replace
// changes every occurrence of from into to.
struct Bad_File_Case {
    const char* name;
    QByteArray from;
    QByteArray to;
};

class Bad_File_Test : public ::testing::TestWithParam<Bad_File_Case> {};

TEST_P(Bad_File_Test, Is_Refused_With_A_Reason) {
    QByteArray bytes = Compile_XML_Parameter_New_Boot(Request(Option_Firmware));
    bytes.replace(GetParam().from, GetParam().to);
    TUpdate_Parameters p;
    QString error;
    EXPECT_FALSE(Read_Update_Parameters(bytes, p, &error)) << GetParam().name;
    EXPECT_FALSE(error.isEmpty());
}

// The cases are: a wrong closing tag breaks the XML, a renamed Operations hides the operations,
// 70000 lies above the 16-bit port range, a word takes the place of the start address, the file
// name becomes empty, and Boot_Port is removed from the header.
INSTANTIATE_TEST_SUITE_P(
    Faults, Bad_File_Test,
    ::testing::Values(Bad_File_Case{"not xml", "</Ethernet_Update>", "</Other>"},
                      Bad_File_Case{"no operations", "<Operations>", "<Ops>"},
                      Bad_File_Case{"port too large", "<Ope_Port>2008", "<Ope_Port>70000"},
                      Bad_File_Case{"start address text", "0x8000", "eight"},
                      Bad_File_Case{"empty file name", "/opt/q/MASTER/SimKT313.sim", ""},
                      Bad_File_Case{"boot port missing", "<Boot_Port>2008</Boot_Port>", ""}));
