#pragma once
// The question about a server certificate that is not trusted yet: subject, issuer, validity
// and thumbprints, what is odd about it (another host name, a certificate that replaces one
// trusted before, told loudly), and the answer: trust once, trust always or cancel.
#include "opcua/core/UA_Pki.h"
#include "shell/ui/TDialog.h"

class QLabel;
class QLineEdit;

namespace quillon {

class TFTrust_Server_Certificate : public TDialog, public ua::ITrust_Decision {
    Q_OBJECT
public:
    static constexpr int Client_Width = 800;

    TFTrust_Server_Certificate(TProgram& program, TPlatform& platform, QWidget* parent = nullptr);

    QLabel* L_Subject = nullptr;
    QLabel* L_Issuer = nullptr;
    QLabel* L_Valid_From = nullptr;
    QLabel* L_Valid_Until = nullptr;
    QLabel* L_Sha1 = nullptr;
    QLabel* L_Sha256 = nullptr;
    QLineEdit* E_Subject = nullptr;
    QLineEdit* E_Issuer = nullptr;
    QLineEdit* E_Valid_From = nullptr;
    QLineEdit* E_Valid_Until = nullptr;
    QLineEdit* E_Sha1 = nullptr;
    QLineEdit* E_Sha256 = nullptr;
    QLabel* L_Warnings = nullptr;
    // Btn_OK trusts once, Btn_Trust_Always keeps the certificate, Btn_Cancel refuses it.
    QPushButton* Btn_Trust_Always = nullptr;

    void Set_Lang() override;
    // Fills the window from `check` (the scanner's question).
    void Show_Check(const ua::TServer_Check& check);
    // Shows the window modally and gives the answer.
    ua::TTrust_Answer Decide(const ua::TServer_Check& check) override;
    ua::TTrust_Answer Answer() const { return m_answer; }

private:
    ua::TTrust_Answer m_answer = ua::TTrust_Answer::Refuse;
    QString m_url;
};

} // namespace quillon
