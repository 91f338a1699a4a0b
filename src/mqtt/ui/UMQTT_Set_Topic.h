#pragma once
// The MQTT topic editor: the publish and subscribe topics in two 1024-row grids, loaded from
// MQTT_Set_Topic.xml at each showing and written back on OK after the checks.
#include "shell/ui/TTable_Editor.h"

namespace quillon {

class TFTopicTemplate;

class TFMQTT_Set_Topic : public TTable_Editor {
    Q_OBJECT
public:
    static constexpr int Client_Width = 1100;
    static constexpr int Client_Height = 337;

    TFMQTT_Set_Topic(TProgram& program, TPlatform& platform, QWidget* parent = nullptr);

    TFTopicTemplate* FTopicTemplate = nullptr;
    QWidget* TS_MQTT_Publish = nullptr;
    QWidget* TS_MQTT_Subscribe = nullptr;
    TGridView* ACG_Pub = nullptr;
    TGridView* ACG_Sub = nullptr;

    int Working_Mode = 1;

    void Set_Lang() override;
    // Loads the file into the grids; false (with the reason shown) when it cannot be loaded, so
    // that nothing partly loaded is offered for saving.
    bool FormShow();
    void Btn_OKClick() override;
    bool Controllo_dati();
    // Edits a template cell in the template dialog; true when the cell is one.
    bool Show_Form_Topic(int page, int row, int col);

    // Each showing loads the file first; a file that cannot be loaded does not open the editor.
    int exec() override;

protected:
    QString Delete_Question(int row) const override;
};

} // namespace quillon
