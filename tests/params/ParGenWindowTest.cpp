// The communication-parameters window, driven through its real widgets offscreen.
#include "image/core/Par_Gen_Block.h"
#include "lang/core/Text_Table.h"
#include "params/core/ParGen_Check.h"
#include "params/ui/UParGen.h"
#include "shell/core/Program.h"
#include "shell/core/Project_Store.h"
#include "shell/ui/TCategory_Panel.h"
#include "shell/ui/TIPv4_Boxes.h"
#include "support/ScriptedMessages.h"
#include "support/TestUtil.h"
#include "support/Window_Fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDomDocument>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace quillon {
namespace {

using namespace pargen;
using test::Read_All;
using test::Write_All;

class ParGenWindow : public test::Window_Fixture<TFParGen> {
protected:
    void SetUp() override {
        Open_Project();
        w = std::make_unique<TFParGen>(program, platform);
        // Runs as SetUp so every test starts from an opened project and a brand-new window that
        // has never been shown. The w, program, platform, home, messages and Find members come
        // from the base fixture.
        w->Build_Refusal = image::Par_Gen_Check_Refusal; // as the program hands it in
    }

    QString File() const { return program.Files.File_ParGen; }
    QLineEdit* Edit(const char* name) const { return Find<QLineEdit>(name); }
    QCheckBox* Check(const char* name) const { return Find<QCheckBox>(name); }
    QComboBox* List(const char* name) const { return Find<QComboBox>(name); }
    QLabel* Label(const char* name) const { return Find<QLabel>(name); }
    TCategory_Panel* Panel(pargen::TPanel p) const { return w->Panel(p); }

    // Shows the window as the main window does: every showing loads the file.
    void Show() {
        // Qt's show() does nothing on a widget that is already visible, so the window is hidden
        // first to make each call a real showing. The tests depend on every showing reloading the
        // file.
        if (w->isVisible()) w->hide();
        w->show();
        // Lets the events posted by the showing run before the test reads geometry, visibility or
        // values.
        QApplication::processEvents();
    }
    // Clicks the real button, so the window's own click handling decides whether to accept, write
    // or show a message.
    void Ok() { QTest::mouseClick(w->Btn_OK, Qt::LeftButton); }
    void Cancel() { QTest::mouseClick(w->Btn_Cancel, Qt::LeftButton); }

    // Top of a widget in its panel's client area; for byte boxes, of their row.
    static int Top(QWidget* c) {
        // Byte boxes sit inside their address row widget, so the row's y is what lines up with
        // labels and check boxes in the panel's client area.
        if (qobject_cast<TByte_Box*>(c)) return c->parentWidget()->y();
        return c->y();
    }
    static bool Shown(QWidget* c) {
        // Uses isHidden rather than isVisible, so the answer is the widget's own state even while
        // its panel is collapsed or the window is closed.
        if (qobject_cast<TByte_Box*>(c)) c = c->parentWidget();
        return !c->isHidden();
    }

