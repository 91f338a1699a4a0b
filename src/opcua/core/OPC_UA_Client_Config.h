#pragma once
// The gateway's OPC UA client configuration as the editor keeps it: servers, each with the
// variables it reads and the variables it writes; OPC_UA_Client.xml read and written; the
// editor's checks, the automatic positions and the warnings about positions.
#include "opcua/core/OPC_UA_Conversions.h"
#include "shell/core/Grid.h"
#include "shell/core/Message.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace quillon {

class TOPC_UA_Variable {
public:
    bool Enable = false;
    QString DispalyName;
    QString ReadWrite;
    QString OnChange, OnCMD, OnTimer; // "Y" or "N" (write variables)
    QString VarArray, Start, Len;     // read variables
    QString Time, Position;
    bool Swap = false, Swap_Word = false, Swap_All = false;
    QString Mnemonic;

    // The node identifier in the browsing library's encoding: every form kept side by side,
    // identifierType selects the one that counts.
    std::uint16_t nameSpaceIndex = 0;
    std::uint16_t identifierType = Node_Numeric;
    std::uint32_t numeric = 0;
    QString stringname;
    TOPC_UA_Guid guid;
    QString byteString;
    std::int32_t dataType = 0;

    QString NodeType() const;
    // Upper-cased match of the node type keys; any other text selects numeric.
    void Set_NodeType(const QString& text);
    QString NodeID() const;
    // Parsed for the current identifier type: set NodeType first.
    void Set_NodeID(const QString& text);
    QString VarType() const;
    // Upper-cased match of the data type keys; any other text selects Boolean.
    void Set_VarType(const QString& text);

    bool operator==(const TOPC_UA_Variable&) const = default;
};

struct TOPC_UA_Server {
    bool Enable = false;
    QString ServerAddress, Authorization, UserName, Password, Certificate, PrivateKey, SecurityType,
        SecurityPolicy, Mnemonic;
    QList<TOPC_UA_Variable> Var_List_R;
    QList<TOPC_UA_Variable> Var_List_W;

    bool operator==(const TOPC_UA_Server&) const = default;
};

using TOPC_UA_Server_List = QList<TOPC_UA_Server>;

namespace opcua {

inline constexpr int Byte_Array_Size = 1500; // bytes of each direction of the internal data array
inline constexpr int Grid_Rows = 1024;       // rows of each variable grid

// Columns of the two variable grids (7 to 9 differ: Var/Array, Start, Length in the read grid;
// On Change, On CMD, On Timer in the write grid).
enum TVar_Column : int {
    Var_Enable = 1,
    Var_Display_Name,
    Var_Node_Type,
    Var_Node_ID,
    Var_Var_Type,
    Var_Name_Space_Index,
    Var_Var_Array,
    Var_On_Change = Var_Var_Array,
    Var_Start,
    Var_On_CMD = Var_Start,
    Var_Length,
    Var_On_Timer = Var_Length,
    Var_Time,
    Var_Position,
    Var_Swap,
    Var_Swap_Word,
    Var_Swap_All,
    Var_Mnemonic,
    Var_Column_Count = Var_Mnemonic
};

QList<TGrid_Column> Variable_Grid_Columns(bool read);
QList<TGrid_Column> Server_Grid_Columns();

// A variable as a grid row, and the rows of a grid back as variables (up to the first row
// whose Display Name is empty).
QStringList Variable_Row(const TOPC_UA_Variable& v, bool read);
QList<TOPC_UA_Variable> Variables_From_Rows(const QList<QStringList>& rows, bool read);
QStringList Server_Row(const TOPC_UA_Server& s);

// Reads the file at `path`; a missing file gives no servers. On failure `servers` is left
// empty and the failure names the file, the server or variable and the attribute.
std::optional<TFailure> Load_Config(const QString& path, TOPC_UA_Server_List& servers);
std::optional<TFailure> Parse_Config(const QByteArray& bytes, TOPC_UA_Server_List& servers);
// The file's bytes: every server and variable, enabled or not. Fails, writing nothing, when a
// text holds a character that XML cannot carry.
std::optional<TFailure> Serialize_Config(const TOPC_UA_Server_List& servers, QByteArray& bytes);

// The editor's validation: servers in order, in each the enabled read variables and then the
// enabled write variables; the first failing rule gives its message. `section` of the failure is
// 0 for a read variable and 1 for a write variable, `place`'s server and `row` the variable.
// Sections of a server's variables in a failure.
enum TVar_Section : int { Section_Read = 0, Section_Write = 1 };
// The first failing rule: its message, the server (`group`, from 1), the section, the variable
// (`row`, from 1) and the grid column of the faulty value.
std::optional<TFailure> Controllo_Dati(const TOPC_UA_Server_List& servers);

// The server dialog's checks: the text of the first failing one (address, then the user name and
// password or the certificate and key that the authorization needs), 0 when the server passes.
int Controlla_Dati(const TOPC_UA_Server& server);

// Bytes that the automatic positioning allots to a variable of the type text.
int GetLenVarType(const QString& varType);
// Where the read and the write variables of server `index` start: after the previous server's.
void Start_Position(const TOPC_UA_Server_List& servers, int index, int& readStart, int& writeStart);
// Gives every variable of server `index` the next free position of its direction.
void Auto_Position(TOPC_UA_Server_List& servers, int index);

// Enabled variables of one direction whose bytes overlap, and those that reach past the
// array's end: likely mistakes, not refused.
QList<TMessage> Position_Warnings(const TOPC_UA_Server_List& servers);

} // namespace opcua
} // namespace quillon
