// The parameter window of every variant, driven through its real widgets offscreen: its
// numbered panels, the round trip of its protocol panel through the file, and the DMX channel
// count that the window writes, the project check accepts and the DMX editor reads.
#include "lang/core/Text_Table.h"
#include "params/core/ParGen_Readers.h"
#include "params/ui/UParGen.h"
#include "shell/ui/TCategory_Panel.h"
#include "support/TestUtil.h"
#include "support/Window_Fixture.h"
#include "variants/core/Variant.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace quillon {
namespace {

using namespace pargen;

// The window of one variant: the variant is chosen before the window is made, as at start.
class Variant_Window : public test::Window_Fixture<TFParGen> {
protected:
    void Make(const QString& code) {
        ASSERT_TRUE(Select_Variant(code));
        Open_Project();
        w = std::make_unique<TFParGen>(program, platform);
    }
    void TearDown() override {
        w.reset();
        Select_Variant(Build_Variant().Code());
    }
    void Show() {
        if (w->isVisible()) w->hide();
        w->show();
        QApplication::processEvents();
    }
    void Ok() { QTest::mouseClick(w->Btn_OK, Qt::LeftButton); }
    QString File() const { return program.Files.File_ParGen; }
    test::Run_Result Cli_Check() const {
        return test::Run_Program(QStringLiteral("quillon-cli"),
                                 {QStringLiteral("--home"), home.path(), QStringLiteral("--variant"),
                                  Current_Variant().Code(), QStringLiteral("check"),
                                  home.filePath(QStringLiteral("PROJECTS/P"))});
    }
};

class Every_Variant_Window : public Variant_Window, public ::testing::WithParamInterface<int> {
protected:
    const TVariant& variant() const { return All_Variants()[static_cast<std::size_t>(GetParam())]; }
};

TEST_P(Every_Variant_Window, ShowsItsPanelsNumberedInTheirOrder) {
    Make(variant().Code());
    Show();
    EXPECT_EQ(w->L_SW_Code->text(), variant().SW_Code());
    QStringList captions;
    int top = 0;
    for (TCategory_Panel* cp : w->CPG->Panels()) {
        EXPECT_FALSE(cp->isHidden()) << cp->objectName().toStdString();
        EXPECT_EQ(cp->y(), top);
        top += cp->height();
        captions << cp->Caption();
    }
    QStringList expected;
    int number = 1;
    for (const char* name : variant().panelOrder)
        expected << QString::number(number++) + QStringLiteral(". ") +
                        T(ParGen_Panel(*Find_Panel(QString::fromLatin1(name))).captionText);
    EXPECT_EQ(captions, expected);
    if (variant().refresh != TPanel_Refresh::Own) {
        ASSERT_EQ(captions.size(), 4);
        EXPECT_EQ(captions[0], QStringLiteral("1. Ethernet Connection"));
        EXPECT_EQ(captions[1], QStringLiteral("2. OPC UA Client"));
        EXPECT_EQ(captions[2], QStringLiteral("3. ") + T(variant().protocolPanelText));
        EXPECT_EQ(captions[3], QStringLiteral("4. NTP (Network Time Protocol)"));
    }
    // The panels of the other variants are kept out of sight, with their controls.
    for (int p = 0; p < Panel_Count; ++p) {
        if (!Shown(variant(), static_cast<TPanel>(p))) {
            EXPECT_FALSE(w->Panel(static_cast<TPanel>(p))->isVisible());
        }
    }
    // The rows of the protocol panel show their labels, hints and controls.
    if (const auto panel = Protocol_Panel(variant()))
        for (const TParGen_Param& p : ParGen_Params()) {
            if (p.panel != *panel) continue;
            QWidget* c = w->Control(p.id);
            ASSERT_NE(c, nullptr) << p.element;
            EXPECT_FALSE(c->toolTip().isEmpty()) << p.element;
        }
}

// Every value of the protocol panel changed in the window comes back after OK and a new
// showing, and stands in the file under its element.
TEST_P(Every_Variant_Window, ProtocolValuesComeBackThroughTheFile) {
    Make(variant().Code());
    const auto panel = Protocol_Panel(variant());
    if (!panel) { // KT313: the shared panels only, as its own window tests show
        EXPECT_EQ(Written_Params(variant()).size(), std::size_t(Common_Par_Count));
        return;
    }
    Show();
    TParGen_Values v = w->Values();
    for (const TParGen_Param& p : ParGen_Params()) {
        if (p.panel != *panel) continue;
        switch (p.kind) {
        case TKind::Flag:
        case TKind::Int_Flag:
            v[p.id] = v[p.id] == QLatin1String("1") ? QStringLiteral("0") : QStringLiteral("1");
            break;
        case TKind::Index:
            v[p.id] = QString::number((v[p.id].toInt() + 1) % ParGen_List(p.list).count);
            break;
        default:
            v[p.id] = p.kind == TKind::Octet ? QStringLiteral("7") : QStringLiteral("3");
        }
    }
    // Values the checks take whatever rows they show.
    v[SNMP_V3_User] = QStringLiteral("ops");
    v[SNMP_Auth_Pass] = QStringLiteral("pass phrase 1");
    v[SNMP_Priv_Pass] = QStringLiteral("pass phrase 2");
    v[PROFINET_NAME_STA] = QStringLiteral("gw-3");
    v[BACnet_Ser_Max_Master] = QStringLiteral("127");
    w->Set_Values(v);
    w->Move_GroupBoxs();
    Ok();
    ASSERT_TRUE(messages.shown.isEmpty()) << messages.last().toStdString();
    EXPECT_FALSE(w->isVisible());
    const QByteArray file = test::Read_All(File());
    Show();
    const TParGen_Values back = w->Values();
    for (const TPar p : Written_Params(variant())) {
        EXPECT_EQ(back[p], v[p]) << ParGen_Param(p).element;
        if (ParGen_Param(p).panel != *panel) continue;
        const QByteArray element = ParGen_Param(p).element;
        EXPECT_TRUE(file.contains("<" + element + ">" + v[p].toUtf8() + "</" + element + ">"))
            << element.data();
    }
}

INSTANTIATE_TEST_SUITE_P(All, Every_Variant_Window, ::testing::Range(0, 16),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return All_Variants()[static_cast<std::size_t>(info.param)].Code().toStdString();
                         });