    // The height rule checked against the widgets themselves.
    static int Height_From_Widgets(TCategory_Panel* cp) {
        // Adds one to QRect::bottom because it is inclusive, then adds the header height and 12.
        // For example, a password box at 289 that is 21 high ends at 310, which gives the 289 + 21
        // + 24 + 12 the Wi-Fi test expects.
        int bottom = 0;
        // Only direct children of the client are walked, so byte boxes count through their row
        // widget and not one by one.
        for (QObject* o : cp->Client()->children())
            if (auto* c = qobject_cast<QWidget*>(o); c && !c->isHidden())
                bottom = std::max(bottom, c->geometry().bottom() + 1);
        return bottom + TCategory_Panel::Header_Height + 12;
    }
    // Covers every panel, including collapsed and disabled ones, so the rule must hold for rows
    // laid out out of sight too.
    void Expect_Height_Rule() const {
        for (int p = 0; p < Panel_Count; ++p) {
            TCategory_Panel* cp = Panel(static_cast<pargen::TPanel>(p));
            EXPECT_EQ(cp->Full_Height(), Height_From_Widgets(cp)) << cp->objectName().toStdString();
        }
    }
};

// Walks the whole parameter table. Each control name must find a widget, that widget must be the
// one Control(id) returns, and its class must fit the parameter's kind.
TEST_F(ParGenWindow, EveryParameterHasItsControl) {
    for (const TParGen_Param& p : ParGen_Params()) {
        QWidget* c = w->findChild<QWidget*>(QString::fromLatin1(p.control));
        ASSERT_NE(c, nullptr) << p.control;
        EXPECT_EQ(c, w->Control(p.id));
        switch (p.kind) {
        case TKind::Octet:
            EXPECT_NE(qobject_cast<TByte_Box*>(c), nullptr) << p.control;
            break;
        case TKind::Text:
            // Multi-line texts need a plain text edit, and every other text needs a one-line edit.
            if (p.flags & Flag_Multi_Line)
                EXPECT_NE(qobject_cast<QPlainTextEdit*>(c), nullptr) << p.control;
            else
                EXPECT_NE(qobject_cast<QLineEdit*>(c), nullptr) << p.control;
            break;
        case TKind::Flag:
        case TKind::Int_Flag:
            EXPECT_NE(qobject_cast<QCheckBox*>(c), nullptr) << p.control;
            break;
        case TKind::Index:
        case TKind::Entry_Text:
            EXPECT_NE(qobject_cast<QComboBox*>(c), nullptr) << p.control;
            // A list that is not editable lets the user pick only its own entries.
            EXPECT_FALSE(static_cast<QComboBox*>(c)->isEditable());
            break;
        }
        // Every control must carry a tooltip, with WiFi_Type the only exception allowed.
        EXPECT_FALSE(c->toolTip().isEmpty() && p.id != WiFi_Type) << p.control;
    }
    // These labels have no parameter of their own, so they are looked up by name outside the table
    // loop.
    for (const char* name :
         {"L_MQTT_ASync_Send_Time", "L_WiFi2_IP1", "L_WiFi2_IP2", "L_SW_Code", "L_SW_Desc"})
        Label(name);
    // No variant is chosen by this fixture, and the window shows this software code.
    EXPECT_EQ(w->L_SW_Code->text(), QStringLiteral("SWKT313"));
    EXPECT_EQ(w->L_SW_Desc->text(), QStringLiteral("Set Communication Setting"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Set Communication"));
    EXPECT_EQ(w->Btn_OK->text(), QStringLiteral("OK"));
    EXPECT_EQ(w->Btn_Cancel->toolTip(), QStringLiteral("Exit and Discard the current configuration"));
    EXPECT_EQ(Check("CB_OPC_UA_Client_En_GAT")->text(), QStringLiteral("Gateway"));
    EXPECT_EQ(Label("L_OPC_UA_Client_IP")->text(), QStringLiteral("IP Address"));
    EXPECT_EQ(Edit("E_OPC_UA_Client_SM2")->toolTip(), QStringLiteral("Insert Second byte of SubNet Mask"));
    // The Wi-Fi channel list holds Auto Search followed by eleven more entries; the default
    // selection shown later is the entry "1".
    EXPECT_EQ(List("CB_WiFi2_Channel")->count(), 12);
    EXPECT_EQ(List("CB_WiFi2_Channel")->itemText(0), QStringLiteral("Auto Search"));
}

// Panels follow Panel_Order_KT313. Each caption carries its position number, and each panel's top
// equals the summed heights of the panels above it.
TEST_F(ParGenWindow, PanelsAreNumberedAndStackedInTheirOrder) {
    Show();
    // Captions are compared verbatim, so the trailing space in "4. MQTT " is part of the expected
    // text.
    const char* const captions[] = {"1. Select Device",
                                    "2. Ethernet Connection",
                                    "3. OPC UA Client",
                                    "4. MQTT ",
                                    "5. Ethernet",
                                    "6. TLS (Transport Layer Security)",
                                    "7. NTP (Network Time Protocol)",
                                    "8. Wi-Fi",
                                    "9. GSM / GPRS / LTE"};
    const auto order = Panel_Order_KT313();
    int top = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        // Each panel is found by the object name its table entry gives, and it must be the same
        // object that Panel(p) hands out.
        TCategory_Panel* cp = Find<TCategory_Panel>(ParGen_Panel(order[i]).name);
        EXPECT_EQ(cp, Panel(order[i]));
        EXPECT_EQ(cp->Caption(), QString::fromUtf8(captions[i]));
        EXPECT_EQ(cp->y(), top) << captions[i];
        EXPECT_FALSE(cp->isHidden());
        top += cp->height();
    }
    // The scroll area's content is exactly as tall as the stack of panels, with no slack below the
    // last one.
    EXPECT_EQ(w->CPG->widget()->height(), top);
}

// The window starts at 460 by 700. After that, resizing changes only the height, and the title and
// button bars keep their own fixed heights.
TEST_F(ParGenWindow, WidthStaysFixedAndTheHeightFollows) {
    EXPECT_EQ(w->width(), 460);
    EXPECT_EQ(w->height(), 700);
    Show();
    w->resize(800, 500);
    QApplication::processEvents();
    EXPECT_EQ(w->width(), 460);
    EXPECT_EQ(w->height(), 500);
    w->resize(300, 900);
    QApplication::processEvents();
    EXPECT_EQ(w->width(), 460);
    EXPECT_EQ(w->height(), 900);
    EXPECT_EQ(w->P_Title->height(), 69);
    EXPECT_EQ(w->P_Button->height(), 40);
}

// A project without a parameter file shows the defaults, and OK with no edits writes those
// defaults out.
TEST_F(ParGenWindow, NewProjectShowsTheDefaultsAndOkWritesThemBack) {
    Show();
    EXPECT_EQ(w->Values(), Default_Values(true));
    EXPECT_EQ(Edit("E_MQTT_ASync_Send_Time")->text(), QStringLiteral("10"));
    EXPECT_EQ(List("CB_WiFi2_Channel")->currentText(), QStringLiteral("1"));
    EXPECT_EQ(List("CB_Select_Device_Device")->currentText(), QStringLiteral("Only Ethernet Cable "));
    Ok();
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.last().toStdString();
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_FALSE(w->isVisible());

    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(Read_All(File())));
    EXPECT_EQ(doc.firstChild().nodeName(), QStringLiteral("Par_Gen"));
    // Expects 108 elements directly under the Par_Gen root.
    EXPECT_EQ(doc.firstChild().childNodes().count(), 108);
    // The version text is the node that follows the root element, not a child of it.
    EXPECT_EQ(doc.firstChild().nextSibling().nodeValue(), QStringLiteral("SW_VERSION = 1.005"));

    // Edits since then are dropped by the next showing.
    Edit("E_MQTT_Server")->setText(QStringLiteral("changed"));
    // Showing reloads from the file, so the unsaved edit to the server box is discarded.
    Show();
    EXPECT_EQ(w->Values(), Default_Values(true));
}

// The odd values file keeps octet texts such as "007" and " 12" exactly as stored, while flags and
// lists are read by kind. An unreadable number leaves the async send time box empty.
TEST_F(ParGenWindow, OddStoredTextsComeBackAsTheirKindSays) {
    Write_All(File(), Read_All(QStringLiteral(QUILLON_TEST_DATA "/params/odd_values.xml")));
    Show();
    EXPECT_EQ(Edit("E_OPC_UA_Client_IP1")->text(), QStringLiteral("007"));
    EXPECT_EQ(Edit("E_OPC_UA_Client_IP2")->text(), QStringLiteral(" 12"));
    EXPECT_TRUE(Check("CB_TLS_Enable")->isChecked());
    EXPECT_FALSE(Check("CB_MQTT_Clean_Session")->isChecked());
    EXPECT_EQ(List("CB_GSM_GPRS_AuthType")->currentText(), QStringLiteral("CHAP"));
    EXPECT_EQ(List("CB_Select_Device_Device")->currentIndex(), 0);
    EXPECT_EQ(List("CB_WiFi2_Type")->currentIndex(), 1);
    EXPECT_TRUE(Check("CB_WiFi2_En_DHCP")->isChecked());
    EXPECT_EQ(Edit("E_NTP_Poll_Time")->text(), QStringLiteral("60"));
    EXPECT_EQ(Edit("E_MQTT_ASync_Send_Time")->text(), QString());
    Ok();
    // The check must pass with these odd texts, which are then written back unchanged.
    ASSERT_EQ(w->result(), QDialog::Accepted) << messages.last().toStdString();
    const QByteArray bytes = Read_All(File());
    EXPECT_TRUE(bytes.contains("<OPC_UA_Client_IP1>007</OPC_UA_Client_IP1>"));
    EXPECT_TRUE(bytes.contains("<OPC_UA_Client_IP2> 12</OPC_UA_Client_IP2>"));
    EXPECT_TRUE(bytes.contains("<TLS_Enable>1</TLS_Enable>"));
    EXPECT_TRUE(bytes.contains("<MQTT_Clean_Session>0</MQTT_Clean_Session>"));
    EXPECT_TRUE(bytes.contains("<GSM_GPRS_AUTHTYPE>CHAP</GSM_GPRS_AUTHTYPE>"));
    // Reopened, the window shows the same values.
    const TParGen_Values saved = w->Values();
    // A second window built from the same file proves the values come from the file rather than
    // from w's widgets.
    auto again = std::make_unique<TFParGen>(program, platform);
    again->show();
    QApplication::processEvents();
    EXPECT_EQ(again->Values(), saved);
}

TEST_F(ParGenWindow, AListPositionOutsideTheListSelectsNothing) {
    // Positions 7 and 9 are past the ends of both lists.
    Write_All(File(), "<Par_Gen><Select_Device>7</Select_Device><WiFi_Type>9</WiFi_Type></Par_Gen>");
    Show();
    EXPECT_EQ(List("CB_Select_Device_Device")->currentIndex(), -1);
    // No device type counts as the mobile connection; no Wi-Fi type as station mode.
    EXPECT_TRUE(Panel(pargen::TPanel::GSM_GPRS)->Expanded());
    // The Wi-Fi panel is still disabled, yet its station rows, such as the second address title,
    // are laid out.
    EXPECT_FALSE(Panel(pargen::TPanel::WiFi2)->isEnabled());
    EXPECT_TRUE(Shown(Label("L_WiFi2_IP2")));
    // An empty selection is reported as "-1" rather than as a default position.
    EXPECT_EQ(w->Values()[Select_Device], QStringLiteral("-1"));
}

// Cancel rejects the dialog and leaves the file byte for byte as it was. The next showing reloads
// it, so both the typed server and the TLS click are lost.
TEST_F(ParGenWindow, CancelKeepsTheFileAndTheNextShowingShowsItAgain) {
    Write_All(File(), "<Par_Gen><MQTT_Server_URL>broker</MQTT_Server_URL></Par_Gen>");
    const QByteArray before = Read_All(File());
    Show();
    EXPECT_EQ(Edit("E_MQTT_Server")->text(), QStringLiteral("broker"));
    Edit("E_MQTT_Server")->setText(QStringLiteral("other"));
    Check("CB_TLS_Enable")->click();
    Cancel();
    EXPECT_EQ(w->result(), QDialog::Rejected);
    EXPECT_EQ(Read_All(File()), before);
    Show();
    EXPECT_EQ(Edit("E_MQTT_Server")->text(), QStringLiteral("broker"));
    EXPECT_FALSE(Check("CB_TLS_Enable")->isChecked());
}

// The root element is never closed, so the file cannot be parsed.
TEST_F(ParGenWindow, BrokenFileIsReportedNothingOfItIsUsedAndItStaysUntilOk) {
    // Another project's values in the controls must not be carried over either.
    Show();
    // A value typed before the broken load must not survive into the reloaded window.
    Edit("E_MQTT_Server")->setText(QStringLiteral("from before"));
    const QByteArray broken = "<Par_Gen><MQTT_Server_URL>broker</MQTT_Server_URL>";
    Write_All(File(), broken);
    Show();
    // Exactly one error message is expected; nothing from the file is applied and the controls
    // fall back to the defaults.
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].icon, TMsg_Icon::Error);
    EXPECT_TRUE(messages.last().startsWith(QStringLiteral("The file ") + File() +
                                           QStringLiteral(" cannot be read (")))
        << messages.last().toStdString();
    EXPECT_EQ(w->Values(), Default_Values(true));
    // Nothing is written while the window is only shown, so the broken file stays until OK
    // replaces it.
    EXPECT_EQ(Read_All(File()), broken);
    Ok();
    EXPECT_EQ(w->result(), QDialog::Accepted);
    // After OK, the file is loadable again.
    EXPECT_EQ(Load_ParGen(File()).status, TLoad_Status::Loaded);
}

