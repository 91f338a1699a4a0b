// quillon-cli --variant CODE check over the protocol panel of each variant's ParGen.xml: the
// same checks and messages as the parameter window, and the values other parts read.
#include "params/core/ParGen_File.h"
#include "params/core/ParGen_Readers.h"
#include "support/TestUtil.h"
#include "variants/core/Variant.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quillon;
using namespace quillon::test;

namespace {

// Drives quillon-cli against a temporary home to show that `check` on a project applies each
// variant's parameter-window rules to ParGen.xml. Every parameterised case runs `new P` and
// overwrites P's ParGen.xml with the defaults Save_ParGen writes for the case's variant. It then
// splices one element's text into the bytes, runs `check`, and compares the exit code and the
// output line. The DMX test uses KT309 alone and reads the channel count back through
// Read_DMX_Num_Channels, once as `new` leaves the project and once after saving 48, with `check`
// passing both times.
struct Element_Case {
    const char* name;
    const char* code;
    const char* element; // the element given another text in the file the window writes
    const char* text;
    const char* line; // check's line, empty when the file passes
};

// Each test instance gets its own QTemporaryDir, so a project made by one case never reaches
// another, and Run sends every command of a case to the same home and variant.
class Cli_Variant_ParGen : public ::testing::TestWithParam<Element_Case> {
protected:
    // The global --home and --variant options come before the subcommand and its arguments.
    Run_Result Run(const QStringList& args) {
        return Run_Program(QStringLiteral("quillon-cli"),
                           QStringList{QStringLiteral("--home"), home.path(), QStringLiteral("--variant"),
                                       QString::fromLatin1(GetParam().code)} +
                               args);
    }
    // The project folder the test expects `new P` to make under the home.
    QString project() const { return home.filePath(QStringLiteral("PROJECTS/P")); }
    QTemporaryDir home;
};

TEST_P(Cli_Variant_ParGen, CheckTakesTheWindowsRules) {
    const Element_Case& c = GetParam();
    ASSERT_EQ(Run({QStringLiteral("new"), QStringLiteral("P")}).exitCode, 0);
    // The file as the variant's window writes it for a new project, one element changed.
    const TVariant* v = Find_Variant(QString::fromLatin1(c.code));
    ASSERT_NE(v, nullptr);
    const QString file = project() + QStringLiteral("/ParGen.xml");
    QString message;
    // Save_ParGen returns false on failure, and the text it leaves in message is printed with the
    // assertion.
    ASSERT_TRUE(pargen::Save_ParGen(file, pargen::Default_Values(true), *v, &message))
        << message.toStdString();
    QByteArray text = Read_All(file);
    const QByteArray element = c.element;
    const qsizetype open = text.indexOf("<" + element);
    ASSERT_GE(open, 0) << c.element;
    // close is the '>' that ends the element. When a closing tag exists it is the '>' after that
    // tag; otherwise it is the first '>' after the opening tag, which also covers a self-closed
    // element. For "<DMX_Num_Channels>512</DMX_Num_Channels>" the span runs from the first '<' to
    // the last '>', so the whole element is rewritten.
    const qsizetype close =
        text.indexOf('>', text.indexOf("</" + element) >= 0 ? text.indexOf("</" + element) : open);
    // The case text goes in unescaped, so the bytes `check` reads hold exactly that text.
    text.replace(open, close + 1 - open, "<" + element + ">" + c.text + "</" + element + ">");
    Write_All(file, text);
    const auto r = Run({QStringLiteral("check"), project()});
    // An empty line means the edited file must pass: exit code 0 and nothing on standard output,
    // with both streams printed when the code differs.
    if (*c.line == '\0') {
        EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    } else {
        // A refusal exits with 1 and prints exactly one line: the file name, a colon and the
        // window's message.
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.out, QByteArray("ParGen.xml: ") + c.line + "\n");
    }
}