TEST_F(Variant_Window, DmxChannelCountOfTheWindowIsWhatCheckAndTheEditorTake) {
    Make(QStringLiteral("KT309"));
    Show();
    auto* count = Find<QLineEdit>("E_DMX_Num_Channels");
    EXPECT_TRUE(count->isVisible());
    EXPECT_EQ(count->text(), QStringLiteral("512"));
    // Out of range: refused in the window with the field named, nothing written.
    count->selectAll();
    QTest::keyClicks(count, QStringLiteral("600"));
    Ok();
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.last(), QStringLiteral("Error DMX!! Number of Channels must be between 1 and 512"));
    EXPECT_FALSE(QFileInfo::exists(File()));
    EXPECT_TRUE(w->isVisible());
    messages.clear();
    count->selectAll();
    QTest::keyClicks(count, QStringLiteral("24"));
    Ok();
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.last().toStdString();
    EXPECT_EQ(Read_DMX_Num_Channels(File()), 24);
    auto r = Cli_Check();
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());
    // The element written by hand: the check refuses what the window refuses, with its message.
    QByteArray text = test::Read_All(File());
    text.replace("<DMX_Num_Channels>24</DMX_Num_Channels>", "<DMX_Num_Channels>600</DMX_Num_Channels>");
    test::Write_All(File(), text);
    r = Cli_Check();
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, QByteArray("ParGen.xml: Error DMX!! Number of Channels must be between 1 and 512\n"));
    Show();
    EXPECT_EQ(count->text(), QStringLiteral("600"));
}

