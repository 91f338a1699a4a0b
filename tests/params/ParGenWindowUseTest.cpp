// The communication-parameters window used as a user meets it: scrolling to every panel,
// multi-line boxes, the screen size, leaving with changes, refused values.
#include "image/core/Device_Image.h"
#include "image/core/Par_Gen_Block.h"
#include "lang/core/Text_Table.h"
#include "params/core/ParGen_Check.h"
#include "params/ui/UParGen.h"
#include "shell/core/Program.h"
#include "shell/core/Project_Store.h"
#include "shell/core/Shared_Texts.h"
#include "shell/ui/TCategory_Panel.h"
#include "shell/ui/TIPv4_Boxes.h"
#include "support/ScriptedMessages.h"
#include "support/TestUtil.h"
#include "support/Window_Fixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

namespace quillon {
namespace {

using namespace pargen;
using test::Read_All;

class ParGenUse : public test::Window_Fixture<TFParGen> {
protected:
    void SetUp() override {
        Open_Project();
        w = std::make_unique<TFParGen>(program, platform);
        // The refusal check is the same one the project check and the image build use, so the
        // window refuses exactly the values the ParGenBuildRules cases expect them to refuse.
        w->Build_Refusal = image::Par_Gen_Check_Refusal; // as the program hands it in
    }
    // Tests scroll by setting this bar's value directly; 0 is the top and maximum() is the last
    // reachable position.
    QScrollBar* Bar() const { return w->CPG->verticalScrollBar(); }

    // Stores `values` (changed from the defaults by `edit`) and shows the window.
    void Show_With(const std::function<void(TParGen_Values&)>& edit) {
        // The changed defaults are written to the project's parameter file before the window is
        // shown, so each test sees them as stored values loaded by a showing, not as values set on
        // the controls.
        TParGen_Values v = Default_Values(true);
        edit(v);
        ASSERT_TRUE(Save_ParGen(program.Files.File_ParGen, v));
        Show();
    }
    void Show() {
        // show() on a widget that is already visible does nothing, so hiding first makes every
        // Show a fresh showing, which the tests that reopen the window after OK or Cancel rely on.
        if (w->isVisible()) w->hide();
        w->show();
        w->activateWindow(); // focus changes reach an active window only
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        // Pending layout and scroll events are handled here, so measurements taken right after
        // Show see the final geometry.
        QApplication::processEvents();
    }

