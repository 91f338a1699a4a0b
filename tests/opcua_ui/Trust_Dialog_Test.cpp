// The question about an untrusted server certificate, driven through its real widgets.
#include "lang/core/Text_Table.h"
#include "opcua/core/UA_Crypto.h"
#include "opcua/core/UA_Pki.h"
#include "opcua/core/UA_Texts.h"
#include "opcua/ui/UTrust_Server_Certificate.h"
#include "shell/core/Program.h"
#include "support/ScriptedMessages.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace quillon {
namespace {

ua::TServer_Check Check_Of_New_Certificate() {
    ua::TServer_Check check;
    check.url = QStringLiteral("opc.tcp://127.0.0.9:4840");
    ua::TRsa_Key key;
    std::string error;
    EXPECT_TRUE(ua::Create_Application_Certificate("Plant server", "urn:plant", "plant-host", 10, check.der,
                                                   key, error));
    EXPECT_TRUE(ua::Read_Certificate(check.der, check.info, error));
    return check;
}

// Deriving from Scripted_Platform gives each test the platform the dialogs are built with.
class Trust_Dialog : public ::testing::Test, protected test::Scripted_Platform {
protected:
    QTemporaryDir home;
    TProgram program;
    void SetUp() override { program.Set_Program_Folder(home.path()); }
};

TEST_F(Trust_Dialog, Shows_The_Certificate_And_What_Is_Odd) {
    TFTrust_Server_Certificate d(program, platform);
    ua::TServer_Check check = Check_Of_New_Certificate();
    check.warnings << TMessage(ua::Txt_Trust_Host_Differs,
                               {QStringLiteral("127.0.0.9"), QStringLiteral("plant-host")});
    // A thumbprint of an earlier certificate, so the dialog must show it among the warnings.
    check.previousSha1 = QStringLiteral("00112233445566778899AABBCCDDEEFF00112233");
    d.Show_Check(check);
    d.show();
    EXPECT_TRUE(d.E_Subject->text().contains(QLatin1String("CN=Plant server")))
        << d.E_Subject->text().toStdString();
    // A self-signed certificate names itself as issuer, so both fields match.
    EXPECT_EQ(d.E_Issuer->text(), d.E_Subject->text()); // self-signed
    EXPECT_TRUE(d.E_Valid_From->text().endsWith(QLatin1String("UTC")));
    // The thumbprint is shown as hex pairs split by colons; with the colons removed it must equal
    // the one read from the certificate.
    EXPECT_EQ(d.E_Sha1->text().remove(QLatin1Char(':')), QString::fromStdString(check.info.sha1));
    // 32 bytes as two hex digits each, plus 31 colons between them: 64 + 31 = 95 characters.
    EXPECT_EQ(d.E_Sha256->text().size(), 32 * 3 - 1);
    EXPECT_TRUE(d.E_Sha1->isReadOnly());
    EXPECT_TRUE(d.L_Warnings->isVisible());
    EXPECT_TRUE(d.L_Warnings->text().contains(QLatin1String("plant-host")));
    EXPECT_TRUE(d.L_Warnings->text().contains(QLatin1String("<b>WARNING")));
    EXPECT_TRUE(d.L_Warnings->text().contains(check.previousSha1));
    EXPECT_TRUE(d.L_SW_Desc->text().contains(check.url));
    EXPECT_EQ(d.Btn_OK->text(), QStringLiteral("Trust once"));
    EXPECT_EQ(d.Btn_Trust_Always->text(), QStringLiteral("Trust always"));
    EXPECT_EQ(d.Btn_Cancel->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(d.L_Sha1->text(), QStringLiteral("SHA-1 thumbprint"));
    // Nothing odd: no warning shown.
    d.Show_Check(Check_Of_New_Certificate());
    EXPECT_FALSE(d.L_Warnings->isVisible());
}

TEST_F(Trust_Dialog, Each_Button_Gives_Its_Answer) {
    struct Case {
        const char* button; // object name; empty: the Escape key
        ua::TTrust_Answer answer;
    };
    const Case cases[] = {
        {"Btn_OK", ua::TTrust_Answer::Once},
        {"Btn_Trust_Always", ua::TTrust_Answer::Always},
        {"Btn_Cancel", ua::TTrust_Answer::Refuse},
        {"", ua::TTrust_Answer::Refuse},
    };
    const ua::TServer_Check check = Check_Of_New_Certificate();
    // Each case gets a new dialog. The queued action fires once Decide's modal loop runs, and
    // Decide returns the answer of that button or key.
    for (const Case& c : cases) {
        // The button name labels any failure; the Escape case has an empty label.
        SCOPED_TRACE(c.button);
        TFTrust_Server_Certificate d(program, platform);
        QTimer::singleShot(0, &d, [&] {
            if (*c.button)
                QTest::mouseClick(d.findChild<QPushButton*>(QString::fromLatin1(c.button)), Qt::LeftButton);
            else
                QTest::keyClick(&d, Qt::Key_Escape);
        });
        EXPECT_EQ(d.Decide(check), c.answer);
    }
}

// Enter in the window does not trust by mistake.
TEST_F(Trust_Dialog, Enter_Refuses) {
    TFTrust_Server_Certificate d(program, platform);
    // Return pressed in the read-only thumbprint field triggers the default action, which must be
    // Refuse rather than either kind of trust.
    QTimer::singleShot(0, &d, [&] { QTest::keyClick(d.E_Sha1, Qt::Key_Return); });
    EXPECT_EQ(d.Decide(Check_Of_New_Certificate()), ua::TTrust_Answer::Refuse);
}

} // namespace
} // namespace quillon