// Two bad values are entered at once, but each OK reports only the first failure found, here the
// OPC UA address before the NTP poll time.
TEST_F(ParGenWindow, FailedCheckShowsOneMessageWritesNothingAndStaysOpen) {
    Show();
    Edit("E_OPC_UA_Client_IP1")->setText(QString());
    Edit("E_NTP_Poll_Time")->setText(QStringLiteral("10000001"));
    Ok();
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].icon, TMsg_Icon::Error);
    EXPECT_EQ(messages.shown[0].buttons, TMsg_Buttons::Ok);
    EXPECT_EQ(messages.last(),
              QStringLiteral("Error OPC UA Client!! IP Address 1 must be between 0 and 255"));
    // A failed check creates no file at all, because this project had none yet.
    EXPECT_FALSE(QFileInfo::exists(File()));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(Edit("E_OPC_UA_Client_IP1")->text(), QString()); // the user's values stay

    Edit("E_OPC_UA_Client_IP1")->setText(QStringLiteral("10"));
    Ok();
    EXPECT_EQ(messages.last(),
              QStringLiteral("Error NTP!! Poll Time must be between 0 and 10000000 seconds"));
    Edit("E_NTP_Poll_Time")->setText(QStringLiteral("10000000"));
    Ok();
    // Two messages in total, one per failed OK, and 10000000 is accepted as the inclusive upper
    // bound.
    EXPECT_EQ(messages.shown.size(), 2);
    EXPECT_EQ(w->result(), QDialog::Accepted);
}

