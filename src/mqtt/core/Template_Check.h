#pragma once
// The JSON check of payload templates. A template whose payload looks like JSON (it starts with
// "{" or "[") but does not parse as JSON with a sample value is a likely mistake; it is only a
// warning, as the gateway sends the payload anyway. The template window shows it as the user
// types; the topic editor's OK asks about it for templates typed straight into a cell.
#include "mqtt/core/MQTT_Topics.h"
#include "shell/core/Message.h"

#include <QList>
#include <QString>

#include <optional>

namespace quillon::mqtt {

inline constexpr int Txt_Not_Json = 3596; // %1 what the JSON parser says

// The warning for one template with the data type of its row; nothing when it is fine.
std::optional<TMessage> Template_Json_Warning(const QString& templateText, const QString& dataType);

// The warnings of every row in use of both grids, each named by its row ("publish row 3: ...").
QList<TMessage> Template_Warnings(const TTopics& topics);

} // namespace quillon::mqtt
