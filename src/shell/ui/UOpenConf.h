/*
 * Declares the open-project dialog: SL holds the project names in list order and Name_Conf the
 * name of the current row, both refilled at each showing; Txt_Last_Change is the text number shown
 * beside each date.
 */
#pragma once
// Dialog that opens an existing project (configuration).
#include "shell/ui/TDialog.h"

#include <QStringList>

class QLabel;
class QListWidget;

namespace quillon {

class TFOpenConf : public TDialog {
    Q_OBJECT
public:
    TFOpenConf(TProgram& program, TPlatform& platform, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QStringList SL;
    QString Name_Conf;

    enum : int { Txt_Last_Change = 3557 };

    void Set_Lang() override;
    void Load_Existing_Configuration();

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace quillon