    // The part of `c` inside the group's visible area, in viewport coordinates.
    QRect In_View(QWidget* c) const {
        // The control's top-left is mapped into viewport coordinates and clipped to the viewport.
        // For example, a 30 px tall box whose top sits at y = -10 yields a rectangle 20 px tall.
        const QRect r(c->mapTo(w->CPG->viewport(), QPoint(0, 0)), c->size());
        return r.intersected(w->CPG->viewport()->rect());
    }
    // The visibility test matters: a control inside a collapsed panel is hidden, yet its rectangle
    // could still fall wholly within the viewport.
    bool Wholly_In_View(QWidget* c) const { return In_View(c).size() == c->size() && c->isVisible(); }
    // The scroll range is exactly the content beyond the visible height.
    void Expect_Range_Spans_Content() const {
        // The content widget's height must equal the sum of the panels' current heights, so the
        // panels are stacked with nothing extra. The bar's maximum must then be that sum less the
        // viewport height, clamped at 0. For example, 900 px of panels in a 600 px viewport gives
        // 300, and 400 px gives 0.
        int sum = 0;
        for (TCategory_Panel* cp : w->CPG->Panels()) sum += cp->Current_Height();
        EXPECT_EQ(w->CPG->widget()->height(), sum);
        EXPECT_EQ(Bar()->maximum(), std::max(0, sum - w->CPG->viewport()->height()));
    }
};

TEST_F(ParGenUse, ScrollRangeFollowsGrowingAndCollapsingPanels) {
    Show();
    Expect_Range_Spans_Content();
    // The user grows the Wi-Fi panel step by step through its own controls.
    Find<QComboBox>("CB_Select_Device_Device")->setCurrentIndex(Device_Ethernet_WiFi);
    Find<QComboBox>("CB_WiFi2_Type")->setCurrentIndex(0);
    Find<QComboBox>("CB_WiFi2_Secure_Type")->setCurrentIndex(2);
    Find<QCheckBox>("CB_WiFi2_En_DHCP")->setChecked(true);
    // Relayout after the changes happens through queued events, so they are processed before the
    // range is checked.
    QApplication::processEvents();
    Expect_Range_Spans_Content();
    // At the bottom position, the last Wi-Fi DHCP controls must be fully readable. The GSM_GPRS
    // panel's bottom edge must also meet the viewport's bottom, which leaves no blank strip below
    // the content.
    Bar()->setValue(Bar()->maximum());
    for (const char* name : {"E_WiFi2_Lease_Time", "CB_WiFi2_Max_Client", "CB_WiFi2_Channel"})
        EXPECT_TRUE(Wholly_In_View(Find<QWidget>(name))) << name;
    EXPECT_EQ(In_View(w->Panel(pargen::TPanel::GSM_GPRS)).bottom(), w->CPG->viewport()->rect().bottom());

    // Collapsing every panel leaves no empty area to scroll to.
    for (TCategory_Panel* cp : w->CPG->Panels()) cp->Collapse();
    QApplication::processEvents();
    Expect_Range_Spans_Content();
    EXPECT_EQ(Bar()->maximum(), 0);
}

TEST_F(ParGenUse, StoredValuesReachTheLastPanelAfterAShowing) {
    // These stored values enlarge panels before the first layout. The range must already count
    // them, or the last field could not be scrolled into view.
    Show_With([](TParGen_Values& v) {
        v[Select_Device] = QStringLiteral("2");
        v[TLS_Enable] = QStringLiteral("1");
        v[TLS_En_Server_Auth] = QStringLiteral("1");
        v[TLS_En_Client_Auth] = QStringLiteral("1");
    });
    Expect_Range_Spans_Content();
    Bar()->setValue(Bar()->maximum());
    EXPECT_TRUE(Wholly_In_View(Find<QWidget>("E_GSM_GPRS_Password")));
}

TEST_F(ParGenUse, TabScrollsTheFocusedFieldIntoView) {
    Show_With([](TParGen_Values& v) { v[Select_Device] = QStringLiteral("2"); });
    // With the view at the top, focus given with the Tab reason must scroll the group until the
    // APN box is fully shown.
    Bar()->setValue(0);
    auto* apn = Find<QLineEdit>("E_GSM_GPRS_APN");
    apn->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_TRUE(Wholly_In_View(apn));
    // Shift+Tab from the OK button reaches the last field, which comes into view too.
    Bar()->setValue(0);
    w->Btn_OK->setFocus(Qt::TabFocusReason);
    // Backtab from OK wraps backwards into the group. The focused widget is checked to lie inside
    // the scrolled content before its visibility is asserted.
    QTest::keyClick(w->Btn_OK, Qt::Key_Backtab, Qt::ShiftModifier);
    QApplication::processEvents();
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    ASSERT_TRUE(w->CPG->widget()->isAncestorOf(focused)) << focused->objectName().toStdString();
    EXPECT_TRUE(Wholly_In_View(focused)) << focused->objectName().toStdString();
    // And Tab from a field into the next one below the visible area.
    Bar()->setValue(0);
    auto* user = Find<QLineEdit>("E_GSM_GPRS_UserName");
    user->setFocus(Qt::TabFocusReason);
    // setFocus already scrolls the user-name box into view, so the view is reset a second time to
    // put the next field below the visible area before Tab is pressed.
    Bar()->setValue(0);
    QTest::keyClick(user, Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), Find<QWidget>("E_GSM_GPRS_Password"));
    // On failure, the field's viewport y and the bar's position are printed to show how far the
    // scroll fell short.
    EXPECT_TRUE(Wholly_In_View(QApplication::focusWidget()))
        << In_View(QApplication::focusWidget()).y() << " " << Bar()->value() << "/" << Bar()->maximum();
}

// Dark pixels in a rendering of the box: its text is visible.
int Ink(QWidget* box) {
    // The widget is rendered with grab, and pixels whose qGray level (0 to 255) is under 100 are
    // counted. The tests require more than 50 such pixels as evidence that text was drawn.
    const QImage image = box->grab().toImage();
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 100) ++ink;
    return ink;
}