TEST_F(Variant_Window, BacnetTypeSwitchesItsRowsAndKeepsTheLimitLast) {
    Make(QStringLiteral("KT305"));
    Show();
    auto* type = Find<QComboBox>("CB_BACnet_Type");
    auto* limit = Find<QCheckBox>("CB_BACnet_Desc_Chars_Limit");
    auto* port = Find<QLineEdit>("E_BACnet_Port");
    auto* mac = Find<QLineEdit>("E_BACnet_Ser_MAC");
    EXPECT_TRUE(port->isVisible());
    EXPECT_FALSE(mac->isVisible());
    const int ipLimit = limit->y();
    type->setCurrentIndex(1); // the refresh runs on the change
    QApplication::processEvents();
    EXPECT_FALSE(port->isVisible());
    EXPECT_TRUE(mac->isVisible());
    EXPECT_EQ(limit->y(), ipLimit + 2 * Row_Step);
    for (QWidget* c : w->Panel(TPanel::BACnet_Slave)->Client()->findChildren<QWidget*>())
        if (c->isVisible() && c != limit && c->parentWidget() == w->Panel(TPanel::BACnet_Slave)->Client()) {
            EXPECT_LT(c->y(), limit->y()) << c->objectName().toStdString();
        }
    // DHCP for the cable connection disables the BACnet/IP address rows.
    type->setCurrentIndex(0);
    Find<QCheckBox>("CB_EthConn_En_DHCP_Cable")->click();
    QApplication::processEvents();
    EXPECT_FALSE(Find<QLineEdit>("E_BACnet_IP1")->isEnabled());
    EXPECT_FALSE(Find<QCheckBox>("CB_BACnet_En_GAT")->isEnabled());
    EXPECT_TRUE(port->isEnabled());
}

TEST_F(Variant_Window, SnmpVersionThreeAndSecurityLevelAddTheirRows) {
    Make(QStringLiteral("KT316"));
    Show();
    auto* v3 = Find<QCheckBox>("CB_SNMP_V3");
    auto* level = Find<QComboBox>("CB_SNMP_Security_Level");
    auto* auth = Find<QLineEdit>("E_SNMP_Auth_Pass");
    auto* priv = Find<QComboBox>("CB_SNMP_Priv_Mode");
    TCategory_Panel* panel = w->Panel(TPanel::SNMP_Agent);
    const int height = panel->Full_Height();
    EXPECT_FALSE(level->isVisible());
    v3->click();
    QApplication::processEvents();
    EXPECT_TRUE(level->isVisible());
    EXPECT_FALSE(auth->isVisible());
    // The panel now ends below the security level's list instead of the check box above it.
    const int v3Top = 236;
    const int grown =
        Row_Bottom(TRow_Kind::Input, v3Top + 2 * Row_Step) - Row_Bottom(TRow_Kind::Check, v3Top);
    EXPECT_EQ(panel->Full_Height(), height + grown);
    level->setCurrentIndex(2);
    QApplication::processEvents();
    EXPECT_TRUE(auth->isVisible());
    EXPECT_TRUE(priv->isVisible());
    EXPECT_EQ(panel->Full_Height(), height + grown + 4 * Row_Step);
    // The pass phrases are masked like the window's other secrets.
    EXPECT_EQ(auth->echoMode(), QLineEdit::Password);
}

TEST_F(Variant_Window, KnxTypeStaysDisabled) {
    Make(QStringLiteral("KT312"));
    Show();
    auto* type = Find<QComboBox>("CB_KNX_Type");
    EXPECT_TRUE(type->isVisible());
    EXPECT_FALSE(type->isEnabled());
    EXPECT_EQ(type->currentText(), QStringLiteral("KNX TP"));
    EXPECT_TRUE(Find<QLineEdit>("E_KNX_Device_ID")->isEnabled());
}

} // namespace
} // namespace quillon
