// The CANopen PDO window driven through its real widgets offscreen: its two pages, the check
// across them on OK with the failing page and cell shown, and the warnings on reserved and
// shared COB-IDs that are named but never keep the file from being saved.
#include "fieldbus/core/CANopen_PDO.h"
#include "shell/ui/TGridView.h"
#include "shell/ui/TTable_Window.h"
#include "support/ScriptedMessages.h"
#include "support/TestUtil.h"
#include "support/Window_Fixture.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace quillon {
namespace {

using namespace fieldbus;
using test::Read_All;

class PDO_Window : public test::Window_Fixture<TTable_Window> {
protected:
    void Open() {
        Open_Project();
        w = std::make_unique<TTable_Window>(program, platform, Pdo_Description(), [this] { return File(); });
    }
    QString File() const { return program.Dir_Project + QStringLiteral("/PDO_CANopen.xml"); }
    int Run(const std::function<void()>& body) { return test::Run_Modal(*w, body); }
    void Ok() { QTest::mouseClick(w->Btn_OK, Qt::LeftButton); }
    void Fill(int page, int row, const char* cobId, const char* time) {
        TGrid& g = w->Grid(page);
        g.Set_Cell(row, Pdo_CobID, QString::fromLatin1(cobId));
        g.Set_Cell(row, Pdo_Dimension, QStringLiteral("1"));
        g.Set_Cell(row, Pdo_Byte1, QStringLiteral("0"));
        g.Set_Cell(row, Pdo_Time, QString::fromLatin1(time));
    }
};

TEST_F(PDO_Window, Checks_Both_Pages_And_Saves_With_Warnings_Named) {
    Open();
    Run([&] {
        EXPECT_EQ(w->objectName(), "TFSet_PDO_Access");
        EXPECT_EQ(w->Page_Control->count(), 2);
        EXPECT_EQ(w->Page_Control->tabText(0), "Receive PDO");
        EXPECT_EQ(w->Page_Control->tabText(1), "Transmit PDO");
        EXPECT_EQ(w->View(0).objectName(), "sga");
        EXPECT_EQ(w->View(1).objectName(), "sgb");
        EXPECT_EQ(w->Grid(0).RowCount(), 31);
        Fill(0, 1, "0x181", "0");
        Fill(1, 1, "0x181", "100000001");
        Ok();
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(messages.last(), "Error row 1!! [Transmit PDO] Send Time must be between 0 and 100000000");
        EXPECT_EQ(w->Page_Control->currentIndex(), 1);
        w->Grid(1).Set_Cell(1, Pdo_Time, QStringLiteral("100"));
        messages.clear();
        Ok();
        EXPECT_FALSE(w->isVisible());
        ASSERT_EQ(messages.shown.size(), 1);
        EXPECT_EQ(messages.last(), "Transmit PDO row 1: COB-ID 0x181 is used by Receive PDO row 1 too");
    });
    EXPECT_TRUE(Read_All(File()).contains("<Transmit_PDO><row COB-ID=\"0x181\""));
}

} // namespace
} // namespace quillon