TEST_F(ParGenUse, MultiLineBoxesShowTheirTextAfterEveryShowing) {
    Show_With([](TParGen_Values& v) {
        v[TLS_Enable] = QStringLiteral("1");
        v[TLS_En_Client_Auth] = QStringLiteral("1");
        v[TLS_Client_Auth_Certificate] = QStringLiteral("-----BEGIN CERTIFICATE-----");
    });
    auto* cert = Find<QPlainTextEdit>("E_TLS_Client_Cert");
    // The box is brought into the visible area before it is rendered, so the ink count reflects
    // its text and not its position.
    w->CPG->Show_Control(cert);
    const int shown = Ink(cert);
    EXPECT_GT(shown, 50);
    // The first pass leaves with Cancel and the second with OK. Each pass types a new line and
    // "MIIB" at the end, then reopens the window and renders the box again.
    for (const bool ok : {false, true}) {
        cert->setFocus();
        cert->moveCursor(QTextCursor::End);
        QTest::keyClick(cert, Qt::Key_Return);
        QTest::keyClicks(cert, QStringLiteral("MIIB"));
        if (ok)
            QTest::mouseClick(w->Btn_OK, Qt::LeftButton);
        else
            QTest::mouseClick(w->Btn_Cancel, Qt::LeftButton);
        QApplication::processEvents();
        // The window must really close on both buttons, so the following Show is a new showing.
        ASSERT_FALSE(w->isVisible());
        Show();
        w->CPG->Show_Control(cert);
        QApplication::processEvents();
        EXPECT_GT(Ink(cert), 50) << (ok ? "after OK" : "after Cancel");
        // What is typed goes where the user sees it: at the start of the shown text.
        EXPECT_EQ(cert->textCursor().position(), 0);
    }
    // Only one "\nMIIB" remains: the line typed before Cancel did not survive, and the line typed
    // before OK did.
    EXPECT_EQ(w->Values()[TLS_Client_Auth_Certificate], QStringLiteral("-----BEGIN CERTIFICATE-----\nMIIB"));
}

TEST_F(ParGenUse, WindowOpensWithinTheAvailableScreenArea) {
    // As at a large scale factor: the window's own size is taller than the screen.
    const QRect area = w->screen()->availableGeometry();
    // The window is made 250 px taller than the available area before showing. Show must then fit
    // it, frame included, inside the screen.
    w->resize(w->width(), area.height() + 250);
    Show();
    EXPECT_LE(w->frameGeometry().height(), area.height());
    // The client height plus the dialog's frame allowance must also fit, not only the frame
    // geometry reported by the platform.
    EXPECT_LE(w->height() + TDialog::Frame_Allowance_Height, area.height());
    EXPECT_TRUE(area.contains(w->geometry()));
    // The OK button's global rectangle must lie inside the area, so it can be reached after the
    // window is fitted.
    const QRect ok(w->Btn_OK->mapToGlobal(QPoint(0, 0)), w->Btn_OK->size());
    EXPECT_TRUE(area.contains(ok));
    // The content still reaches its end by scrolling.
    Expect_Range_Spans_Content();
}

TEST_F(ParGenUse, LeavingWithChangesAsksFirst) {
    Show();
    // Unchanged: Escape closes without a question.
    QTest::keyClick(w.get(), Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(messages.shown.isEmpty());

    Show();
    auto* server = Find<QLineEdit>("E_MQTT_Server");
    server->setText(QStringLiteral("changed"));
    // The scripted "No" answers the discard question. The window stays open and keeps the edited
    // text.
    messages.answers = {TMsg_Answer::No};
    QTest::keyClick(w.get(), Qt::Key_Escape);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].icon, TMsg_Icon::Confirmation);
    EXPECT_EQ(messages.shown[0].text, T(Txt_Discard_Changes));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(server->text(), QStringLiteral("changed"));

    // Cancel asks the same question: "No" keeps the window open, and "Yes" closes it as rejected.
    // That makes three questions in all, one for Escape and two for Cancel.
    messages.answers = {TMsg_Answer::No};
    QTest::mouseClick(w->Btn_Cancel, Qt::LeftButton);
    EXPECT_TRUE(w->isVisible());
    messages.answers = {TMsg_Answer::Yes};
    QTest::mouseClick(w->Btn_Cancel, Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->result(), QDialog::Rejected);
    EXPECT_EQ(messages.shown.size(), 3);
}