// Controllo_Dati is called directly. It returns false and shows the message, and it checks panels
// that are collapsed and bytes that DHCP has disabled alike.
TEST_F(ParGenWindow, CollapsedWiFiPanelIsCheckedAndDhcpDisabledBytesToo) {
    Show();
    ASSERT_FALSE(Panel(pargen::TPanel::WiFi2)->Expanded());
    Edit("E_WiFi2_IP1_IP1")->setText(QStringLiteral("x"));
    EXPECT_FALSE(w->Controllo_Dati());
    EXPECT_EQ(messages.last(), QStringLiteral("Error WiFi!! IP Address 1 must be between 0 and 255"));
    Edit("E_WiFi2_IP1_IP1")->setText(QStringLiteral("1"));

    Check("CB_EthConn_En_DHCP_Cable")->click();
    ASSERT_FALSE(Edit("E_Ethernet_SM3")->isEnabled());
    // SM3 is disabled by cable DHCP, yet 256 is still refused.
    Edit("E_Ethernet_SM3")->setText(QStringLiteral("256"));
    EXPECT_FALSE(w->Controllo_Dati());
    EXPECT_EQ(messages.last(), QStringLiteral("Error Ethernet!! SubNet Mask 3 must be between 0 and 255"));
}

// Unlike the cable bytes, the station's second address set is skipped by the check once Wi-Fi DHCP
// disables it, so OK passes with "x" still typed.
TEST_F(ParGenWindow, StationAddressesDisabledByDhcpAreNotChecked) {
    Show();
    List("CB_Select_Device_Device")->setCurrentIndex(1);
    List("CB_WiFi2_Type")->setCurrentIndex(1);
    Edit("E_WiFi2_IP2_SM1")->setText(QStringLiteral("x"));
    EXPECT_FALSE(w->Controllo_Dati());
    EXPECT_EQ(messages.last(),
              QStringLiteral("Error WiFi - IP Address 2 !! SubNet Mask 1 must be between 0 and 255"));
    Check("CB_EthConn_En_DHCP_WiFi")->click();
    EXPECT_FALSE(Edit("E_WiFi2_IP2_SM1")->isEnabled());
    Ok();
    EXPECT_EQ(w->result(), QDialog::Accepted) << messages.last().toStdString();
}

TEST_F(ParGenWindow, WriteFailureIsReportedAndTheWindowStaysOpen) {
    // The missing directory under home makes the write fail.
    program.Files.File_ParGen = home.filePath(QStringLiteral("missing/ParGen.xml"));
    Show();
    Ok();
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.last().startsWith(QStringLiteral("The file ") + File() +
                                           QStringLiteral(" cannot be written")));
    EXPECT_TRUE(w->isVisible());
}

TEST_F(ParGenWindow, ValueThatCannotBeStoredIsRefused) {
    Write_All(File(), "old");
    // The second write replaces "old", so the file under test holds only the empty root.
    Write_All(File(), "<Par_Gen/>");
    Show();
    // Character 0x01 cannot appear in an XML 1.0 document, so the value has no stored form.
    Edit("E_MQTT_Username")->setText(QStringLiteral("user") + QChar(0x01));
    Ok();
    EXPECT_EQ(messages.last(),
              QStringLiteral("Error!! MQTT / Username holds a character that cannot be stored in the file"));
    EXPECT_EQ(Read_All(File()), QByteArray("<Par_Gen/>"));
    EXPECT_TRUE(w->isVisible());
}

// Turning on the will flag puts the will rows where username stood, at label 180 and input 177,
// and pushes username and password down by the rows they take. Turning the flag off restores the
// first layout. The height rule holds in both states.
TEST_F(ParGenWindow, WillFlagMovesUsernameAndPassword) {
    Show();
    EXPECT_EQ(Top(Label("L_MQTT_Username")), 180);
    EXPECT_EQ(Top(Edit("E_MQTT_Username")), 177);
    EXPECT_FALSE(Shown(Edit("E_MQTT_Will_TopicName")));
    EXPECT_FALSE(Shown(Check("CB_MQTT_Will_Retained")));
    EXPECT_FALSE(Shown(Label("L_MQTT_Will_QoS")));
    EXPECT_FALSE(Shown(Edit("E_MQTT_ASync_Send_Time")));
    EXPECT_FALSE(Shown(Label("L_MQTT_ASync_Send_Time")));
    Check("CB_MQTT_WillFlag")->click();
    EXPECT_EQ(Top(Label("L_MQTT_Will_TopicName")), 180);
    EXPECT_EQ(Top(Edit("E_MQTT_Will_TopicName")), 177);
    EXPECT_EQ(Top(Check("CB_MQTT_Will_Retained")), 236);
    EXPECT_EQ(Top(List("CB_MQTT_Will_QoS")), 261);
    EXPECT_EQ(Top(Label("L_MQTT_Username")), 292);
    EXPECT_EQ(Top(Find<QPlainTextEdit>("E_MQTT_Password")), 317);
    // The async send time row stays hidden in both will states.
    EXPECT_FALSE(Shown(Edit("E_MQTT_ASync_Send_Time")));
    Expect_Height_Rule();
    Check("CB_MQTT_WillFlag")->click();
    EXPECT_EQ(Top(Label("L_MQTT_Username")), 180);
    Expect_Height_Rule();
}

