/*
 * Edits the MQTT publish and subscribe topics as two grid pages of a table editor. Each exec first
 * runs FormShow, which loads the topic file into both grids and refuses to open the editor when
 * the file cannot be loaded. OK re-reads the used rows, runs the data check, the gap confirmation
 * and the position and template warnings, then serializes and writes the file atomically before
 * closing. A double click on a template cell hands that cell and its row's data type to the shared
 * template dialog, and the accepted text is written back into the cell.
 */
#include "mqtt/ui/UMQTT_Set_Topic.h"

#include "lang/core/Text_Table.h"
#include "mqtt/core/MQTT_Topics.h"
#include "mqtt/core/Template_Check.h"
#include "mqtt/ui/UTopicTemplate.h"
#include "shell/core/Atomic_File.h"
#include "shell/core/Program.h"
#include "shell/core/Shared_Texts.h"
#include "shell/ui/TGridView.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace quillon {

namespace {
enum : int {
    Txt_Caption = 3100,
    Txt_Description = 3101,
    Txt_First_Button = 3102, // OK, Cancel, Delete, Insert, Copy, Paste
    Txt_First_Button_Hint = 3108,
    Txt_Delete_Question = 3123,
    Txt_Page_Publish = 3133,
    Txt_Page_Subscribe = 3134,
};
} // namespace

TFMQTT_Set_Topic::TFMQTT_Set_Topic(TProgram& program, TPlatform& platform, QWidget* parent)
    : TTable_Editor(program, platform, parent) {
    setObjectName(QStringLiteral("FMQTT_Set_Topic"));
    resize(Client_Width, Client_Height);
    setMinimumSize(640, 300);
    // Add_Page returns the page's index, and the lambdas below capture it so that each grid's
    // double click opens the template dialog for its own page.
    const int pub = Add_Page(QStringLiteral("TS_MQTT_Publish"), QStringLiteral("ACG_Pub"),
                             mqtt::Publish_Grid_Columns(), mqtt::Pub_Topic, mqtt::Grid_Rows);
    const int sub = Add_Page(QStringLiteral("TS_MQTT_Subscribe"), QStringLiteral("ACG_Sub"),
                             mqtt::Subscribe_Grid_Columns(), mqtt::Sub_Topic, mqtt::Grid_Rows);
    Page_Control->setObjectName(QStringLiteral("PageControl1"));
    TS_MQTT_Publish = Page_Control->widget(pub);
    TS_MQTT_Subscribe = Page_Control->widget(sub);
    ACG_Pub = &View(pub);
    ACG_Sub = &View(sub);
    ACG_Pub->On_Double_Click = [this, pub](int row, int col) { return Show_Form_Topic(pub, row, col); };
    ACG_Sub->On_Double_Click = [this, sub](int row, int col) { return Show_Form_Topic(sub, row, col); };
    // The template dialog is created once, parented to this window, and reused for every template
    // cell of both pages.
    FTopicTemplate = new TFTopicTemplate(program, platform, this);
    Set_Lang();
}

void TFMQTT_Set_Topic::Set_Lang() {
    setWindowTitle(T(Txt_Caption));
    L_SW_Desc->setText(T(Txt_Description));
    const QList<QPushButton*> buttons{Btn_OK, Btn_Cancel, Btn_DelRow, Btn_InsRow, Btn_CopyRow, Btn_PasteRow};
    // The six buttons take consecutive text numbers in this order: Btn_PasteRow (i = 5) gets text
    // 3107 and hint 3113, so reordering the list would mislabel the buttons.
    for (int i = 0; i < buttons.size(); ++i) {
        buttons[i]->setText(T(Txt_First_Button + i));
        buttons[i]->setToolTip(T(Txt_First_Button_Hint + i));
    }
    Page_Control->setTabText(mqtt::Publish, T(Txt_Page_Publish));
    Page_Control->setTabText(mqtt::Subscribe, T(Txt_Page_Subscribe));
    Grid(mqtt::Publish).Retranslate();
    Grid(mqtt::Subscribe).Retranslate();
    // The template dialog is retranslated here too, so it follows the language of the editor that
    // owns it.
    FTopicTemplate->Set_Lang();
}

QString TFMQTT_Set_Topic::Delete_Question(int row) const {
    return T(Txt_Delete_Question) + QString::number(row);
}

