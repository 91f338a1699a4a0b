/*
 * Declares the new-project dialog: the label and name edit it adds to TDialog's body, and the show
 * and event-filter hooks that reset the edit and turn Enter into OK.
 */
#pragma once
// Dialog that creates a new project (configuration).
#include "shell/ui/TDialog.h"

class QLabel;
class QLineEdit;

namespace quillon {

class TFNew_Project : public TDialog {
    Q_OBJECT
public:
    TFNew_Project(TProgram& program, TPlatform& platform, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLineEdit* E_New_Proj = nullptr;

    void Set_Lang() override;
    void Btn_OKClick() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace quillon