TEST_F(ParGenWindow, ExpandingTheMqttPanelRefreshes) {
    Show();
    QCheckBox* will = Check("CB_MQTT_WillFlag");
    // With signals blocked, the check changes without running its refresh, so the will rows stay
    // hidden.
    will->blockSignals(true);
    will->setChecked(true);
    will->blockSignals(false);
    EXPECT_FALSE(Shown(Edit("E_MQTT_Will_TopicName")));
    TCategory_Panel* mqtt = Panel(pargen::TPanel::MQTT);
    // The panel is collapsed first so the header click at (30, 10) expands it, and that expansion
    // must run the refresh that shows the rows.
    mqtt->Collapse();
    QTest::mouseClick(mqtt, Qt::LeftButton, {}, QPoint(30, 10));
    EXPECT_TRUE(mqtt->Expanded());
    EXPECT_TRUE(Shown(Edit("E_MQTT_Will_TopicName")));
}

// Device type 0 leaves both the Wi-Fi and mobile panels closed and disabled, 1 opens Wi-Fi, and 2
// opens mobile. The Wi-Fi DHCP check is usable only with type 1.
TEST_F(ParGenWindow, DeviceTypeOpensAndClosesWiFiAndMobile) {
    Show();
    TCategory_Panel* wifi = Panel(pargen::TPanel::WiFi2);
    TCategory_Panel* gsm = Panel(pargen::TPanel::GSM_GPRS);
    QCheckBox* dhcpWifi = Check("CB_EthConn_En_DHCP_WiFi");
    QComboBox* type = List("CB_Select_Device_Device");
    EXPECT_FALSE(wifi->Expanded());
    EXPECT_FALSE(wifi->isEnabled());
    EXPECT_FALSE(gsm->Expanded());
    EXPECT_FALSE(gsm->isEnabled());
    EXPECT_FALSE(dhcpWifi->isEnabled());

    type->setCurrentIndex(1);
    EXPECT_TRUE(wifi->Expanded());
    EXPECT_TRUE(wifi->isEnabled());
    EXPECT_FALSE(gsm->Expanded());
    EXPECT_TRUE(dhcpWifi->isEnabled());
    // With Wi-Fi expanded, the mobile panel starts at Wi-Fi's full height below it.
    EXPECT_EQ(gsm->y(), wifi->y() + wifi->Full_Height());

    // Collapsed by hand, the panel opens again with the next refresh.
    QTest::mouseClick(wifi, Qt::LeftButton, {}, QPoint(30, 10));
    EXPECT_FALSE(wifi->Expanded());
    // Collapsed, the Wi-Fi panel takes only its header, and the mobile panel moves up to match.
    EXPECT_EQ(gsm->y(), wifi->y() + TCategory_Panel::Header_Height);
    // Any refresh, here the one the TLS check runs, reopens a panel the device type calls for.
    Check("CB_TLS_Enable")->click();
    EXPECT_TRUE(wifi->Expanded());

    type->setCurrentIndex(2);
    EXPECT_FALSE(wifi->Expanded());
    EXPECT_FALSE(wifi->isEnabled());
    EXPECT_TRUE(gsm->Expanded());
    EXPECT_TRUE(gsm->isEnabled());
    EXPECT_FALSE(dhcpWifi->isEnabled());
    // A disabled panel cannot be opened by hand.
    QTest::mouseClick(wifi, Qt::LeftButton, {}, QPoint(30, 10));
    EXPECT_FALSE(wifi->Expanded());

    // Values of closed panels are saved all the same.
    type->setCurrentIndex(0);
    Edit("E_WiFi2_SSID")->setText(QStringLiteral("kept"));
    Edit("E_GSM_GPRS_APN")->setText(QStringLiteral("apn"));
    Ok();
    const TParGen_Load l = Load_ParGen(File());
    EXPECT_EQ(l.values[WiFi_SSID], QStringLiteral("kept"));
    EXPECT_EQ(l.values[GSM_GPRS_APN], QStringLiteral("apn"));
}

// Cable DHCP disables the OPC UA client and Ethernet address rows and their gateway checks, but
// not the DNS boxes.
TEST_F(ParGenWindow, DhcpForTheCableDisablesBothCableAddressPanels) {
    Show();
    const char* const disabled[] = {"E_OPC_UA_Client_IP1",     "E_OPC_UA_Client_SM4", "E_OPC_UA_Client_GAT2",
                                    "CB_OPC_UA_Client_En_GAT", "E_Ethernet_IP3",      "E_Ethernet_SM1",
                                    "E_Ethernet_GAT4",         "CB_Ethernet_En_GAT"};
    Check("CB_EthConn_En_DHCP_Cable")->click();
    for (const char* name : disabled) EXPECT_FALSE(Find<QWidget>(name)->isEnabled()) << name;
    EXPECT_TRUE(Edit("E_EthConn_Pri_DNS_IP1")->isEnabled());
    // isEnabledTo the panel is used because the Wi-Fi panel itself is disabled under type 0, and
    // that alone would make isEnabled false.
    EXPECT_TRUE(Edit("E_WiFi2_IP1_IP1")->isEnabledTo(Panel(pargen::TPanel::WiFi2)));
    Check("CB_EthConn_En_DHCP_Cable")->click();
    // A second click turns DHCP off and gives every listed row back.
    for (const char* name : disabled) EXPECT_TRUE(Find<QWidget>(name)->isEnabled()) << name;
}