bool TFMQTT_Set_Topic::FormShow() {
    Working_Mode = 1;
    mqtt::TTopics topics;
    // On failure this returns before Load_Rows, so the grids keep what they held and exec rejects
    // without showing the editor.
    if (const auto failure = mqtt::Load_Topics(m_program.Files.File_MQTT_Set_Topic, topics)) {
        m_platform.messages.Error(failure->Detail());
        return false;
    }
    Grid(mqtt::Publish).Load_Rows(topics.publish);
    Grid(mqtt::Subscribe).Load_Rows(topics.subscribe);
    Page_Control->setCurrentIndex(mqtt::Publish);
    for (TGridView* view : {ACG_Pub, ACG_Sub}) {
        view->Set_Current(1, 1);
        view->scrollToTop();
    }
    // The copy buffer is reset and the loaded state recorded only after both grids are filled and
    // positioned.
    Reset_Copy();
    Remember_Loaded();
    return true;
}

int TFMQTT_Set_Topic::exec() {
    if (!FormShow()) return Rejected;
    return TTable_Editor::exec();
}

bool TFMQTT_Set_Topic::Controllo_dati() {
    // Only the used rows of each grid are checked; the first failure is shown and blocks saving.
    mqtt::TTopics topics{Grid(mqtt::Publish).Used_Row_Cells(mqtt::Pub_Topic),
                         Grid(mqtt::Subscribe).Used_Row_Cells(mqtt::Sub_Topic)};
    if (const auto failure = mqtt::Controllo_Dati(topics)) {
        Show_Failure(*failure);
        return false;
    }
    return true;
}

void TFMQTT_Set_Topic::Btn_OKClick() {
    if (!Controllo_dati()) return;
    if (!Confirm_Rows_Below_Gap()) return;
    // The topics are rebuilt only after both confirmations pass, and the same list feeds the
    // warnings, the serialization and the write.
    const mqtt::TTopics topics{Grid(mqtt::Publish).Used_Row_Cells(mqtt::Pub_Topic),
                               Grid(mqtt::Subscribe).Used_Row_Cells(mqtt::Sub_Topic)};
    // Templates typed straight into a cell get the JSON check of the template window too.
    if (!Confirm_Warnings(mqtt::Position_Warnings(topics) + mqtt::Template_Warnings(topics))) return;
    QByteArray bytes;
    // A serialization failure stops before the file is touched.
    if (const auto failure = mqtt::Serialize_Topics(topics, bytes)) {
        Show_Failure(*failure);
        return;
    }
    QString error;
    if (!Write_File_Atomic(m_program.Files.File_MQTT_Set_Topic, bytes, &error)) {
        m_platform.messages.Error(T(Txt_Cannot_Write).arg(m_program.Files.File_MQTT_Set_Topic, error));
        return;
    }
    // Reached only after a successful write, so the editor never closes as saved with the file
    // unwritten.
    Close_Saved();
}

bool TFMQTT_Set_Topic::Show_Form_Topic(int page, int row, int col) {
    // The template and data type columns differ between the two pages; any page other than Publish
    // is read with the subscribe layout.
    const int templateColumn = page == mqtt::Publish ? int(mqtt::Pub_Template) : int(mqtt::Sub_Template);
    const int dataTypeColumn = page == mqtt::Publish ? int(mqtt::Pub_Data_Type) : int(mqtt::Sub_Data_Type);
    if (col != templateColumn) return false;
    TGrid& grid = Grid(page);
    // These fields are set before exec because the dialog's show handler reads them to choose its
    // caption and to build the preview.
    FTopicTemplate->TopicTemplate = 1;
    FTopicTemplate->Working_Mode = Working_Mode;
    FTopicTemplate->Pub_Sub = page;
    FTopicTemplate->Data_Type = grid.Cell(row, dataTypeColumn);
    FTopicTemplate->RE_TopicTemplate->setPlainText(grid.Cell(row, col));
    if (FTopicTemplate->exec() == QDialog::Accepted) {
        // Cell takes the row and column as given while the model index is one lower in each; the
        // cell changes only when the dialog is accepted, and Cancel leaves it as it was.
        grid.setData(grid.index(row - 1, col - 1), FTopicTemplate->RE_TopicTemplate->toPlainText(),
                     Qt::EditRole);
    }
    return true;
}

} // namespace quillon
