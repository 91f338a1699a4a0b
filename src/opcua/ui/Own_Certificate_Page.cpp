/*
 * Shows the program's own OPC UA certificate and the always-trusted server certificates, both read
 * from the PKI folder under the program directory. Opened calls Show_Own_Certificate and then
 * Show_Trusted. Show_Own_Certificate loads or renews the certificate, parses its DER bytes and
 * fills three read-only fields. Export loads the certificate again and writes it atomically as DER
 * or PEM. The trust table is rebuilt from a fresh trust store on every listing, and each removal
 * lists it again.
 */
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
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace quillon {

namespace {
// Text table ids passed to T(); the remove question's text takes the subject and the displayed
// thumbprint as its two arguments.
enum : int {
    Txt_Trusted_Servers = 3486,
    Txt_Remove = 3487,
    Txt_Remove_Question = 3488, // %1 subject, %2 SHA-1 thumbprint
    Txt_Remove_Hint = 3489,
};
// Column order of the trust table. Col_Count sizes both the table and the cell array in
// Show_Trusted, so a new column goes before it and needs a cell there.
enum TTrusted_Column : int { Col_Subject, Col_Sha1, Col_Valid_From, Col_Valid_Until, Col_Count };
} // namespace

TOwn_Certificate_Page::TOwn_Certificate_Page(TProgram& program, TPlatform& platform, QWidget* parent)
    : TOptions_Page(parent), m_program(program), m_platform(platform) {
    setObjectName(QStringLiteral("TS_Certificate"));
    auto* own = new QFormLayout(this);
    // Each call adds one form row: a label named L_<name> and a read-only line edit named
    // E_<name>. Set_Lang finds the labels by these names, so they must match the names in its
    // ownLabels table.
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

    // The servers trusted always.
    L_Trusted = style::Make_Label(this, QStringLiteral("L_Trusted"), style::Bold_Font());
    own->addRow(L_Trusted);
    ACG_Trusted = new QTableWidget(0, Col_Count, this);
    ACG_Trusted->setObjectName(QStringLiteral("ACG_Trusted"));
    ACG_Trusted->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ACG_Trusted->setSelectionBehavior(QAbstractItemView::SelectRows);
    ACG_Trusted->setSelectionMode(QAbstractItemView::SingleSelection);
    ACG_Trusted->verticalHeader()->hide();
    ACG_Trusted->horizontalHeader()->setStretchLastSection(true);
    ACG_Trusted->setMinimumHeight(90);
    ACG_Trusted->setWordWrap(false);
    ACG_Trusted->setTextElideMode(Qt::ElideMiddle);
    ACG_Trusted->verticalHeader()->setDefaultSectionSize(20);
    ACG_Trusted->setTabKeyNavigation(false);
    own->addRow(ACG_Trusted);
    auto* trustButtons = new QHBoxLayout();
    Btn_Remove_Trust = style::Make_Button(this, QStringLiteral("Btn_Remove_Trust"), 140, 28);
    // Starts disabled. The selection handler below and Show_Trusted then keep it enabled only
    // while a row is selected.
    Btn_Remove_Trust->setEnabled(false);
    trustButtons->addWidget(Btn_Remove_Trust);
    trustButtons->addStretch(1);
    own->addRow(trustButtons);
    connect(ACG_Trusted, &QTableWidget::itemSelectionChanged, this,
            [this] { Btn_Remove_Trust->setEnabled(!ACG_Trusted->selectedItems().isEmpty()); });
    connect(Btn_Remove_Trust, &QPushButton::clicked, this, [this] { Btn_Remove_TrustClick(); });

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
    L_Trusted->setText(T(Txt_Trusted_Servers));
    // The header texts must stay in TTrusted_Column order.
    ACG_Trusted->setHorizontalHeaderLabels(
        {ua::Certificate_Label(ua::CL_Subject), ua::Certificate_Label(ua::CL_Sha1),
         ua::Certificate_Label(ua::CL_Valid_From), ua::Certificate_Label(ua::CL_Valid_Until)});
    Btn_Remove_Trust->setText(T(Txt_Remove));
    Btn_Remove_Trust->setToolTip(T(Txt_Remove_Hint));
}

void TOwn_Certificate_Page::Show_Trusted() {
    const std::vector<ua::TTrusted_Certificate> list =
        ua::TTrust_Store(ua::Pki_Folder(m_program.Dir_Program)).List();
    // clearContents followed by setRowCount replaces every row, so an empty store leaves an empty
    // table.
    ACG_Trusted->clearContents();
    ACG_Trusted->setRowCount(int(list.size()));
    for (int r = 0; r < int(list.size()); ++r) {
        const ua::TCertificate_Info& info = list[std::size_t(r)].info;
        const QString cells[Col_Count] = {QString::fromStdString(info.subject),
                                          ua::Thumbprint_Text(info.sha1), ua::Utc_Text(info.notBefore),
                                          ua::Utc_Text(info.notAfter)};
        for (int c = 0; c < Col_Count; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setToolTip(cells[c]);
            // The thumbprint as the file names it, for Remove.
            if (c == Col_Sha1) item->setData(Qt::UserRole, QString::fromStdString(info.sha1));
            ACG_Trusted->setItem(r, c, item);
        }
    }
    // The dates whole; subject and thumbprint share the rest (their whole text is their hint).
    ACG_Trusted->resizeColumnToContents(Col_Valid_From);
    ACG_Trusted->setColumnWidth(Col_Subject, 170);
    ACG_Trusted->setColumnWidth(Col_Sha1, 150);
    // A rebuilt table may have no selection, so the button is set to match the selection as it now
    // stands.
    Btn_Remove_Trust->setEnabled(!ACG_Trusted->selectedItems().isEmpty());
}

void TOwn_Certificate_Page::Btn_Remove_TrustClick() {
    // Uses the current row. The function returns without asking when that row has no items, for
    // example at row -1 in an empty table, or when nothing is selected.
    const int row = ACG_Trusted->currentRow();
    const QTableWidgetItem* subject = ACG_Trusted->item(row, Col_Subject);
    const QTableWidgetItem* sha1 = ACG_Trusted->item(row, Col_Sha1);
    if (!subject || !sha1 || ACG_Trusted->selectedItems().isEmpty()) return;
    if (!m_platform.messages.Confirm(T(Txt_Remove_Question).arg(subject->text(), sha1->text()))) return;
    const ua::TTrust_Store store(ua::Pki_Folder(m_program.Dir_Program));
    QString error;
    const QString thumbprint = sha1->data(Qt::UserRole).toString();
    // On failure, the message names the file the store keeps for this thumbprint: the store
    // folder, a slash, the thumbprint and ".der", with native separators.
    if (!store.Remove(thumbprint.toStdString(), error))
        m_platform.messages.Error(T(Txt_Cannot_Write)
                                      .arg(QDir::toNativeSeparators(store.Folder() + QLatin1Char('/') +
                                                                    thumbprint + QStringLiteral(".der")),
                                           error));
    // The list is read again whether or not Remove succeeded, so the table shows what the store
    // now holds.
    Show_Trusted();
}
void TOwn_Certificate_Page::Show_Own_Certificate(bool renew) {
    ua::TOwn_Certificate own;
    QString error;
    const QString pki = ua::Pki_Folder(m_program.Dir_Program);
    // A renewal replaces the certificate; otherwise the existing one is loaded.
    const bool ok =
        renew ? ua::Renew_Own_Certificate(pki, own, error) : ua::Load_Own_Certificate(pki, own, error);
    ua::TCertificate_Info info;
    std::string why;
    // The fields are filled only when both obtaining and parsing succeed; otherwise all three are
    // cleared. A parse failure sets only `why`, which is not shown, so the error label stays
    // hidden in that case.
    const bool read = ok && ua::Read_Certificate(own.der, info, why);
    E_Own_Subject->setText(read ? QString::fromStdString(info.subject) : QString());
    E_Own_Valid_Until->setText(read ? ua::Utc_Text(info.notAfter) : QString());
    E_Own_Sha1->setText(read ? ua::Thumbprint_Text(info.sha1) : QString());
    // Moves the cursor to the start, so a long subject shows its beginning.
    E_Own_Subject->setCursorPosition(0);
    L_Own_Error->setText(error);
    L_Own_Error->setVisible(!ok);
    // Export is offered only for a certificate that could be read.
    Btn_Export_Certificate->setEnabled(read);
}

void TOwn_Certificate_Page::Btn_Export_CertificateClick() {
    ua::TOwn_Certificate own;
    QString error;
    // Export loads from the PKI folder instead of reusing the shown fields, so it writes the
    // certificate as it is currently stored.
    if (!ua::Load_Own_Certificate(ua::Pki_Folder(m_program.Dir_Program), own, error)) {
        m_platform.messages.Error(error);
        return;
    }
    // When set, Choose_Export_File replaces the save dialog. The dialog proposes quillon.der.
    const QString path = Choose_Export_File
                             ? Choose_Export_File()
                             : QFileDialog::getSaveFileName(this, ua::Certificate_Label(ua::CL_Own_Tab),
                                                            QStringLiteral("quillon.der"),
                                                            QStringLiteral("DER (*.der);;PEM (*.pem)"));
    // An empty path means the choice was cancelled; nothing is written.
    if (path.isEmpty()) return;
    const std::string bytes =
        path.endsWith(QLatin1String(".pem"), Qt::CaseInsensitive) ? ua::Certificate_To_Pem(own.der) : own.der;
    if (!Write_File_Atomic(path, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())), &error))
        m_platform.messages.Error(T(Txt_Cannot_Write).arg(QDir::toNativeSeparators(path), error));
}

void TOwn_Certificate_Page::Btn_Renew_CertificateClick() {
    // A renewal happens only after confirmation. Show_Own_Certificate(true) then renews and shows
    // the result, or shows the error.
    if (!m_platform.messages.Confirm(ua::Certificate_Label(ua::CL_Renew_Question))) return;
    Show_Own_Certificate(true);
}

} // namespace quillon
