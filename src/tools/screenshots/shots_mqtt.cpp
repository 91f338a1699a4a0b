// Screenshots of the MQTT topic editor (both pages filled) and of the template dialog.
#include "Shots.h"

#include "mqtt/core/MQTT_Topics.h"
#include "mqtt/ui/UMQTT_Set_Topic.h"
#include "mqtt/ui/UTopicTemplate.h"
#include "shell/ui/TGridView.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace quillon::shots {
namespace {

using namespace mqtt;

QStringList Row(int columns, std::initializer_list<std::pair<int, const char*>> cells) {
    QStringList row(columns);
    for (const auto& [column, text] : cells) row[column - 1] = QString::fromUtf8(text);
    return row;
}

TFMQTT_Set_Topic* Editor(TShot_Env& env, int page) {
    auto* w = new TFMQTT_Set_Topic(env.program, env.platform);
    QList<QStringList> pub, sub;
    const char* names[] = {"temperature", "pressure", "flow", "level", "speed", "alarm"};
    for (int i = 0; i < 6; ++i) {
        const QByteArray topic = QByteArray("plant/line3/") + names[i];
        pub.append(Row(Pub_Column_Count, {{Pub_Topic, topic.constData()},
                                          {Pub_Retained, i % 2 ? "Y" : "N"},
                                          {Pub_QoS, "1"},
                                          {Pub_Data_Type, i == 5 ? "String" : "Float"},
                                          {Pub_Dimension, i == 5 ? "32" : "4"},
                                          {Pub_Position, QByteArray::number(i * 4).constData()},
                                          {Pub_Template, "{\"value\":$VALUE$}"},
                                          {Pub_On_Change, "Y"},
                                          {Pub_On_Timer, i < 3 ? "Y" : "N"},
                                          {Pub_Time, i < 3 ? "1000" : ""},
                                          {Pub_Mnemonic, names[i]}}));
    }
    for (int i = 0; i < 3; ++i) {
        const QByteArray topic = QByteArray("plant/line3/setpoint/") + names[i];
        sub.append(Row(Sub_Column_Count, {{Sub_Topic, topic.constData()},
                                          {Sub_QoS, "2"},
                                          {Sub_Data_Type, "Int"},
                                          {Sub_Dimension, "2"},
                                          {Sub_Position, QByteArray::number(100 + i * 2).constData()},
                                          {Sub_Template, "$VALUE$"},
                                          {Sub_Mnemonic, names[i]}}));
    }
    w->show();
    w->Grid(Publish).Load_Rows(pub);
    w->Grid(Subscribe).Load_Rows(sub);
    w->PageControl()->setCurrentIndex(page);
    QApplication::processEvents();
    return w;
}

const TShot_Registration publish("mqtt_publish", [](TShot_Env& env) { return Editor(env, Publish); });
const TShot_Registration subscribe("mqtt_subscribe", [](TShot_Env& env) { return Editor(env, Subscribe); });

const TShot_Registration templ("mqtt_template", [](TShot_Env& env) -> QWidget* {
    auto* d = new TFTopicTemplate(env.program, env.platform);
    d->Data_Type = QStringLiteral("Float");
    d->RE_TopicTemplate->setPlainText(QStringLiteral("{\n  \"sensor\": \"line3\",\n  \"value\": $VALUE$\n"));
    d->show();
    return d;
});

} // namespace
} // namespace quillon::shots
