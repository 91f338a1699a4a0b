#pragma once
// The program's own OPC UA certificate as a page of the options dialog: shown, exported for a
// server's administrator, renewed. The certificate costs a key pair the first time, so it is
// loaded (created on first use) when the page is opened. Below it, the server certificates
// trusted always, each of which can be removed.
#include "shell/core/Platform.h"
#include "shell/ui/TOptions_Page.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace quillon {

class TProgram;

class TOwn_Certificate_Page : public TOptions_Page {
public:
    TOwn_Certificate_Page(TProgram& program, TPlatform& platform, QWidget* parent = nullptr);

    QLineEdit* E_Own_Subject = nullptr;
    QLineEdit* E_Own_Valid_Until = nullptr;
    QLineEdit* E_Own_Sha1 = nullptr;
    QLabel* L_Own_Error = nullptr;
    QPushButton* Btn_Export_Certificate = nullptr;
    QPushButton* Btn_Renew_Certificate = nullptr;
    QLabel* L_Trusted = nullptr;
    QTableWidget* ACG_Trusted = nullptr; // subject, SHA-1 thumbprint, valid from, valid until
    QPushButton* Btn_Remove_Trust = nullptr;
    // Picks the file to export to (tests set it; otherwise the save dialog). Ending ".pem"
    // writes PEM, anything else DER.
    std::function<QString()> Choose_Export_File;

    QString Title() const override;
    void Set_Lang() override;
    void Opened() override {
        Show_Own_Certificate();
        Show_Trusted();
    }
    void Show_Own_Certificate(bool renew = false);
    void Btn_Export_CertificateClick();
    void Btn_Renew_CertificateClick();
    // Lists the trusted server certificates again.
    void Show_Trusted();
    // Asks, then ends the trust of the selected certificate.
    void Btn_Remove_TrustClick();

private:
    TProgram& m_program;
    TPlatform& m_platform;
};

} // namespace quillon
