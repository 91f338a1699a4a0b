#pragma once
// The one progress window of the program: what an operation is doing, how far it has come,
// and a Cancel button. It stays until the operation has ended; Cancel, Escape and closing
// the window ask the operation to stop, and the window goes when it has stopped.
#include "shell/core/Operation.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace quillon {

class TProgress_Dialog : public QDialog {
    Q_OBJECT
public:
    explicit TProgress_Dialog(TOperation& operation, QWidget* parent = nullptr);

    // Shows the window modally until `operation` has finished (not at all when it already
    // has); true when it finished well.
    static bool Run(TOperation& operation, QWidget* parent);

    QLabel* L_Progress = nullptr;
    QProgressBar* PB_Progress = nullptr;
    QPushButton* Btn_Cancel = nullptr;

    void reject() override; // asks the operation to stop; the window stays until it has

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Show_Progress(qint64 done, qint64 total);

    TOperation& m_operation;
};

} // namespace quillon
