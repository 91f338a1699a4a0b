#include "lang/core/Text_Table.h"
#include "mqtt/core/MQTT_Topics.h"
#include "shell/core/Xml.h"
#include "shell/ui/TGridView.h"
