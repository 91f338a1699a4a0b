/*
 * Shows a running TOperation: its text, a progress bar and a Cancel button. The operation's
 * signals update the label and the bar, and its Finished signal closes the window as accepted or
 * rejected. Cancel, Escape and the close button only call Cancel on the operation and disable the
 * button; the window stays until Finished arrives. Run builds the dialog on the stack and executes
 * it only when the operation has not already ended.
 */
#include "shell/ui/TProgress_Dialog.h"

#include "lang/core/Text_Table.h"
#include "shell/ui/Style.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace quillon {

namespace {
enum : int { Txt_Cancel = 1019 };
} // namespace

TProgress_Dialog::TProgress_Dialog(TOperation& operation, QWidget* parent)
    : QDialog(parent), m_operation(operation) {
    setObjectName(QStringLiteral("FProgress"));
    // CustomizeWindowHint with only WindowTitleHint keeps the title bar but leaves out the other
    // window buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(Qt::ApplicationModal);
    style::Apply_Window_Style(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    L_Progress = style::Make_Label(this, QStringLiteral("L_Progress"), style::Bold_Font(), style::Title_Grey);
    L_Progress->setWordWrap(true);
    L_Progress->setText(operation.Text());
    layout->addWidget(L_Progress);
    PB_Progress = new QProgressBar(this);
    PB_Progress->setObjectName(QStringLiteral("PB_Progress"));
    PB_Progress->setTextVisible(false);
    PB_Progress->setFixedHeight(14);
    layout->addWidget(PB_Progress);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    Btn_Cancel = style::Make_Button(this, QStringLiteral("Btn_Cancel"), 110, 28);
    Btn_Cancel->setText(T(Txt_Cancel));
    buttons->addWidget(Btn_Cancel);
    layout->addLayout(buttons);
    setFixedWidth(360);
    // The initial state is shown before the signals are connected; later changes arrive through
    // Progress_Changed.
    Show_Progress(operation.Done(), operation.Total());

    connect(Btn_Cancel, &QPushButton::clicked, this, &TProgress_Dialog::reject);
    connect(&operation, &TOperation::Text_Changed, L_Progress, &QLabel::setText);
    connect(&operation, &TOperation::Progress_Changed, this, &TProgress_Dialog::Show_Progress);
    // Finished is what closes the window; ok maps to Accepted.
    connect(&operation, &TOperation::Finished, this, [this](bool ok) { done(ok ? Accepted : Rejected); });
}

bool TProgress_Dialog::Run(TOperation& operation, QWidget* parent) {
    TProgress_Dialog dialog(operation, parent);
    // Connected before this look, so that an end from another thread is never missed.
    if (!operation.Is_Finished()) dialog.exec();
    // The result comes from the operation, not from exec, so it is right even when the window was
    // never shown.
    return operation.Ok();
}

void TProgress_Dialog::Show_Progress(qint64 done, qint64 total) {
    if (total <= 0) {
        PB_Progress->setRange(0, 0); // busy: the end is not known
        return;
    }
    // Scaled to a range the bar can hold whatever the totals.
    PB_Progress->setRange(0, 1000);
    // Example: 250 done of 4000 gives 62. The clamp keeps done > total, or a negative value,
    // inside the bar.
    PB_Progress->setValue(int(std::clamp<qint64>(done * 1000 / total, 0, 1000)));
}

void TProgress_Dialog::reject() {
    // Once the work has ended, Escape or Cancel close the window normally.
    if (m_operation.Is_Finished()) {
        QDialog::reject();
        return;
    }
    m_operation.Cancel();
    Btn_Cancel->setEnabled(false); // asked once; the window goes when the work has stopped
}

void TProgress_Dialog::closeEvent(QCloseEvent* event) {
    if (m_operation.Is_Finished()) {
        event->accept();
        return;
    }
    // A close while the work runs is refused and turned into a cancel request.
    event->ignore();
    reject();
}

} // namespace quillon
