/*
 * Asks the user whether to trust a server certificate that is not trusted yet. The constructor
 * lays out six read-only rows, a warnings label and a third panel button. Show_Check fills them
 * from the scanner's check and resets the answer. Decide runs the window modally and turns the way
 * it closed into Refuse, Once or Always. Set_Lang reads every text again and puts the server's
 * address into the question, so Show_Check calls it only after storing that address.
 */
#include "opcua/ui/UTrust_Server_Certificate.h"

#include "lang/core/Text_Table.h"
#include "opcua/core/UA_Texts.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillon {

namespace {

constexpr int Txt_Cancel = 1426;
constexpr int Client_Height = 360;

} // namespace

TFTrust_Server_Certificate::TFTrust_Server_Certificate(TProgram& program, TPlatform& platform,
                                                       QWidget* parent)
    : TDialog(program, platform, parent) {
    setObjectName(QStringLiteral("FTrust_Server_Certificate"));
    auto* outer = new QVBoxLayout(P_Body);
    outer->setContentsMargins(12, 10, 12, 6);
    auto* form = new QFormLayout();
    // Each row pairs a label with a read-only edit, so the certificate's texts can be selected but
    // not changed.
    const auto row = [&](QLabel*& label, QLineEdit*& edit, const char* name) {
        label = new QLabel(P_Body);
        edit = new QLineEdit(P_Body);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setReadOnly(true);
        form->addRow(label, edit);
    };
    row(L_Subject, E_Subject, "E_Subject");
    row(L_Issuer, E_Issuer, "E_Issuer");
    row(L_Valid_From, E_Valid_From, "E_Valid_From");
    row(L_Valid_Until, E_Valid_Until, "E_Valid_Until");
    row(L_Sha1, E_Sha1, "E_Sha1");
    row(L_Sha256, E_Sha256, "E_Sha256");
    outer->addLayout(form);
    L_Warnings = new QLabel(P_Body);
    L_Warnings->setObjectName(QStringLiteral("L_Warnings"));
    L_Warnings->setWordWrap(true);
    L_Warnings->setStyleSheet(QStringLiteral("color: #b00000"));
    outer->addWidget(L_Warnings);
    outer->addStretch(1);
    Btn_Trust_Always = Add_Panel_Button(QStringLiteral("Btn_Trust_Always"));
    // The safe answer is the default: Enter does not trust.
    Btn_OK->setDefault(false);
    Btn_Cancel->setDefault(true);
    // Setting m_answer before accept() is what lets Decide tell this button from Btn_OK, since
    // both close the window as Accepted.
    connect(Btn_Trust_Always, &QPushButton::clicked, this, [this] {
        m_answer = ua::TTrust_Answer::Always;
        accept();
    });
    Set_Client_Size(Client_Width, Client_Height);
    // m_url is still empty here; Show_Check calls Set_Lang again once the address is known.
    Set_Lang();
}

void TFTrust_Server_Certificate::Set_Lang() {
    setWindowTitle(ua::Certificate_Label(ua::CL_Title));
    L_Subject->setText(ua::Certificate_Label(ua::CL_Subject));
    L_Issuer->setText(ua::Certificate_Label(ua::CL_Issuer));
    L_Valid_From->setText(ua::Certificate_Label(ua::CL_Valid_From));
    L_Valid_Until->setText(ua::Certificate_Label(ua::CL_Valid_Until));
    L_Sha1->setText(ua::Certificate_Label(ua::CL_Sha1));
    L_Sha256->setText(ua::Certificate_Label(ua::CL_Sha256));
    Btn_OK->setText(ua::Certificate_Label(ua::CL_Trust_Once));
    Btn_Trust_Always->setText(ua::Certificate_Label(ua::CL_Trust_Always));
    Btn_Cancel->setText(T(Txt_Cancel));
    L_SW_Desc->setText(ua::Certificate_Label(ua::CL_Question).arg(m_url));
}

void TFTrust_Server_Certificate::Show_Check(const ua::TServer_Check& check) {
    m_url = check.url;
    // Resetting the answer keeps a Trust Always from an earlier showing from carrying over to this
    // one.
    m_answer = ua::TTrust_Answer::Refuse;
    Set_Lang();
    E_Subject->setText(QString::fromStdString(check.info.subject));
    E_Issuer->setText(QString::fromStdString(check.info.issuer));
    E_Valid_From->setText(ua::Utc_Text(check.info.notBefore));
    E_Valid_Until->setText(ua::Utc_Text(check.info.notAfter));
    E_Sha1->setText(ua::Thumbprint_Text(check.info.sha1));
    E_Sha256->setText(ua::Thumbprint_Text(check.info.sha256));
    // Moving the cursor to 0 makes long subjects and thumbprints show their beginning rather than
    // their end.
    for (QLineEdit* e : {E_Subject, E_Issuer, E_Sha1, E_Sha256}) e->setCursorPosition(0);
    QStringList warnings;
    // A replaced certificate first and in bold: it may be someone posing as the server.
    if (check.Changed())
        warnings << QStringLiteral("<b>%1</b>")
                        .arg(T(ua::Txt_Trust_Changed)
                                 .arg(check.url, QString::fromStdString(check.info.sha1), check.previousSha1)
                                 .toHtmlEscaped());
    // The label shows rich text (bold, <br>), so each message is escaped to keep its characters
    // from being read as markup.
    for (const TMessage& w : check.warnings) warnings << w.Text().toHtmlEscaped();
    L_Warnings->setText(warnings.join(QStringLiteral("<br>")));
    // With no warnings the label is hidden, so it leaves no empty space.
    L_Warnings->setVisible(!warnings.isEmpty());
}

ua::TTrust_Answer TFTrust_Server_Certificate::Decide(const ua::TServer_Check& check) {
    Show_Check(check);
    const int result = exec();
    // Cancel, Escape and closing the window all give a result other than Accepted, so each
    // refuses.
    if (result != QDialog::Accepted) return ua::TTrust_Answer::Refuse;
    // Btn_OK leaves m_answer at the Refuse that Show_Check set, so any accept that is not Always
    // counts as Once.
    return m_answer == ua::TTrust_Answer::Always ? ua::TTrust_Answer::Always : ua::TTrust_Answer::Once;
}

} // namespace quillon
