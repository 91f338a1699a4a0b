#pragma once
// The topics of MQTT_Set_Topic.xml as the editor's two grids hold them, shared by the topic
// editor, `quillon-cli check` and the image compiler: the file format as a table, loading and
// saving, and the checks the editor makes before it saves.
#include "mqtt/core/MQTT_Set_Topic_File.h"
#include "shell/core/Grid.h"
#include "shell/core/Row_File.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace quillon::mqtt {

// Columns of the publish grid, hidden ones included.
enum TPub_Column : int {
    Pub_Topic = 1,
    Pub_Retained,
    Pub_QoS,
    Pub_Data_Type,
    Pub_Dimension,
    Pub_Position,
    Pub_IP_Address,     // hidden
    Pub_Input_Template, // hidden
    Pub_Template,
    Pub_On_Change,
    Pub_On_CMD, // hidden
    Pub_On_Timer,
    Pub_Time,
    Pub_Channel,   // hidden
    Pub_Swap,      // hidden
    Pub_Swap_Word, // hidden
    Pub_Mnemonic,
    Pub_Column_Count = Pub_Mnemonic
};

// Columns of the subscribe grid, hidden ones included.
enum TSub_Column : int {
    Sub_Topic = 1,
    Sub_Retained, // hidden
    Sub_QoS,
    Sub_Data_Type,
    Sub_Dimension,
    Sub_Position,
    Sub_IP_Address,     // hidden
    Sub_Port,           // hidden
    Sub_Eth_Type,       // hidden
    Sub_Input_Template, // hidden
    Sub_Template,
    Sub_Swap,      // hidden
    Sub_Swap_Word, // hidden
    Sub_Mnemonic,
    Sub_Column_Count = Sub_Mnemonic
};

enum TSection : int { Publish = 0, Subscribe = 1 };

inline constexpr int Grid_Rows = 1024;
// Bytes of the internal data array that publish and subscribe positions index.
inline constexpr int Byte_IN = 1500;
inline constexpr int Byte_OUT = 1500;

const TRow_File_Format& File_Format();

// The grids' columns (headers, kinds, hidden columns, hints), hidden ones included.
QList<TGrid_Column> Publish_Grid_Columns();
QList<TGrid_Column> Subscribe_Grid_Columns();

// A payload as the gateway would send it for a sample value of the data type (a data type
// text of the grid): every keyword $VALUE$ replaced. `sample` receives the value used.
QString Sample_Payload(const QString& templateText, const QString& dataType, QString* sample = nullptr);

struct TTopics {
    TRow_List publish;   // rows of the publish grid, columns Pub_*
    TRow_List subscribe; // rows of the subscribe grid, columns Sub_*
};

// Reads the file at `path`; a missing file gives no topics. On failure `topics` is left empty
// and the failure names the file, the row and the attribute.
std::optional<TFailure> Load_Topics(const QString& path, TTopics& topics);
std::optional<TFailure> Parse_Topics(const QByteArray& bytes, TTopics& topics);
// The file's bytes for the rows in use.
std::optional<TFailure> Serialize_Topics(const TTopics& topics, QByteArray& bytes);

// True when a template is malformed: its count of "$" is odd.
bool Error_In_Topic_Template(const QString& text);

// The editor's validation: rows in use of the publish grid, then of the subscribe grid; the
// first failing rule gives its message ("Error row N" and the rule) and names the cell.
std::optional<TFailure> Controllo_Dati(const TTopics& topics);

// Likely mistakes that are not refused: rows of one grid whose bytes overlap in the internal
// data array, and rows whose bytes reach past its end. One message per finding.
QList<TMessage> Position_Warnings(const TTopics& topics);

} // namespace quillon::mqtt