// KT313 takes the NTP element and passes, the BACnet "x" is no number and gets the same range
// message as a number outside the range, and the Modbus Device ID 0 falls one below its lower
// bound.
INSTANTIATE_TEST_SUITE_P(
    Cases, Cli_Variant_ParGen,
    ::testing::Values(
        Element_Case{"DmxCountPasses", "KT309", "DMX_Num_Channels", "24", ""},
        Element_Case{"DmxCountRefused", "KT309", "DMX_Num_Channels", "600",
                     "Error DMX!! Number of Channels must be between 1 and 512"},
        Element_Case{"SharedPanelOfKT313", "KT313", "NTP_Poll_Time", "5", ""},
        Element_Case{
            "ProfinetName", "KT315", "PROFINET_NAME_STA", "plant_gw",
            "Error PROFINET!! Station Name must be 1 to 15 letters, digits, '-' or '.', with no '-' at the "
            "start or end of a part, and must be no IP address"},
        Element_Case{"ProfinetLength", "KT315", "PROFINET_NB_IN", "1500",
                     "Error PROFINET!! Bytes In must be between 1 and 1440"},
        Element_Case{"ProfibusLength", "KT301", "PROFINET_NB_OUT", "245",
                     "Error PROFIBUS!! Bytes Out must be between 0 and 244"},
        Element_Case{"BacnetIdentifier", "KT305", "BACnet_DEV_IDE", "x",
                     "Error BACnet Slave!! Device Identifier must be between 0 and 4194302"},
        Element_Case{"ModbusTcpAddress", "KT304", "Modbus_TCP_IP2", "256",
                     "Error Modbus TCP Slave!! IP Address 2 must be between 0 and 255"},
        Element_Case{"EtherNetIpPort", "KT310", "EtherNetIP_Diag_Port", "65536",
                     "Error EtherNet/IP!! Diagnostic Port must be between 1 and 65535"},
        Element_Case{"ModbusSlaveId", "KT303", "Modbus_Device_ID", "0",
                     "Error Modbus Slave!! Device ID must be between 1 and 247"}),
    [](const ::testing::TestParamInfo<Element_Case>& info) { return std::string(info.param.name); });

TEST(Cli_Variant_ParGen_Dmx, NewProjectThenTheElementIsWhatTheDmxEditorReads) {
    QTemporaryDir home;
    const QStringList base{QStringLiteral("--home"), home.path(), QStringLiteral("--variant"),
                           QStringLiteral("KT309")};
    ASSERT_EQ(Run_Program(QStringLiteral("quillon-cli"),
                          base + QStringList{QStringLiteral("new"), QStringLiteral("P")})
                  .exitCode,
              0);
    const QString project = home.filePath(QStringLiteral("PROJECTS/P"));
    const QString file = project + QStringLiteral("/ParGen.xml");
    // Without the file: the check passes and the editor takes all 512 channels.
    EXPECT_EQ(Run_Program(QStringLiteral("quillon-cli"), base + QStringList{QStringLiteral("check"), project})
                  .exitCode,
              0);
    // Read_DMX_Num_Channels gives 512 for the project as `new` leaves it.
    EXPECT_EQ(pargen::Read_DMX_Num_Channels(file), 512);
    pargen::TParGen_Values v = pargen::Default_Values(true);
    v[pargen::DMX_Num_Channels] = QStringLiteral("48");
    // No message pointer is passed here, so only the return value is asserted.
    ASSERT_TRUE(pargen::Save_ParGen(file, v, *Find_Variant(QStringLiteral("KT309")), nullptr));
    EXPECT_EQ(Run_Program(QStringLiteral("quillon-cli"), base + QStringList{QStringLiteral("check"), project})
                  .exitCode,
              0);
    // The 48 written through Save_ParGen is what Read_DMX_Num_Channels reads back after the check
    // has passed.
    EXPECT_EQ(pargen::Read_DMX_Num_Channels(file), 48);
}

} // namespace
