/*
 * Builds the scan dialog's list and turns the records a scan reports into variable records.
 * Scan_Row first converts the record with Variable_From_Record, so the identifier column shows the
 * text that NodeID() gives; the tick columns come from the access level. Add_Scanned_Variables
 * then appends the chosen variables, capped at Grid_Rows.
 */
#include "opcua/core/OPC_UA_Scan.h"

#include "opcua/core/OPC_UA_Search.h"

#include <algorithm>

namespace quillon::opcua {

namespace {

// Title text numbers stored in TGrid_Column::titleText.
enum : int {
    Txt_Read = 1511,
    Txt_Display_Name = 1512,
    Txt_Node_Type = 1513,
    Txt_Node_Identifier = 1514,
    Txt_Data_Type = 1515,
    Txt_Name_Space_Index = 1516,
    Txt_Write = 1524,
};

QString Text_Of(const char* text) {
    return text ? QString::fromUtf8(text) : QString();
}

// The check columns hold "Y" or "N".
QString Tick(bool ticked) {
    return ticked ? QStringLiteral("Y") : QStringLiteral("N");
}

} // namespace

// Eight columns in TScan_Column order, from Scan_Read to Scan_Access; the last passes -1 as its
// title number.
QList<TGrid_Column> Scan_Grid_Columns() {
    auto column = [](int title, TColumn_Kind kind, int width) {
        TGrid_Column c;
        c.titleText = title;
        c.kind = kind;
        c.width = width;
        return c;
    };
    // The access column's header "Read/Write" is a fixed text of the window.
    return {
        column(Txt_Read, TColumn_Kind::Check, 44),
        column(Txt_Write, TColumn_Kind::Check, 44),
        column(Txt_Display_Name, TColumn_Kind::Read_Only, 210),
        column(Txt_Node_Type, TColumn_Kind::Read_Only, 76),
        column(Txt_Node_Identifier, TColumn_Kind::Read_Only, 290),
        column(Txt_Data_Type, TColumn_Kind::Read_Only, 76),
        column(Txt_Name_Space_Index, TColumn_Kind::Read_Only, 110),
        column(-1, TColumn_Kind::Read_Only, 80),
    };
}

bool Scan_Read_Ticked(int accessLevel) {
    // Level 3 ticks both boxes, 1 only Read, 2 only Write, and 0 both.
    return accessLevel == 0 || (accessLevel & 1) != 0;
}

bool Scan_Write_Ticked(int accessLevel) {
    return accessLevel == 0 || (accessLevel & 2) != 0;
}

QStringList Scan_Row(const opcua_structure& r) {
    const TOPC_UA_Variable v = Variable_From_Record(r);
    return {Tick(Scan_Read_Ticked(r.accessLevel)),
            Tick(Scan_Write_Ticked(r.accessLevel)),
            v.DispalyName,
            Node_Type_To_Str(r.identifierType),
            v.NodeID(),
            Var_Type_To_Str(r.dataType),
            QString::number(r.nameSpaceIndex),
            Access_To_Str(r.accessLevel)};
}

// Copies every identifier form whatever identifierType is; null text pointers become empty
// strings, and texts are decoded as UTF-8.
TOPC_UA_Variable Variable_From_Record(const opcua_structure& r) {
    TOPC_UA_Variable v;
    v.Enable = true;
    v.nameSpaceIndex = r.nameSpaceIndex;
    v.identifierType = r.identifierType;
    v.numeric = r.numeric;
    v.guid.data1 = r.guide1;
    v.guid.data2 = r.guide2;
    v.guid.data3 = r.guide3;
    std::copy(std::begin(r.guide4), std::end(r.guide4), v.guid.data4.begin());
    v.dataType = r.dataType;
    v.DispalyName = Text_Of(r.displayName);
    v.stringname = Text_Of(r.stringname);
    v.byteString = Text_Of(r.byteString);
    return v;
}

int Add_Scanned_Variables(QList<TOPC_UA_Variable>& list, const QList<TOPC_UA_Variable>& fresh, bool replace) {
    if (replace) list.clear();
    // Clamped at 0 so that a list already longer than Grid_Rows takes nothing. For 1000 variables
    // and 50 fresh ones without replace, room is 24, 24 are appended and 26 is returned.
    const qsizetype room = std::max<qsizetype>(0, Grid_Rows - list.size());
    const qsizetype taken = std::min(room, fresh.size());
    list.append(fresh.mid(0, taken));
    return static_cast<int>(fresh.size() - taken);
}

} // namespace quillon::opcua
