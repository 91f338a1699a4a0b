/*
 * Shows one payload template in a multi-line box, with a preview of the payload for a sample value
 * of the row's data type, a JSON warning and a one-row keyword table. The caller sets
 * TopicTemplate, Pub_Sub, Data_Type and the box's text before exec; each programmatic show runs
 * FormShow, which picks the caption and description, rebuilds the keyword table, refreshes the
 * preview and focuses the box. Every change of the text reruns Refresh_Preview, so the preview and
 * the warning follow the typing.
 */
#include "mqtt/ui/UTopicTemplate.h"

#include "lang/core/Text_Table.h"
#include "mqtt/core/MQTT_Topics.h"
#include "mqtt/core/Template_Check.h"

#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace quillon {

namespace {
enum : int {
    Txt_Caption_Topic = 3200,
    Txt_Caption_Template = 3201,
    Txt_Desc_Topic = 3202,
    Txt_Desc_Template = 3203,
    Txt_List_Keywords = 3204,
    Txt_Keyword = 3205,
    Txt_Keyword_Description = 3206,
    Txt_OK = 3207,
    Txt_Cancel = 3208,
    Txt_Preview = 3599,
};
} // namespace

TFTopicTemplate::TFTopicTemplate(TProgram& program, TPlatform& platform, QWidget* parent)
    : TDialog(program, platform, parent) {
    setObjectName(QStringLiteral("FTopicTemplate"));
    resize(Client_Width, Client_Height);
    setMinimumSize(420, 300);

    // The editing area and the keyword table share a vertical splitter inside the dialog body, so
    // the user can trade height between them.
    auto* body = new QVBoxLayout(P_Body);
    body->setContentsMargins(8, 8, 8, 4);
    Splitter = new QSplitter(Qt::Vertical, P_Body);
    body->addWidget(Splitter);

    auto* top = new QWidget(Splitter);
    auto* topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    RE_TopicTemplate = new QPlainTextEdit(top);
    RE_TopicTemplate->setObjectName(QStringLiteral("RE_TopicTemplate"));
    // Tab moves the focus out of the box instead of inserting a tab character into the template.
    RE_TopicTemplate->setTabChangesFocus(true);
    RE_TopicTemplate->setLineWrapMode(QPlainTextEdit::NoWrap);
    topLayout->addWidget(RE_TopicTemplate, 1);
    L_Preview = new QLabel(top);
    L_Preview->setObjectName(QStringLiteral("L_Preview"));
    topLayout->addWidget(L_Preview);
    L_Preview_Text = new QLabel(top);
    L_Preview_Text->setObjectName(QStringLiteral("L_Preview_Text"));
    // Plain text format keeps the payload from being rendered as rich text when it contains
    // markup-like characters.
    L_Preview_Text->setTextFormat(Qt::PlainText);
    // The preview is selectable so that the user can copy the sample payload.
    L_Preview_Text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    L_Preview_Text->setStyleSheet(
        QStringLiteral("QLabel { background: white; border: 1px solid #c0c0c0; padding: 2px; }"));
    L_Preview_Text->setWordWrap(true);
    topLayout->addWidget(L_Preview_Text);
    // The warning label starts hidden on each refresh and is shown only when the JSON check finds
    // a problem.
    L_Json_Warning = new QLabel(top);
    L_Json_Warning->setObjectName(QStringLiteral("L_Json_Warning"));
    L_Json_Warning->setStyleSheet(QStringLiteral("QLabel { color: #a00000; }"));
    L_Json_Warning->setWordWrap(true);
    topLayout->addWidget(L_Json_Warning);

    auto* bottom = new QWidget(Splitter);
    auto* bottomLayout = new QVBoxLayout(bottom);
    bottomLayout->setContentsMargins(0, 4, 0, 0);
    L_List_Keywords = new QLabel(bottom);
    L_List_Keywords->setObjectName(QStringLiteral("L_List_Keywords"));
    bottomLayout->addWidget(L_List_Keywords);
    ASG_Keywords = new QTableWidget(1, 2, bottom);
    ASG_Keywords->setObjectName(QStringLiteral("ASG_Keywords"));
    ASG_Keywords->horizontalHeader()->setStretchLastSection(true);
    ASG_Keywords->setColumnWidth(0, 160);
    bottomLayout->addWidget(ASG_Keywords);
    // With factors 3 and 1 the editing area takes three quarters of any extra height and the
    // keyword table one quarter.
    Splitter->setStretchFactor(0, 3);
    Splitter->setStretchFactor(1, 1);

    // The unique connection keeps a single link from the click to accept even if the same link was
    // made before.
    connect(Btn_OK, &QPushButton::clicked, this, &QDialog::accept, Qt::UniqueConnection);
    // Setting the text from the editor before exec also fires this signal, so the preview is
    // already current when the dialog opens.
    connect(RE_TopicTemplate, &QPlainTextEdit::textChanged, this, &TFTopicTemplate::Refresh_Preview);
    Btn_OK->setDefault(true); // the text box keeps Enter for its line breaks
    Set_Lang();
}