// Row positions are checked against the grid: labels 14 in, inputs at 191 and 3 above their label,
// and gateway bytes 2 above their check box.
TEST_F(ParGenWindow, RowsSitOnTheRowGrid) {
    Show();
    // Labels 14 in, inputs at 191 and 3 above their label; gateway bytes 2 above their check box.
    EXPECT_EQ(Label("L_OPC_UA_Client_SM")->geometry().topLeft(), QPoint(14, 40));
    EXPECT_EQ(Edit("E_OPC_UA_Client_SM1")->parentWidget()->geometry().topLeft(), QPoint(191, 37));
    EXPECT_EQ(Check("CB_OPC_UA_Client_En_GAT")->geometry().topLeft(), QPoint(14, 68));
    EXPECT_EQ(Edit("E_OPC_UA_Client_GAT1")->parentWidget()->geometry().topLeft(), QPoint(191, 66));
    EXPECT_EQ(Edit("E_EthConn_Device_Name")->geometry().topLeft(), QPoint(191, 9));
    EXPECT_EQ(Top(Check("CB_EthConn_En_DHCP_Cable")), 40);
    EXPECT_EQ(Top(Check("CB_EthConn_Enable_DNS")), 96);
    EXPECT_EQ(Top(Edit("E_EthConn_Sec_DNS_IP4")), 149);
    // The bytes of one address stand left to right with dots between them.
    TIPv4_Boxes* boxes = static_cast<TIPv4_Boxes*>(Edit("E_Ethernet_IP1")->parentWidget());
    // Each box starts more than 3 pixels past the right edge of the one before it, leaving room
    // for the dot.
    for (int i = 1; i < 4; ++i) EXPECT_GT(boxes->Box(i)->x(), boxes->Box(i - 1)->geometry().right() + 3);
    Expect_Height_Rule();
}

// In station mode (type 1) the Wi-Fi panel shows two titled address sets, then SSID and password.
// The access-point rows are hidden and the panel ends below the password box.
TEST_F(ParGenWindow, WiFiStationShowsTwoTitledAddressSets) {
    Show();
    List("CB_Select_Device_Device")->setCurrentIndex(1);
    List("CB_WiFi2_Type")->setCurrentIndex(1);
    EXPECT_EQ(Label("L_WiFi2_IP1")->text(), QStringLiteral("IP Address 1 - OCP UA Client"));
    EXPECT_EQ(Label("L_WiFi2_IP2")->text(), QStringLiteral("IP Address 2 - MQTT"));
    EXPECT_EQ(Top(Label("L_WiFi2_IP1")), 40);
    EXPECT_EQ(Top(Edit("E_WiFi2_IP1_IP1")), 65);
    EXPECT_EQ(Top(Check("CB_WiFi2_IP1_En_GAT")), 124);
    EXPECT_EQ(Top(Label("L_WiFi2_IP2")), 152);
    EXPECT_EQ(Top(Edit("E_WiFi2_IP2_GAT1")), 234);
    EXPECT_EQ(Top(Edit("E_WiFi2_SSID")), 261);
    EXPECT_EQ(Top(Edit("E_WiFi2_Password")), 289);
    for (const char* hidden : {"CB_WiFi2_Secure_Type", "CB_WiFi2_En_DHCP", "E_WiFi2_DHCP_First_IP1",
                               "E_WiFi2_Lease_Time", "CB_WiFi2_Max_Client", "CB_WiFi2_Channel"})
        EXPECT_FALSE(Shown(Find<QWidget>(hidden))) << hidden;
    // The panel ends below the password box.
    EXPECT_EQ(Panel(pargen::TPanel::WiFi2)->Full_Height(), 289 + 21 + 24 + 12);
    Expect_Height_Rule();

    // Wi-Fi DHCP disables the bytes and gateway checks of both sets, but not the SSID.
    Check("CB_EthConn_En_DHCP_WiFi")->click();
    for (const char* name : {"E_WiFi2_IP1_IP1", "E_WiFi2_IP1_GAT4", "CB_WiFi2_IP1_En_GAT", "E_WiFi2_IP2_SM2",
                             "CB_WiFi2_IP2_En_GAT"})
        EXPECT_FALSE(Find<QWidget>(name)->isEnabled()) << name;
    EXPECT_TRUE(Edit("E_WiFi2_SSID")->isEnabled());
    // Back in access-point mode the first set keeps the state of the last station refresh.
    List("CB_WiFi2_Type")->setCurrentIndex(0);
    // Leaving station mode does not re-enable the first set, and its boxes move back to 37 while
    // its title hides.
    EXPECT_FALSE(Edit("E_WiFi2_IP1_IP1")->isEnabled());
    EXPECT_FALSE(Shown(Label("L_WiFi2_IP1")));
    EXPECT_EQ(Top(Edit("E_WiFi2_IP1_IP1")), 37);
}

