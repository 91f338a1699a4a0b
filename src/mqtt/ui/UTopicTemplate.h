#pragma once
// The template dialog: one payload template in a multi-line box, the keyword table, and a
// preview of the payload for a sample value of the topic's data type.
#include "shell/ui/TDialog.h"

class QLabel;
class QPlainTextEdit;
class QSplitter;
class QTableWidget;

namespace quillon {

class TFTopicTemplate : public TDialog {
    Q_OBJECT
public:
    static constexpr int Client_Width = 635;
    static constexpr int Client_Height = 396;

    TFTopicTemplate(TProgram& program, TPlatform& platform, QWidget* parent = nullptr);

    // Set by the editor before each showing.
    int TopicTemplate = 1; // 1: a template, 0: a topic name
    int Working_Mode = 1;
    int Pub_Sub = 0;   // 0: publish grid, 1: subscribe grid
    QString Data_Type; // of the row, for the preview

    QPlainTextEdit* RE_TopicTemplate = nullptr;
    QSplitter* Splitter = nullptr;
    QLabel* L_List_Keywords = nullptr;
    QTableWidget* ASG_Keywords = nullptr;
    QLabel* L_Preview = nullptr;
    QLabel* L_Preview_Text = nullptr;
    QLabel* L_Json_Warning = nullptr;

    void Set_Lang() override;
    void FormShow();
    void Laod_Keywords();
    void Refresh_Preview();

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace quillon
