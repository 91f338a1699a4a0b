/*
 * Builds the one table description for DMX_Default_Values.xml: a single section keyed on the
 * default value, one row per DMX channel, each value checked to lie in 0..255. The row count comes
 * from the project's ParGen.xml through Dmx_Channels, which clamps the raw count to 1..512.
 * Dmx_Channel_Warnings reports when the raw count had to be clamped. The description is built once
 * and handed out by reference.
 */
#include "fieldbus/core/DMX_Default_Values.h"

#include "params/core/ParGen_Readers.h"

#include <QDir>

#include <algorithm>

namespace quillon::fieldbus {

namespace {

// The unclamped count; both public functions call this, so ParGen.xml is read again on every call.
int Raw_Channels(const QString& dirProject) {
    return pargen::Read_DMX_Num_Channels(QDir(dirProject).filePath(QStringLiteral("ParGen.xml")));
}

TTable_Column Text_Column(const char* attribute, const char* def, int title, int hint, int width) {
    TTable_Column c;
    c.attribute = QLatin1String(attribute);
    c.missing = TIf_Missing::Use_Default;
    c.def = QLatin1String(def);
    c.resetValue = QString::fromLatin1(def);
    c.grid.titleText = title;
    c.grid.hintText = hint;
    c.grid.kind = TColumn_Kind::Edit;
    c.grid.width = width;
    return c;
}

TTable_Description Make_Description() {
    TTable_Section s;
    s.rowElement = QLatin1String("Row");
    s.keyColumn = Dmx_Default_Value;
    // The fixed ceiling of rows; rowsFromProject narrows it to the project's own channel count.
    s.rows = Dmx_Universe;
    s.writeAll = true;
    s.tooMany = TIf_Too_Many::Keep_First; // rows beyond the channels are left out, as the count says
    s.rowsFromProject = &Dmx_Channels;
    s.rowPrefixText = 2411;
    s.pageName = QStringLiteral("TS_DMX_Def_Val");
    s.gridName = QStringLiteral("ACG_DMX_Def_Val");
    s.columns << Text_Column("Default_Value", "0", 2407, 2409, 110)
              << Text_Column("Mnemonic", "", 2408, 2410, 220);
    // Each channel's default value must be a number from 0 to 255; message 2412 reports a value
    // outside that range.
    TTable_Rule value;
    value.column = Dmx_Default_Value;
    value.low = 0;
    value.high = 255;
    value.messageText = 2412;
    s.rules << value;

    TTable_Description description;
    description.fileName = QStringLiteral("DMX_Default_Values.xml");
    description.root = QLatin1String("DMX_Default_Values");
    description.versionComment = QLatin1String("SW_VERSION = 1.000");
    description.sections << s;
    description.windowName = QStringLiteral("TFDMXDefVal");
    description.width = 475;
    description.height = 337;
    description.captionText = 2400;
    description.descriptionText = 2401;
    description.firstButtonText = 2402;
    description.firstButtonHintText = 2404;
    description.rowOperations = false;
    description.projectWarnings = &Dmx_Channel_Warnings;
    description.Finish();
    return description;
}

} // namespace

int Dmx_Channels(const QString& dirProject) {
    // Out-of-range counts are pulled to the nearest bound, e.g. 0 gives 1 and 600 gives 512.
    return std::clamp(Raw_Channels(dirProject), 1, Dmx_Universe);
}

QList<TMessage> Dmx_Channel_Warnings(const QString& dirProject) {
    const int raw = Raw_Channels(dirProject);
    // A count of 600 yields one message with "600" as the number in the file and "512" as the
    // channels shown.
    if (raw >= 1 && raw <= Dmx_Universe) return {};
    return {TMessage(Txt_Dmx_Channels_Bounded,
                     {QString::number(raw), QString::number(Dmx_Channels(dirProject))})};
}

const TTable_Description& Dmx_Default_Description() {
    // A function-local static is built on the first call only, and that initialisation is
    // thread-safe in C++11 and later.
    static const TTable_Description description = Make_Description();
    return description;
}

} // namespace quillon::fieldbus
