// The KNX access window driven through its real widgets offscreen: its texts and 1024 rows, a
// stored Priority outside the list shown as "Normal", the check on OK with the failing cell
// focused, and a factor typed with "," stored with ".".
#include "fieldbus/core/KNX_Access.h"
#include "shell/ui/TGridView.h"
#include "shell/ui/TTable_Window.h"
#include "support/ScriptedMessages.h"
#include "support/TestUtil.h"
#include "support/Window_Fixture.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace quillon {
namespace {

using namespace fieldbus;
using test::Read_All;
using test::Write_All;

// Length 14 is the top of the range the check allows, so setting 15 below fails; Priority "High"
// is what the test expects to come back as "Normal".
const QByteArray Stored_Row = "<row Enable=\"Y\" Source_Address=\"1.1.20\" Destination_Address=\"1/2/3\" "
                              "APCI=\"Write\" Priority=\"High\" Format=\"None\" MultiplicationFactor=\"\" "
                              "Extended=\"N\" ReTest=\"N\" On_Command=\"N\" On_Change=\"Y\" On_Timer=\"N\" "
                              "Poll_Time=\"\" Position=\"0\" Bit_Mode=\"No\" Length=\"14\" TimeOut=\"0\" "
                              "Mnemonic=\"hall\"/>";

class KNX_Window : public test::Window_Fixture<TTable_Window> {
protected:
    void Open() {
        Open_Project();
        w = std::make_unique<TTable_Window>(program, platform, Knx_Description(), [this] { return File(); });
    }
    QString File() const { return program.Dir_Project + QStringLiteral("/KNX_SetAccess.xml"); }
    TGrid& Grid() const { return w->Grid(0); }
    TGridView& View() const { return w->View(0); }
    int Run(const std::function<void()>& body) { return test::Run_Modal(*w, body); }
    void Ok() { QTest::mouseClick(w->Btn_OK, Qt::LeftButton); }
};

TEST_F(KNX_Window, Loads_Normalised_Checks_And_Stores_The_Factor_With_A_Point) {
    Open();
    Write_All(File(), "<BACnet_to_KNX><KNX_in_Write>" + Stored_Row + "</KNX_in_Write></BACnet_to_KNX>");
    Run([&] {
        EXPECT_EQ(w->objectName(), "TFKNXAccess");
        EXPECT_EQ(w->windowTitle(), "KNX Access");
        EXPECT_EQ(View().objectName(), "ACG_KNX_in_Write");
        EXPECT_TRUE(w->Btn_InsRow->isVisible());
        // 1024 rows follow row 0; the stored row lands in row 1 and the others stay empty apart
        // from defaults such as Enable "Y" in row 2.
        EXPECT_EQ(Grid().RowCount(), 1025);
        EXPECT_EQ(Grid().Cell(1, Knx_Priority), "Normal");
        EXPECT_EQ(Grid().Cell(2, Knx_Enable), "Y");
        Grid().Set_Cell(1, Knx_Length, "15");
        Ok();
        EXPECT_TRUE(w->isVisible());
        // The message carries the section name in brackets, and focus moves to the failing Length
        // cell.
        EXPECT_EQ(messages.last(), "Error row 1!! [KNX in Write] Length must be between 1 and 14");
        EXPECT_EQ(View().Current_Row(), 1);
        EXPECT_EQ(View().Current_Col(), Knx_Length);
        // Length stays at 15 and the second OK passes, so 15 is accepted once Extended is "Y"; the
        // factor "1,5" with a comma passes the check too.
        Grid().Set_Cell(1, Knx_Extended, "Y");
        Grid().Set_Cell(1, Knx_Mul_Factor, "1,5");
        // Cleared so the emptiness check below covers only the second click.
        messages.clear();
        Ok();
        EXPECT_FALSE(w->isVisible());
        EXPECT_TRUE(messages.shown.isEmpty()) << messages.last().toStdString();
    });
    // The saved row differs from the stored one in exactly these four attributes, kept in the same
    // order, and the file ends with version 1.000.
    EXPECT_EQ(Read_All(File()), "<BACnet_to_KNX><KNX_in_Write>" +
                                    QByteArray(Stored_Row)
                                        .replace("Priority=\"High\"", "Priority=\"Normal\"")
                                        .replace("MultiplicationFactor=\"\"", "MultiplicationFactor=\"1.5\"")
                                        .replace("Extended=\"N\"", "Extended=\"Y\"")
                                        .replace("Length=\"14\"", "Length=\"15\"") +
                                    "</KNX_in_Write></BACnet_to_KNX><!--SW_VERSION = 1.000-->");
}

TEST_F(KNX_Window, A_File_Without_Its_Section_Is_Named_And_Not_Offered_As_Loaded) {
    Open();
    // The root is present but has no KNX_in_Write child.
    Write_All(File(), "<BACnet_to_KNX/>");
    Run([&] {
        ASSERT_EQ(messages.shown.size(), 1);
        EXPECT_EQ(messages.last(), "KNX_SetAccess.xml, \"KNX_in_Write\": the element is missing");
        // Nothing from the file is loaded; the first row's source stays empty.
        EXPECT_EQ(Grid().Cell(1, Knx_Source), "");
    });
}

} // namespace
} // namespace quillon