TEST_F(ParGenUse, RefusedValueIsFocusedShownAndMarkedUntilItChanges) {
    Show();
    auto* byte = Find<QLineEdit>("E_OPC_UA_Client_IP1");
    // This text is refused when OK is pressed. The panel is then collapsed and the view scrolled
    // away, so the test shows that OK expands the panel, focuses the box and scrolls it into view.
    byte->setText(QStringLiteral("300"));
    w->Panel(pargen::TPanel::OPC_UA_Client)->Collapse();
    Bar()->setValue(Bar()->maximum());
    QTest::mouseClick(w->Btn_OK, Qt::LeftButton);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.last(), T(806));
    EXPECT_TRUE(w->isVisible());
    QApplication::processEvents();
    EXPECT_TRUE(w->Panel(pargen::TPanel::OPC_UA_Client)->Expanded());
    EXPECT_EQ(QApplication::focusWidget(), byte);
    EXPECT_TRUE(Wholly_In_View(byte));
    // The refused box stays marked, both through Marked() and the faulty property, until its text
    // changes.
    EXPECT_EQ(w->Marked(), byte);
    EXPECT_TRUE(byte->property(TFParGen::Faulty_Property).toBool());
    // One Backspace turns "300" into "30", and that edit alone clears both marks.
    QTest::keyClick(byte, Qt::Key_Backspace);
    EXPECT_EQ(w->Marked(), nullptr);
    EXPECT_FALSE(byte->property(TFParGen::Faulty_Property).toBool());
}

// Stored values longer than their box: shown whole, typing cannot lengthen them, and the
// check names them instead of saving them cut.
struct Long_Case {
    // The parameter whose stored value is made too long.
    TPar param;
    // Object name of the line edit that shows this parameter.
    const char* control;
    // Stored text longer than the parameter's maxLength. It is shown in full even though typing
    // cannot extend it.
    const char* stored;
};

class ParGenLongValues : public ParGenUse, public ::testing::WithParamInterface<Long_Case> {};

TEST_P(ParGenLongValues, ShownWholeAndNamedByTheCheck) {
    const Long_Case& c = GetParam();
    Show_With([&](TParGen_Values& v) {
        v[Select_Device] = QStringLiteral("2");
        v[c.param] = QString::fromLatin1(c.stored);
    });
    // The file's bytes are kept so the test can prove that a refused OK writes nothing.
    const QByteArray before = Read_All(program.Files.File_ParGen);
    auto* box = Find<QLineEdit>(c.control);
    EXPECT_EQ(box->text().toStdString(), c.stored);
    box->setFocus();
    // The cursor goes to the end without selecting anything. A typed "9" must leave the text
    // unchanged, because the box is already past its limit.
    box->end(false);
    QTest::keyClicks(box, QStringLiteral("9"));
    EXPECT_EQ(box->text().toStdString(), c.stored);
    QTest::mouseClick(w->Btn_OK, Qt::LeftButton);
    const TParGen_Param& p = ParGen_Param(c.param);
    ASSERT_EQ(messages.shown.size(), 1);
    // The expected message is built from the trimmed label, the stored length and the limit. For
    // "1234567890" the stored length is 10, followed by the PIN's maxLength.
    EXPECT_EQ(messages.last().toStdString(), T(Txt_Value_Too_Long)
                                                 .arg(T(p.labelText).trimmed())
                                                 .arg(qsizetype(qstrlen(c.stored)))
                                                 .arg(p.maxLength)
                                                 .toStdString());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(Read_All(program.Files.File_ParGen), before);
    // Shortening it by hand is possible, and then it passes.
    box->setFocus();
    box->end(false);
    // Backspace runs until the text is exactly maxLength long. The loop is capped at 100 presses,
    // so a box that never shortens cannot hang the test.
    for (int i = 0; i < 100 && box->text().size() > p.maxLength; ++i) QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text().size(), p.maxLength);
    // Earlier messages are cleared, so the second OK is judged on its own messages.
    messages.clear();
    QTest::mouseClick(w->Btn_OK, Qt::LeftButton);
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.last().toStdString();
    EXPECT_FALSE(w->isVisible());
}

