/*
 * Puts up modal message boxes and hands files or URLs to the desktop, mapping the program's
 * TMsg_Icon, TMsg_Buttons and TMsg_Answer values onto Qt's message box types.
 */
#include "shell/ui/Qt_Platform.h"

#include "shell/core/Program.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

namespace quillon {

TMsg_Answer TQt_Messages::Show(TMsg_Icon icon, TMsg_Buttons buttons, const QString& text) {
    // The active window, if any, becomes the parent, so the box opens over it.
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(SW_Code);
    box.setText(text);
    switch (icon) {
    case TMsg_Icon::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    case TMsg_Icon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case TMsg_Icon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case TMsg_Icon::Confirmation:
        box.setIcon(QMessageBox::Question);
        break;
    }
    switch (buttons) {
    case TMsg_Buttons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case TMsg_Buttons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case TMsg_Buttons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    // exec waits until the box closes and returns the button that closed it.
    switch (box.exec()) {
    case QMessageBox::Yes:
        return TMsg_Answer::Yes;
    case QMessageBox::No:
        return TMsg_Answer::No;
    case QMessageBox::Cancel:
        return TMsg_Answer::Cancel;
    default:
        // Other results, as from the Ok button, give Ok for an Ok-only box and Cancel for a Yes/No
        // one.
        return buttons == TMsg_Buttons::Ok ? TMsg_Answer::Ok : TMsg_Answer::Cancel;
    }
}

bool TQt_Shell_Open::Open(const QString& target) {
    const QUrl url = QUrl::fromUserInput(target, QString(), QUrl::AssumeLocalFile);
    return QDesktopServices::openUrl(url);
}

} // namespace quillon