// In access-point mode, rows follow a fixed step (149, 177, 205-ish shifts of 28). Choosing WPA2
// inserts the password row and moves everything below it down one step. DHCP then adds its first
// address, mask, lease and client rows, pushing the channel list to 345.
TEST_F(ParGenWindow, AccessPointSecurityAndDhcpRows) {
    Show();
    List("CB_Select_Device_Device")->setCurrentIndex(1);
    EXPECT_EQ(Top(List("CB_WiFi2_Secure_Type")), 149);
    EXPECT_FALSE(Shown(Edit("E_WiFi2_Password")));
    EXPECT_EQ(Top(Check("CB_WiFi2_En_DHCP")), 180);
    EXPECT_EQ(Top(List("CB_WiFi2_Channel")), 233);
    List("CB_WiFi2_Secure_Type")->setCurrentIndex(2); // WPA2
    EXPECT_EQ(Top(Edit("E_WiFi2_Password")), 177);
    EXPECT_EQ(Top(Check("CB_WiFi2_En_DHCP")), 208);
    EXPECT_EQ(Top(List("CB_WiFi2_Channel")), 261);
    Check("CB_WiFi2_En_DHCP")->click();
    EXPECT_EQ(Top(Edit("E_WiFi2_DHCP_First_IP1")), 233);
    EXPECT_EQ(Top(Edit("E_WiFi2_DHCP_SM4")), 261);
    EXPECT_EQ(Top(Edit("E_WiFi2_Lease_Time")), 289);
    EXPECT_EQ(Top(List("CB_WiFi2_Max_Client")), 317);
    EXPECT_EQ(Top(List("CB_WiFi2_Channel")), 345);
    // The channel list, 21 high, ends at 366, and the header and 12 margin bring the total to 345
    // + 21 + 36.
    EXPECT_EQ(Panel(pargen::TPanel::WiFi2)->Full_Height(), 345 + 21 + 36);
    Expect_Height_Rule();
    // In access-point mode a lease time of 0 stops saving only while DHCP is on.
    Edit("E_WiFi2_Lease_Time")->setText(QStringLiteral("0"));
    EXPECT_FALSE(w->Controllo_Dati());
    EXPECT_EQ(messages.last(),
              QStringLiteral("Error WiFi!! Lease Time must be between 1 and 99999999 seconds"));
    // With DHCP off, the lease time of 0 no longer blocks the check.
    Check("CB_WiFi2_En_DHCP")->click();
    EXPECT_TRUE(w->Controllo_Dati());
}

// With TLS off, only the enable check shows, giving 12 + 17 + 24 + 12 = 65. Each auth check opens
// its certificate rows, and turning server auth off lifts client auth from 93 to 68.
TEST_F(ParGenWindow, TlsRows) {
    Show();
    TCategory_Panel* tls = Panel(pargen::TPanel::TLS);
    EXPECT_EQ(tls->Full_Height(), 12 + 17 + 24 + 12);
    EXPECT_FALSE(Shown(Check("CB_TLS_En_Server_Auth")));
    Check("CB_TLS_Enable")->click();
    Check("CB_TLS_En_Server_Auth")->click();
    Check("CB_TLS_En_Client_Auth")->click();
    EXPECT_EQ(Top(Find<QPlainTextEdit>("E_TLS_Server_Cert")), 65);
    EXPECT_EQ(Top(Check("CB_TLS_En_Client_Auth")), 93);
    EXPECT_EQ(Top(Find<QPlainTextEdit>("E_TLS_Client_Cert")), 118);
    EXPECT_EQ(Top(Find<QPlainTextEdit>("E_TLS_Client_Cert_Key")), 146);
    EXPECT_EQ(Top(Edit("E_TLS_Client_Cert_Key_Pass")), 174);
    Expect_Height_Rule();
    Check("CB_TLS_En_Server_Auth")->click();
    EXPECT_EQ(Top(Check("CB_TLS_En_Client_Auth")), 68);
    EXPECT_FALSE(Shown(Find<QWidget>("E_TLS_Server_Cert")));
    Check("CB_TLS_Enable")->click();
    // Turning TLS off hides everything but the enable check, so the height returns to the 65 it
    // had before.
    EXPECT_EQ(tls->Full_Height(), 65);
}

// Typing a point in a byte box moves the focus to the next box in the chain instead of inserting
// the character.
TEST_F(ParGenWindow, PointMovesAlongTheByteChain) {
    Show();
    // The window is activated so focusWidget tracks focus changes in offscreen runs.
    w->activateWindow();
    QApplication::processEvents();
    QLineEdit* ip1 = Edit("E_OPC_UA_Client_IP1");
    QLineEdit* ip2 = Edit("E_OPC_UA_Client_IP2");
    ip1->clear();
    ip1->setFocus();
    QTest::keyClicks(ip1, QStringLiteral("192"));
    QTest::keyClick(ip1, '.');
    ASSERT_EQ(QApplication::focusWidget(), ip2);
    QTest::keyClicks(ip2, QStringLiteral("168"));
    EXPECT_EQ(ip1->text(), QStringLiteral("192"));
    EXPECT_EQ(ip2->text(), QStringLiteral("168"));

    // From the mask to the gateway, and no further than the chain's last byte.
    Edit("E_OPC_UA_Client_SM4")->setFocus();
    QTest::keyClick(Edit("E_OPC_UA_Client_SM4"), '.');
    EXPECT_EQ(QApplication::focusWidget(), Edit("E_OPC_UA_Client_GAT1"));
    QLineEdit* last = Edit("E_OPC_UA_Client_GAT4");
    last->setFocus();
    const QString before = last->text();
    QTest::keyClick(last, '.');
    // At GAT4, the last byte of the chain, the point neither moves the focus nor changes the text.
    EXPECT_EQ(QApplication::focusWidget(), last);
    EXPECT_EQ(last->text(), before);

    // A successor that cannot take the focus keeps it where it is; the point is dropped.
    ip2->setEnabled(false);
    ip1->setFocus();
    QTest::keyClick(ip1, '.');
    EXPECT_EQ(QApplication::focusWidget(), ip1);
    // The point is still swallowed even though the focus cannot move to the disabled box.
    EXPECT_EQ(ip1->text(), QStringLiteral("192"));
    ip2->setEnabled(true);

    // Other keys reach the box unfiltered; the checks catch them.
    ip1->clear();
    QTest::keyClicks(ip1, QStringLiteral("a1b"));
    // Letters are not filtered while typing; only the checks on OK refuse them.
    EXPECT_EQ(ip1->text(), QStringLiteral("a1b"));

    // The Wi-Fi chain skips the gateway check box between mask and gateway.
    List("CB_Select_Device_Device")->setCurrentIndex(1);
    QLineEdit* sm4 = Edit("E_WiFi2_IP1_SM4");
    sm4->setFocus();
    QTest::keyClick(sm4, '.');
    // In the Wi-Fi chain, the point jumps from SM4 straight to GAT1, past the gateway check box
    // between them.
    EXPECT_EQ(QApplication::focusWidget(), Edit("E_WiFi2_IP1_GAT1"));
}