// Three boxes with stored values longer than they accept: a device name, a PIN and a GSM user
// name.
INSTANTIATE_TEST_SUITE_P(Boxes, ParGenLongValues,
                         ::testing::Values(Long_Case{Eth_Conn_Device_Name, "E_EthConn_Device_Name",
                                                     "gateway-0123456789-0123456789-0123456789"},
                                           Long_Case{GSM_GPRS_PIN, "E_GSM_GPRS_PIN", "1234567890"},
                                           Long_Case{GSM_GPRS_USERNAME, "E_GSM_GPRS_UserName",
                                                     "user-0123456789-0123456789-0123456789"}));

// Values the image build refuses are refused by the window and the project check with the
// build's own message.
struct Refused_Case {
    // Readable case name, turned into the test's name by Case_Name.
    const char* description;
    TPar param;
    // Value that the image build refuses for this parameter.
    QString value;
};

class ParGenBuildRules : public ParGenUse, public ::testing::WithParamInterface<Refused_Case> {};

TEST_P(ParGenBuildRules, WindowCheckAndBuildGiveTheSameMessage) {
    const Refused_Case& c = GetParam();
    Show_With([&](TParGen_Values& v) { v[Select_Device] = QStringLiteral("2"); });
    // Control returns a widget. The cast yields null if it is not a line edit, and the assertion
    // then stops the case.
    auto* box = qobject_cast<QLineEdit*>(w->Control(c.param));
    ASSERT_NE(box, nullptr);
    box->setText(c.value);
    QTest::mouseClick(w->Btn_OK, Qt::LeftButton);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->Marked(), box);
    // The window's message is kept as the reference text for the file check and the build.
    const QString windowSays = messages.last();

    // The same value stored by other means: the check and the build say the same.
    TParGen_Values v = w->Values();
    // The window's current values are saved directly to the file, bypassing the window's check, so
    // the file check and the build both meet the refused value.
    ASSERT_TRUE(Save_ParGen(program.Files.File_ParGen, v));
    const TFile_Check check = Check_ParGen_File(program.Files.File_ParGen, image::Par_Gen_Check_Refusal);
    EXPECT_EQ(check.result, TFile_Check::Failed);
    EXPECT_EQ(check.message.Text().toStdString(), windowSays.toStdString());
    TImage_Banks banks;
    QString buildSays;
    // The build must fail on the project directory, and the text it reports must match the
    // window's text exactly.
    EXPECT_FALSE(Compile_Device_Image(program.Dir_Project, banks, buildSays));
    EXPECT_EQ(buildSays.toStdString(), windowSays.toStdString());
}

// Each case gives a value the build refuses: a character above U+00FF in a name or server, and an
// APN of 600 bytes.
INSTANTIATE_TEST_SUITE_P(
    Values, ParGenBuildRules,
    ::testing::Values(Refused_Case{"device name above U+00FF", Eth_Conn_Device_Name,
                                   QStringLiteral("gate\u0100")},
                      Refused_Case{"APN of 600 bytes", GSM_GPRS_APN, QString(600, QLatin1Char('a'))},
                      Refused_Case{"NTP server above U+00FF", NTP_Server_URL, QStringLiteral("ntp\u20ac")}),
    [](const auto& info) { return test::Case_Name(info.param.description); });

} // namespace
} // namespace quillon

