/*
 * A dialog that edits one OPC UA server record, placed by absolute geometry inside P_Body instead
 * of a layout. m_rows pairs each TRow index with its label and field. Change_Fields calls Place
 * for every row at fixed tops chosen by the authorization combo, hiding unused rows without
 * clearing them, then resizes the dialog. Fill_From and Store_Into move values between the widgets
 * and a TOPC_UA_Server through string conversions. FormShow runs on each show the program causes
 * and resets the fields in add mode. OK validates through opcua::Controlla_Dati and focuses the
 * field at fault.
 */
#include "opcua/ui/UOPC_UA_Add_Server.h"

#include "lang/core/Text_Table.h"
#include "shell/core/Shared_Texts.h"
#include "shell/ui/Secret_Fields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>

namespace quillon {

namespace {

// Row indices. Their order must match the `fields` list in the constructor and the Label_Text
// table, and Row_Count sizes both.
enum TRow : int {
    Enable,
    Address,
    Auth,
    User,
    Pass,
    Certificate,
    Key,
    Sec_Type,
    Sec_Policy,
    Mnemonic,
    Row_Count
};

// Label and hint texts of the rows, in row order (the check box has its caption only).
constexpr int Label_Text[Row_Count] = {1404, 1406, 1408, 1410, 1412, 1414, 1416, 1418, 1420, 1422};

// Text ids. The button hints sit at the id plus one, as Set_Lang reads Txt_OK + 1 and Txt_Cancel +
// 1.
enum : int {
    Txt_Caption_Add = 1400,
    Txt_Desc_Add = 1401,
    Txt_Caption_Modify = 1402,
    Txt_Desc_Modify = 1403,
    Txt_OK = 1424,
    Txt_Cancel = 1426,
};
// Place narrows the certificate and key boxes by this width plus a 4-pixel gap to make room for
// their load buttons.
constexpr int Load_Button_Width = 26;

constexpr int Label_Left = 12, Field_Left = 120, Field_Width = 275;
constexpr int Line_Height = 21, Box_Height = 89;
// The tops given in Change_Fields are dialog coordinates. Place subtracts Body_Top to turn them
// into P_Body coordinates.
constexpr int Body_Top = TDialog::Title_Height + 1; // the title panel and its line

} // namespace

TFOPC_UA_Add_Server::TFOPC_UA_Add_Server(TProgram& program, TPlatform& platform, QWidget* parent)
    : TDialog(program, platform, parent) {
    setObjectName(QStringLiteral("FOPC_UA_Add_Server"));
    const auto label = [this](int row) {
        auto* l = new QLabel(P_Body);
        l->setObjectName(QStringLiteral("L_Row_%1").arg(row));
        return l;
    };
    const auto line = [this](const char* name) {
        auto* e = new QLineEdit(P_Body);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    const auto box = [this](const char* name) {
        auto* e = new QPlainTextEdit(P_Body);
        e->setObjectName(QString::fromLatin1(name));
        e->setTabChangesFocus(true);
        e->setLineWrapMode(QPlainTextEdit::NoWrap);
        return e;
    };
    const auto list = [this](const char* name, QStringList items) {
        auto* c = new QComboBox(P_Body);
        c->setObjectName(QString::fromLatin1(name));
        c->addItems(items);
        return c;
    };
    // Turns a code/text table into combo items in table order, so a combo index is a row position
    // in that table. The Str_To_... and ..._To_Str conversions in Fill_From and Store_Into work on
    // that position.
    const auto texts = [](const auto& table) {
        QStringList t;
        for (const TCode_Text& row : table) t << QString::fromLatin1(row.text);
        return t;
    };
    CB_OPC_UA_Server_Enable = new QCheckBox(P_Body);
    CB_OPC_UA_Server_Enable->setObjectName(QStringLiteral("CB_OPC_UA_Server_Enable"));
    E_Server_Add = line("E_Server_Add");
    CB_Auth = list("CB_Auth", texts(Authorization_Table));
    E_User = line("E_User");
    E_Pass = line("E_Pass");
    RE_Certificate = box("RE_Certificate");
    RE_Priv_Key = box("RE_Priv_Key");
    CB_Sec_Type = list("CB_Sec_Type", texts(Security_Type_Table));
    CB_Sec_Policy = list("CB_Sec_Policy", texts(Security_Policy_Table));
    E_Mnemonic = line("E_Mnemonic");
    Add_Show_Toggle(E_Pass);
    // Makes a "..." button that fills the given box with the text of a file chosen through
    // Load_Text_File and Choose_File. The box stays unchanged when nothing is returned.
    const auto loader = [this](const char* name, QPlainTextEdit* box) {
        auto* load = new QToolButton(P_Body);
        load->setObjectName(QString::fromLatin1(name));
        load->setText(QStringLiteral("..."));
        connect(load, &QToolButton::clicked, this, [this, box] {
            if (const auto text = Load_Text_File(this, m_platform.messages, Choose_File)) {
                box->setPlainText(*text);
                box->setFocus();
            }
        });
        return load;
    };
    Btn_Load_Certificate = loader("Btn_Load_Certificate", RE_Certificate);
    Btn_Load_Priv_Key = loader("Btn_Load_Priv_Key", RE_Priv_Key);
    const QList<QWidget*> fields{
        CB_OPC_UA_Server_Enable, E_Server_Add, CB_Auth,     E_User,        E_Pass,
        RE_Certificate,          RE_Priv_Key,  CB_Sec_Type, CB_Sec_Policy, E_Mnemonic};
    // The enable row gets no label, because its check box carries its own caption. The loop in
    // Set_Lang skips null labels.
    for (int r = 0; r < Row_Count; ++r) m_rows.append(TRow{r == Enable ? nullptr : label(r), fields[r]});
    // Tab order follows the rows. The next four calls insert each load button after its box and
    // before the following field.
    for (int r = 0; r + 1 < Row_Count; ++r) setTabOrder(fields[r], fields[r + 1]);
    setTabOrder(RE_Certificate, Btn_Load_Certificate);
    setTabOrder(Btn_Load_Certificate, RE_Priv_Key);
    setTabOrder(RE_Priv_Key, Btn_Load_Priv_Key);
    setTabOrder(Btn_Load_Priv_Key, CB_Sec_Type);

    // An authorization change lays out the rows again. A security type change enables or resets
    // the policy.
    connect(CB_Auth, &QComboBox::currentIndexChanged, this, &TFOPC_UA_Add_Server::Change_Fields);
    connect(CB_Sec_Type, &QComboBox::currentIndexChanged, this, &TFOPC_UA_Add_Server::Check_Authorization);
    Btn_OK->setDefault(true);
    Set_Lang();
    // Gives every row its geometry before the first show.
    Change_Fields();
}

void TFOPC_UA_Add_Server::Set_Lang() {
    setWindowTitle(T(Txt_Caption_Add));
    L_SW_Desc->setText(T(Txt_Desc_Add));
    CB_OPC_UA_Server_Enable->setText(T(Label_Text[Enable]));
    for (int r = 0; r < Row_Count; ++r) {
        // The hint of each row sits one id after its label. For example, the Address row has label
        // 1406 and hint 1407.
        if (m_rows[r].label) static_cast<QLabel*>(m_rows[r].label)->setText(T(Label_Text[r]));
        m_rows[r].field->setToolTip(T(Label_Text[r] + 1));
    }
    for (QToolButton* load : {Btn_Load_Certificate, Btn_Load_Priv_Key})
        load->setToolTip(T(Txt_Load_From_File));
    Btn_OK->setText(T(Txt_OK));
    Btn_OK->setToolTip(T(Txt_OK + 1));
    Btn_Cancel->setText(T(Txt_Cancel));
    Btn_Cancel->setToolTip(T(Txt_Cancel + 1));
}

// Boxes are 89 pixels high, other rows 21. A field spans from its left edge to Field_Left +
// Field_Width, less the load button and its gap. Address: left 120, width 275. Certificate: width
// 275 − 30 = 245, with the button at 369, ending at 395. Enable: left 12, width 383.
void TFOPC_UA_Add_Server::Place(int row, int labelTop, int fieldTop, bool shown) {
    const TRow& r = m_rows[row];
    const int height = row == Certificate || row == Key ? Box_Height : Line_Height;
    if (r.label) {
        // Labels are 104 pixels wide (120 − 12 − 4) and 17 pixels high, ending 4 pixels before the
        // field column.
        r.label->setGeometry(Label_Left, labelTop - Body_Top, Field_Left - Label_Left - 4, 17);
        r.label->setVisible(shown);
    }
    const int left = row == Enable ? Label_Left : Field_Left;
    QToolButton* load = row == Certificate ? Btn_Load_Certificate : row == Key ? Btn_Load_Priv_Key : nullptr;
    const int width = Field_Width + Field_Left - left - (load ? Load_Button_Width + 4 : 0);
    r.field->setGeometry(left, fieldTop - Body_Top, width, height);
    r.field->setVisible(shown);
    if (load) {
        load->setGeometry(left + width + 4, fieldTop - Body_Top, Load_Button_Width, Line_Height + 2);
        load->setVisible(shown);
    }
}

void TFOPC_UA_Add_Server::Change_Fields() {
    // Rows at fixed positions (label top / field top) by authorization; hiding keeps the content.
    const int auth = CB_Auth->currentIndex();
    // Label tops for text rows lie 3 pixels below their field tops; the Enable check box has no
    // separate label.
    Place(Enable, 75, 75, true);
    Place(Address, 107, 104, true);
    Place(Auth, 139, 136, true);
    Place(User, 171, 168, auth == 1);
    Place(Pass, 203, 200, auth == 1);
    // The certificate shares top 168 with the user row. Only one of the two groups is visible,
    // since the authorization index decides which.
    Place(Certificate, 171, 168, auth == 2);
    Place(Key, 271, 268, auth == 2);
    // Security rows follow the last visible authorization row. Index 1 gives 232, 32 below the
    // password at 200. Index 2 gives 368, the key at 268 plus its 89-pixel height plus 11. Index 0
    // gives 168, the place of the hidden rows.
    const int typeTop = auth == 1 ? 232 : auth == 2 ? 368 : 168;
    Place(Sec_Type, typeTop + 3, typeTop, true);
    Place(Sec_Policy, typeTop + 35, typeTop + 32, true);
    Place(Mnemonic, typeTop + 67, typeTop + 64, true);
    const int mnemonicTop = typeTop + 64;
    // With index 0, the mnemonic top is 232, so the client height is Button_Panel_Height + 232 +
    // 21 + 15.
    Set_Client_Size(Client_Width, Button_Panel_Height + mnemonicTop + Line_Height + 15);
}

void TFOPC_UA_Add_Server::Check_Authorization() {
    // Security type index 0 forces the policy to index 0 and disables its combo. Other types
    // enable the combo and keep the chosen policy.
    const bool none = CB_Sec_Type->currentIndex() == 0;
    if (none) CB_Sec_Policy->setCurrentIndex(0);
    CB_Sec_Policy->setEnabled(!none);
}

void TFOPC_UA_Add_Server::FormShow() {
    // Modify mode keeps the values that Fill_From set. Any other FormType clears the fields for a
    // new, enabled server. The policy is not reset here, but Check_Authorization below sets it to
    // 0 because the type becomes 0.
    if (FormType == 2) {
        setWindowTitle(T(Txt_Caption_Modify));
        L_SW_Desc->setText(T(Txt_Desc_Modify));
    } else {
        setWindowTitle(T(Txt_Caption_Add));
        L_SW_Desc->setText(T(Txt_Desc_Add));
        CB_OPC_UA_Server_Enable->setChecked(true);
        E_Server_Add->clear();
        CB_Auth->setCurrentIndex(0);
        E_User->clear();
        E_Pass->clear();
        RE_Certificate->clear();
        RE_Priv_Key->clear();
        CB_Sec_Type->setCurrentIndex(0);
        E_Mnemonic->clear();
    }
    // Layout and policy enablement are made to follow the field values just set.
    Change_Fields();
    Check_Authorization();
    E_Server_Add->setFocus();
}

void TFOPC_UA_Add_Server::showEvent(QShowEvent* event) {
    TDialog::showEvent(event);
    // Shows that come from the window system rather than the program do not reset the fields.
    if (!event->spontaneous()) FormShow();
}

void TFOPC_UA_Add_Server::Fill_From(const TOPC_UA_Server& s) {
    CB_OPC_UA_Server_Enable->setChecked(s.Enable);
    E_Server_Add->setText(s.ServerAddress);
    // setCurrentIndex fires the connected handlers. The policy is set after the type, so the
    // type's handler, which may reset the policy to 0, runs first.
    CB_Auth->setCurrentIndex(Str_To_Authorization(s.Authorization));
    E_User->setText(s.UserName);
    E_Pass->setText(s.Password);
    RE_Certificate->setPlainText(s.Certificate);
    RE_Priv_Key->setPlainText(s.PrivateKey);
    CB_Sec_Type->setCurrentIndex(Str_To_Security_Type(s.SecurityType));
    CB_Sec_Policy->setCurrentIndex(Str_To_Security_Policy(s.SecurityPolicy));
    E_Mnemonic->setText(s.Mnemonic);
}

void TFOPC_UA_Add_Server::Store_Into(TOPC_UA_Server& s) const {
    s.Enable = CB_OPC_UA_Server_Enable->isChecked();
    s.ServerAddress = E_Server_Add->text();
    s.Authorization = Authorization_To_Str(CB_Auth->currentIndex());
    s.UserName = E_User->text();
    s.Password = E_Pass->text();
    s.Certificate = RE_Certificate->toPlainText();
    s.PrivateKey = RE_Priv_Key->toPlainText();
    s.SecurityType = Security_Type_To_Str(CB_Sec_Type->currentIndex());
    s.SecurityPolicy = Security_Policy_To_Str(CB_Sec_Policy->currentIndex());
    s.Mnemonic = E_Mnemonic->text();
}

bool TFOPC_UA_Add_Server::Controlla_Dati() {
    // Validates a temporary record filled from the widgets. Controlla_Dati returns 0 when the
    // record is accepted, otherwise a text id. Ids 1428 to 1431 focus the address, user, password
    // or certificate field, and any other id focuses the private key.
    TOPC_UA_Server s;
    Store_Into(s);
    const int text = opcua::Controlla_Dati(s);
    if (text == 0) return true;
    m_platform.messages.Error(T(text));
    QWidget* field = text == 1428   ? static_cast<QWidget*>(E_Server_Add)
                     : text == 1429 ? static_cast<QWidget*>(E_User)
                     : text == 1430 ? static_cast<QWidget*>(E_Pass)
                     : text == 1431 ? static_cast<QWidget*>(RE_Certificate)
                                    : static_cast<QWidget*>(RE_Priv_Key);
    field->setFocus();
    return false;
}

void TFOPC_UA_Add_Server::Btn_OKClick() {
    // The dialog closes only when validation passes; otherwise it stays open with the faulty field
    // focused.
    if (Controlla_Dati()) accept();
}

} // namespace quillon
