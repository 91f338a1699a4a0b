#pragma once
// The server dialog: enable, address, authorization with its user name and password or
// certificate and key, security type and policy, mnemonic. Rows follow the authorization.
#include "opcua/core/OPC_UA_Client_Config.h"
#include "shell/ui/TDialog.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

namespace quillon {

class TFOPC_UA_Add_Server : public TDialog {
    Q_OBJECT
public:
    static constexpr int Client_Width = 407;

    TFOPC_UA_Add_Server(TProgram& program, TPlatform& platform, QWidget* parent = nullptr);

    int FormType = 1; // 1: add, 2: modify

    QCheckBox* CB_OPC_UA_Server_Enable = nullptr;
    QLineEdit* E_Server_Add = nullptr;
    QComboBox* CB_Auth = nullptr;
    QLineEdit* E_User = nullptr;
    QLineEdit* E_Pass = nullptr;
    QPlainTextEdit* RE_Certificate = nullptr;
    QPlainTextEdit* RE_Priv_Key = nullptr;
    QComboBox* CB_Sec_Type = nullptr;
    QComboBox* CB_Sec_Policy = nullptr;
    QLineEdit* E_Mnemonic = nullptr;
    // Beside the certificate and key boxes: load a PEM file into the box.
    QToolButton* Btn_Load_Certificate = nullptr;
    QToolButton* Btn_Load_Priv_Key = nullptr;
    // Picks the file to load (tests set it; otherwise the platform's open dialog).
    std::function<QString()> Choose_File;

    void Set_Lang() override;
    void FormShow();
    void Change_Fields();
    void Check_Authorization();
    bool Controlla_Dati();
    void Btn_OKClick() override;

    // The dialog's fields to and from a server record (its variables untouched).
    void Fill_From(const TOPC_UA_Server& server);
    void Store_Into(TOPC_UA_Server& server) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct TRow {
        QWidget* label;
        QWidget* field;
    };
    QList<TRow>
        m_rows; // enable, address, authorization, user, password, certificate, key, type, policy, mnemonic
    void Place(int row, int labelTop, int fieldTop, bool shown);
};

} // namespace quillon
