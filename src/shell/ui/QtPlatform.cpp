/*
 * Shows modal message boxes and opens files or addresses with the desktop's handler, turning the
 * program's icon, button and answer enums into their Qt counterparts and back.
 */
#include "shell/ui/QtPlatform.h"

#include "shell/core/Program.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

namespace quillon {

MsgAnswer TQt_Messages::Show(MsgIcon icon, MsgButtons buttons, const QString& text) {
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(SW_Code);
    box.setText(text);
    switch (icon) {
    case MsgIcon::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    case MsgIcon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case MsgIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case MsgIcon::Confirmation:
        box.setIcon(QMessageBox::Question);
        break;
    }
    switch (buttons) {
    case MsgButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case MsgButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case MsgButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    // exec blocks until the box closes and returns the standard button that ended it.
    switch (box.exec()) {
    case QMessageBox::Yes:
        return MsgAnswer::Yes;
    case QMessageBox::No:
        return MsgAnswer::No;
    case QMessageBox::Cancel:
        return MsgAnswer::Cancel;
    // Any other result, such as Ok, answers Ok in an Ok-only box and Cancel in the others.
    default:
        return buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::Cancel;
    }
}

bool TQt_Shell_Open::Open(const QString& target) {
    // Schemeless input is taken as a local file path; returns whether the desktop accepted the
    // URL.
    const QUrl url = QUrl::fromUserInput(target, QString(), QUrl::AssumeLocalFile);
    return QDesktopServices::openUrl(url);
}

} // namespace quillon
