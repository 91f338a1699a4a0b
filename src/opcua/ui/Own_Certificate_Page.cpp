#include "opcua/ui/Own_Certificate_Page.h"

#include "lang/core/Text_Table.h"
#include "opcua/core/UA_Pki.h"
#include "opcua/core/UA_Texts.h"
#include "shell/core/Atomic_File.h"
#include "shell/core/Program.h"
#include "shell/core/Shared_Texts.h"
#include "shell/ui/Style.h"

#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace quillon {

TOwn_Certificate_Page::TOwn_Certificate_Page(TProgram& program, TPlatform& platform, QWidget* parent)
    : TOptions_Page(parent), m_program(program), m_platform(platform) {
    setObjectName(QStringLiteral("TS_Certificate"));
    auto* own = new QFormLayout(this);
    const auto field = [this, own](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("E_%1").arg(QLatin1String(name)));
        e->setReadOnly(true);
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("L_%1").arg(QLatin1String(name)));
        own->addRow(l, e);
        return e;
    };
    E_Own_Subject = field("Own_Subject");
    E_Own_Valid_Until = field("Own_Valid_Until");
    E_Own_Sha1 = field("Own_Sha1");
    L_Own_Error = new QLabel(this);
    L_Own_Error->setObjectName(QStringLiteral("L_Own_Error"));
    L_Own_Error->setWordWrap(true);
    own->addRow(L_Own_Error);
    auto* buttons = new QHBoxLayout();
    Btn_Export_Certificate = style::Make_Button(this, QStringLiteral("Btn_Export_Certificate"), 140, 28);
    Btn_Renew_Certificate = style::Make_Button(this, QStringLiteral("Btn_Renew_Certificate"), 140, 28);
    buttons->addWidget(Btn_Export_Certificate);
    buttons->addWidget(Btn_Renew_Certificate);
    buttons->addStretch(1);
    own->addRow(buttons);
    connect(Btn_Export_Certificate, &QPushButton::clicked, this, [this] { Btn_Export_CertificateClick(); });
    connect(Btn_Renew_Certificate, &QPushButton::clicked, this, [this] { Btn_Renew_CertificateClick(); });
    Set_Lang();
}

QString TOwn_Certificate_Page::Title() const {
    return ua::Certificate_Label(ua::CL_Own_Tab);
}

void TOwn_Certificate_Page::Set_Lang() {
    const std::pair<const char*, int> ownLabels[] = {{"L_Own_Subject", ua::CL_Subject},
                                                     {"L_Own_Valid_Until", ua::CL_Valid_Until},
                                                     {"L_Own_Sha1", ua::CL_Sha1}};
    for (const auto& [name, part] : ownLabels)
        findChild<QLabel*>(QLatin1String(name))->setText(ua::Certificate_Label(part));
    Btn_Export_Certificate->setText(ua::Certificate_Label(ua::CL_Export));
    Btn_Renew_Certificate->setText(ua::Certificate_Label(ua::CL_Renew));
}
void TOwn_Certificate_Page::Show_Own_Certificate(bool renew) {
    ua::TOwn_Certificate own;
    QString error;
    const QString pki = ua::Pki_Folder(m_program.Dir_Program);
    const bool ok =
        renew ? ua::Renew_Own_Certificate(pki, own, error) : ua::Load_Own_Certificate(pki, own, error);
    ua::TCertificate_Info info;
    std::string why;
    const bool read = ok && ua::Read_Certificate(own.der, info, why);
    E_Own_Subject->setText(read ? QString::fromStdString(info.subject) : QString());
    E_Own_Valid_Until->setText(read ? ua::Utc_Text(info.notAfter) : QString());
    E_Own_Sha1->setText(read ? ua::Thumbprint_Text(info.sha1) : QString());
    E_Own_Subject->setCursorPosition(0);
    L_Own_Error->setText(error);
    L_Own_Error->setVisible(!ok);
    Btn_Export_Certificate->setEnabled(read);
}

void TOwn_Certificate_Page::Btn_Export_CertificateClick() {
    ua::TOwn_Certificate own;
    QString error;
    if (!ua::Load_Own_Certificate(ua::Pki_Folder(m_program.Dir_Program), own, error)) {
        m_platform.messages.Error(error);
        return;
    }
    const QString path = Choose_Export_File
                             ? Choose_Export_File()
                             : QFileDialog::getSaveFileName(this, ua::Certificate_Label(ua::CL_Own_Tab),
                                                            QStringLiteral("quillon.der"),
                                                            QStringLiteral("DER (*.der);;PEM (*.pem)"));
    if (path.isEmpty()) return;
    const std::string bytes =
        path.endsWith(QLatin1String(".pem"), Qt::CaseInsensitive) ? ua::Certificate_To_Pem(own.der) : own.der;
    if (!Write_File_Atomic(path, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())), &error))
        m_platform.messages.Error(T(Txt_Cannot_Write).arg(QDir::toNativeSeparators(path), error));
}

void TOwn_Certificate_Page::Btn_Renew_CertificateClick() {
    if (!m_platform.messages.Confirm(ua::Certificate_Label(ua::CL_Renew_Question))) return;
    Show_Own_Certificate(true);
}

} // namespace quillon