namespace quillon {
namespace {

TEST_F(ParGenUse, SecretsAreMaskedUntilShown) {
    Show_With([](TParGen_Values& v) {
        v[Select_Device] = QStringLiteral("2");
        v[GSM_GPRS_PIN] = QStringLiteral("1234");
        v[GSM_GPRS_PASSWORD] = QStringLiteral("mobile-secret");
    });
    for (const char* name :
         {"E_WiFi2_Password", "E_GSM_GPRS_PIN", "E_GSM_GPRS_Password", "E_TLS_Client_Cert_Key_Pass"}) {
        auto* edit = Find<QLineEdit>(name);
        EXPECT_EQ(edit->echoMode(), QLineEdit::Password) << name;
        // Each masked line edit carries a child action named after it plus "_Show". Triggering the
        // action toggles its echo mode between Password and Normal.
        auto* show = edit->findChild<QAction*>(QString::fromLatin1(name) + QStringLiteral("_Show"));
        ASSERT_NE(show, nullptr) << name;
        EXPECT_EQ(show->toolTip(), T(Txt_Show));
        show->trigger();
        EXPECT_EQ(edit->echoMode(), QLineEdit::Normal) << name;
        show->trigger();
        EXPECT_EQ(edit->echoMode(), QLineEdit::Password) << name;
    }
    // The multi-line MQTT password: nothing of its text is drawn until it is shown.
    auto* mqtt = Find<QPlainTextEdit>("E_MQTT_Password");
    mqtt->setPlainText(QStringLiteral("broker-secret"));
    w->CPG->Show_Control(mqtt);
    QApplication::processEvents();
    auto* eye = mqtt->findChild<QToolButton*>(QStringLiteral("E_MQTT_Password_Show"));
    ASSERT_NE(eye, nullptr);
    EXPECT_EQ(eye->toolTip(), T(Txt_Show));
    // "broker-secret" and "other-secret!" are both 13 characters long. Equal images for the two
    // therefore show that only length-dependent bullets are drawn, never the characters
    // themselves.
    const QImage masked = mqtt->viewport()->grab().toImage();
    mqtt->setPlainText(QStringLiteral("other-secret!"));
    EXPECT_EQ(mqtt->viewport()->grab().toImage(), masked); // same length: the same bullets
    // The eye button's first click shows the text, so the image changes; the second click restores
    // the identical masked image.
    QTest::mouseClick(eye, Qt::LeftButton);
    EXPECT_NE(mqtt->viewport()->grab().toImage(), masked);
    QTest::mouseClick(eye, Qt::LeftButton);
    EXPECT_EQ(mqtt->viewport()->grab().toImage(), masked);
    // Masking affects only drawing: Values() returns the real text that was set.
    EXPECT_EQ(w->Values()[MQTT_Password], QStringLiteral("other-secret!"));
    // Masked or not, the value is kept and saved as it is.
    EXPECT_EQ(Find<QLineEdit>("E_GSM_GPRS_Password")->text(), QStringLiteral("mobile-secret"));
    QTest::mouseClick(w->Btn_OK, Qt::LeftButton);
    // The saved file holds the password in plain form inside its element.
    EXPECT_TRUE(
        Read_All(program.Files.File_ParGen).contains("<GSM_GPRS_PASSWORD>mobile-secret</GSM_GPRS_PASSWORD>"));
}

TEST_F(ParGenUse, SecretsStartMaskedEveryTimeTheWindowOpens) {
    Show_With([](TParGen_Values& v) {
        v[Select_Device] = QStringLiteral("2");
        v[GSM_GPRS_PASSWORD] = QStringLiteral("mobile-secret");
    });
    auto* edit = Find<QLineEdit>("E_GSM_GPRS_Password");
    auto* show = edit->findChild<QAction*>(QStringLiteral("E_GSM_GPRS_Password_Show"));
    ASSERT_NE(show, nullptr);
    auto* mqtt = Find<QPlainTextEdit>("E_MQTT_Password");
    auto* eye = mqtt->findChild<QToolButton*>(QStringLiteral("E_MQTT_Password_Show"));
    ASSERT_NE(eye, nullptr);
    // Both secrets are unmasked before leaving. No text was changed, so Cancel closes without a
    // question.
    show->trigger();
    eye->click();
    ASSERT_EQ(edit->echoMode(), QLineEdit::Normal);
    ASSERT_TRUE(eye->isChecked());
    QTest::mouseClick(w->Btn_Cancel, Qt::LeftButton);
    Show();
    // After reopening, echo modes and toggle states are reset to masked, whatever they were when
    // the window closed.
    EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(show->isChecked());
    EXPECT_FALSE(eye->isChecked());
    // Masked again: the box draws the same as any other masked text of its length.
    mqtt->setPlainText(QStringLiteral("broker-secret"));
    w->CPG->Show_Control(mqtt);
    QApplication::processEvents();
    // The same-length comparison as above shows that the multi-line box is drawing bullets again.
    const QImage masked = mqtt->viewport()->grab().toImage();
    mqtt->setPlainText(QStringLiteral("other-secret!"));
    EXPECT_EQ(mqtt->viewport()->grab().toImage(), masked);
}

TEST_F(ParGenUse, TabGoesFromFieldToFieldPastTheHeadersOfOpenPanels) {
    Show_With([](TParGen_Values& v) { v[Select_Device] = QStringLiteral("2"); });
    QWidget* first = Find<QWidget>("CB_Select_Device_Device");
    first->setFocus(Qt::TabFocusReason);
    // Around the whole window: never a header of an open panel.
    int headers = 0, fields = 0;
    // Tab is pressed until focus returns to the first field, with a cap of 200 presses so a cycle
    // that never returns still ends. Any panel header reached must belong to a collapsed panel.
    for (int i = 0; i < 200; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* f = QApplication::focusWidget();
        ASSERT_NE(f, nullptr);
        if (auto* panel = qobject_cast<TCategory_Panel*>(f)) {
            EXPECT_FALSE(panel->Expanded()) << f->objectName().toStdString();
            ++headers;
        } else {
            ++fields;
        }
        if (f == first) break;
    }
    EXPECT_EQ(QApplication::focusWidget(), first);
    // More than 10 fields reached shows that the cycle went through the window's fields rather
    // than bouncing between a few widgets.
    EXPECT_GT(fields, 10);
    // A closed panel's header is a stop, so that the keyboard can open it again.
    TCategory_Panel* mqtt = w->Panel(pargen::TPanel::MQTT);
    mqtt->Collapse();
    // A collapsed header accepts Tab focus, and Space opens it. Once expanded, the header leaves
    // the Tab chain.
    EXPECT_TRUE(mqtt->focusPolicy() & Qt::TabFocus);
    mqtt->setFocus(Qt::TabFocusReason);
    QTest::keyClick(mqtt, Qt::Key_Space);
    EXPECT_TRUE(mqtt->Expanded());
    EXPECT_FALSE(mqtt->focusPolicy() & Qt::TabFocus);
    // Typed text after Tab lands in a field, never on a header.
    auto* user = Find<QLineEdit>("E_GSM_GPRS_UserName");
    // Tab from the user name goes straight to the password box, not to any header between them.
    user->setFocus(Qt::TabFocusReason);
    QTest::keyClick(user, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Find<QWidget>("E_GSM_GPRS_Password"));
}

TEST_F(ParGenUse, CertificateBoxesLoadFromAFile) {
    Show_With([](TParGen_Values& v) {
        v[TLS_Enable] = QStringLiteral("1");
        v[TLS_En_Server_Auth] = QStringLiteral("1");
        v[TLS_En_Client_Auth] = QStringLiteral("1");
    });
    const QString pem = home.filePath(QStringLiteral("client.pem"));
    // The file uses CRLF line endings. Each loaded box must hold LF endings only.
    test::Write_All(pem,
                    "-----BEGIN CERTIFICATE-----\r\nMIIBszCCAVmgAwIBAgIU\r\n-----END CERTIFICATE-----\r\n");
    // The chooser is replaced so that no file dialog opens; each Load button reads the given path.
    w->Choose_File = [&] { return pem; };
    for (const char* name : {"E_TLS_Server_Cert", "E_TLS_Client_Cert", "E_TLS_Client_Cert_Key"}) {
        auto* memo = Find<QPlainTextEdit>(name);
        auto* load = memo->findChild<QToolButton*>(QString::fromLatin1(name) + QStringLiteral("_Load"));
        ASSERT_NE(load, nullptr) << name;
        EXPECT_EQ(load->toolTip(), T(Txt_Load_From_File));
        // The box is brought into view before its Load button is clicked.
        w->CPG->Show_Control(memo);
        QTest::mouseClick(load, Qt::LeftButton);
        EXPECT_EQ(
            memo->toPlainText(),
            QStringLiteral("-----BEGIN CERTIFICATE-----\nMIIBszCCAVmgAwIBAgIU\n-----END CERTIFICATE-----\n"))
            << name;
    }
    // A file that cannot be read is told and the box keeps its text.
    w->Choose_File = [&] { return home.filePath(QStringLiteral("missing.pem")); };
    auto* key = Find<QPlainTextEdit>("E_TLS_Client_Cert_Key");
    w->Load_From_File(TLS_Client_Auth_Key);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].icon, TMsg_Icon::Error);
    EXPECT_TRUE(messages.last().contains(QStringLiteral("missing.pem")));
    EXPECT_TRUE(key->toPlainText().startsWith(QStringLiteral("-----BEGIN CERTIFICATE-----")));
}

} // namespace
} // namespace quillon