void TFTopicTemplate::Set_Lang() {
    L_List_Keywords->setText(T(Txt_List_Keywords));
    ASG_Keywords->setHorizontalHeaderLabels({T(Txt_Keyword), T(Txt_Keyword_Description)});
    Btn_OK->setText(T(Txt_OK));
    Btn_Cancel->setText(T(Txt_Cancel));
}

void TFTopicTemplate::Laod_Keywords() {
    // This product has no keyword besides $VALUE$: one empty row, the keyword cell editable and
    // the description read-only. Nothing typed here is used.
    ASG_Keywords->setRowCount(1);
    ASG_Keywords->setItem(0, 0, new QTableWidgetItem());
    auto* description = new QTableWidgetItem();
    // The description item keeps all its flags except the editable one.
    description->setFlags(description->flags() & ~Qt::ItemIsEditable);
    ASG_Keywords->setItem(0, 1, description);
}

void TFTopicTemplate::Refresh_Preview() {
    // In topic-name mode the preview and the warning stay hidden, and nothing is computed.
    const bool isTemplate = TopicTemplate != 0;
    L_Preview->setVisible(isTemplate);
    L_Preview_Text->setVisible(isTemplate);
    // Hiding the warning first clears a warning left from earlier text once the template becomes
    // fine.
    L_Json_Warning->setVisible(false);
    if (!isTemplate) return;
    QString sample;
    // Sample_Payload returns the payload and writes into sample the value it substituted, which
    // the caption below names.
    const QString payload = mqtt::Sample_Payload(RE_TopicTemplate->toPlainText(), Data_Type, &sample);
    L_Preview->setText(T(Txt_Preview).arg(sample));
    L_Preview_Text->setText(payload);
    // A template that looks like JSON is checked as JSON: a warning only, the gateway sends it anyway.
    if (const auto warning = mqtt::Template_Json_Warning(RE_TopicTemplate->toPlainText(), Data_Type)) {
        L_Json_Warning->setText(warning->Text());
        L_Json_Warning->setVisible(true);
    }
}

void TFTopicTemplate::FormShow() {
    const bool isTemplate = TopicTemplate != 0;
    // The caption and description follow TopicTemplate, so they stay right for whichever mode the
    // caller set.
    setWindowTitle(T(isTemplate ? Txt_Caption_Template : Txt_Caption_Topic));
    L_SW_Desc->setText(T(isTemplate ? Txt_Desc_Template : Txt_Desc_Topic));
    Laod_Keywords();
    Refresh_Preview();
    RE_TopicTemplate->setFocus();
}

void TFTopicTemplate::showEvent(QShowEvent* event) {
    TDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimized window is
    // restored; only a show by the program reruns FormShow, so typed text is not reset.
    if (!event->spontaneous()) FormShow();
}

} // namespace quillon