// One case per box: the device type whose panel shows the box, the text typed key by key, and the
// text the box must end up with.
struct Limit_Case {
    int deviceType; // opens the panel of the box
    const char* control;
    const char* typed;
    const char* kept;
};

class ParGenLimits : public ParGenWindow, public ::testing::WithParamInterface<Limit_Case> {};

TEST_P(ParGenLimits, BoxesTakeNoMoreThanTheirLimit) {
    Show();
    List("CB_Select_Device_Device")->setCurrentIndex(GetParam().deviceType);
    // Station mode is chosen for every case; it only matters for the Wi-Fi rows.
    List("CB_WiFi2_Type")->setCurrentIndex(1); // station: SSID and password shown
    QLineEdit* e = Edit(GetParam().control);
    // Typing only reaches a box that is enabled and visible, so this guards against a case that
    // would test nothing.
    ASSERT_TRUE(e->isEnabled() && e->isVisible());
    e->clear();
    QTest::keyClicks(e, QString::fromLatin1(GetParam().typed));
    EXPECT_EQ(e->text(), QString::fromLatin1(GetParam().kept));
}

// The kept texts give the limits: 31 characters for the device name, 32 for the GSM user, GSM
// password and SSID, and 64 for the Wi-Fi password. The PIN also drops letters, so "12a34b5678901"
// keeps its first eight digits. The MQTT server case checks that an ordinary host name passes
// untouched.
INSTANTIATE_TEST_SUITE_P(
    Limits, ParGenLimits,
    ::testing::Values(Limit_Case{0, "E_EthConn_Device_Name", "abcdefghijklmnopqrstuvwxyz0123456789",
                                 "abcdefghijklmnopqrstuvwxyz01234"},
                      Limit_Case{2, "E_GSM_GPRS_PIN", "12a34b5678901", "12345678"},
                      Limit_Case{2, "E_GSM_GPRS_UserName", "0123456789012345678901234567890123456",
                                 "01234567890123456789012345678901"},
                      Limit_Case{2, "E_GSM_GPRS_Password", "0123456789012345678901234567890123456",
                                 "01234567890123456789012345678901"},
                      Limit_Case{1, "E_WiFi2_SSID", "0123456789012345678901234567890123456",
                                 "01234567890123456789012345678901"},
                      Limit_Case{1, "E_WiFi2_Password",
                                 "0123456789012345678901234567890123456789012345678901234567890123456789",
                                 "0123456789012345678901234567890123456789012345678901234567890123"},
                      Limit_Case{0, "E_MQTT_Server", "broker.example.net", "broker.example.net"}));

TEST_F(ParGenWindow, WheelScrollsTheGroupNotTheList) {
    Show();
    // Fixing three lines per notch makes the scroll distance independent of the platform setting.
    w->CPG->Lines_Per_Notch = [] { return 3; };
    QScrollBar* bar = w->CPG->verticalScrollBar();
    // The content must be taller than the viewport, or no wheel could move the bar.
    ASSERT_GT(bar->maximum(), 0);
    QComboBox* list = List("CB_Select_Device_Device");
    // A delta of 120 is one notch in Qt's wheel units, and a negative delta scrolls down.
    auto wheel = [](QWidget* target, int delta) {
        QWheelEvent e(QPointF(5, 5), target->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &e);
    };
    // The wheel over the device list scrolls the group by three row steps, capped at the bar's
    // maximum, and leaves the list's selection at 0.
    wheel(list, -120);
    // Three rows of the panels per notch of three lines.
    EXPECT_EQ(bar->value(), std::min(bar->maximum(), 3 * pargen::Row_Step));
    EXPECT_EQ(list->currentIndex(), 0);
    // Over the password editor's viewport, the wheel again scrolls the group, here back to the
    // top.
    wheel(Find<QPlainTextEdit>("E_MQTT_Password")->viewport(), 120);
    EXPECT_EQ(bar->value(), 0);
    // Outside the group the wheel is left alone.
    wheel(w->Btn_OK, -120);
    EXPECT_EQ(bar->value(), 0);
}

// Changing two table texts and calling Set_Lang relabels the Wi-Fi caption, keeping its number
// prefix, and the SSID label. The channel list keeps its first entry selected.
TEST_F(ParGenWindow, LanguageChangeRelabelsThePanelCaptions) {
    Lang_Texts().Set_Text(3322, QStringLiteral("WLAN"));
    Lang_Texts().Set_Text(3361, QStringLiteral("Network name"));
    w->Set_Lang();
    EXPECT_EQ(Panel(pargen::TPanel::WiFi2)->Caption(), QStringLiteral("8. WLAN"));
    EXPECT_EQ(Label("L_WiFi2_SSID")->text(), QStringLiteral("Network name"));
    EXPECT_EQ(List("CB_WiFi2_Channel")->currentIndex(), 0);
    TFParGen later(program, platform);
    // A window built afterwards reads the changed table too, which shows the texts are shared.
    EXPECT_EQ(later.Panel(pargen::TPanel::WiFi2)->Caption(), QStringLiteral("8. WLAN"));
    // Restores the shared table for later tests. The checks above are EXPECTs, which do not abort
    // the test, so this always runs.
    Lang_Texts().Load_Default_Texts();
}

} // namespace
} // namespace quillon
