#pragma once
// What the scan dialog shows and what it adds to a server: the rows of its list, the
// variable records made from the ticked rows, and adding them to a server's variables list,
// which holds at most as many variables as the editor's grid has rows.
#include "opcua/core/OPC_UA_Client_Config.h"
#include "opcua/core/opcua_search_abi.h"
#include "shell/core/Grid.h"

#include <QList>
#include <QStringList>

namespace quillon::opcua {

// Columns of the scan list (column 0 is the row number).
enum TScan_Column : int {
    Scan_Read = 1,
    Scan_Write,
    Scan_Display_Name,
    Scan_Node_Type,
    Scan_Node_ID,
    Scan_Data_Type,
    Scan_Name_Space_Index,
    Scan_Access,
    Scan_Column_Count = Scan_Access
};

QList<TGrid_Column> Scan_Grid_Columns();

// Ticks a reported access level gives: both for 0 (nothing said), else Read for bit 0 and
// Write for bit 1.
bool Scan_Read_Ticked(int accessLevel);
bool Scan_Write_Ticked(int accessLevel);

// The row of one reported variable, from column 1 on; ticks from its access level.
QStringList Scan_Row(const opcua_structure& record);

// The variable record of a reported variable: enabled, its identifier, data type and display
// name; everything else as a new record has it (no time, no position).
TOPC_UA_Variable Variable_From_Record(const opcua_structure& record);

// Puts `fresh` after the variables of `list` (emptied first when `replace`), as many as the
// grid has rows for; returns how many of `fresh` did not fit and were left out.
int Add_Scanned_Variables(QList<TOPC_UA_Variable>& list, const QList<TOPC_UA_Variable>& fresh, bool replace);

} // namespace quillon::opcua
