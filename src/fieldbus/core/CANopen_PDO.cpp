/*
 * Builds the one table description of PDO_CANopen.xml, a receive and a transmit section, and the
 * warnings given on its COB-IDs. Page lays out a section from a TPage_Texts block, deriving each
 * column's title and hint from consecutive offsets and adding a range rule per column; the two
 * pages differ in their texts, the name and range of the time column, and the transmit-only
 * On_Change check column. Make_Description hooks Pdo_Warnings in as the row warning function, and
 * Pdo_Description builds the result once.
 */
#include "fieldbus/core/CANopen_PDO.h"

#include "lang/core/Text_Table.h"
#include "shell/core/Convert.h"

#include <QHash>

namespace quillon::fieldbus {

namespace {

// The size of the gateway's internal data array, so byte addresses run from 0 to 1499.
constexpr int Data_Bytes = 1500;

const char* const Address_Attributes[] = {"Address_B1", "Address_B2", "Address_B3", "Address_B4",
                                          "Address_B5", "Address_B6", "Address_B7", "Address_B8"};

// The texts of one page: the receive and the transmit page keep the same set in two blocks.
struct TPage_Texts {
    int page, firstHeader, firstHint, cobId, dimension, byteFirst, time;
};
constexpr TPage_Texts Receive_Texts{2114, 2117, 2143, 2169, 2170, 2171, 2179};
constexpr TPage_Texts Transmit_Texts{2115, 2130, 2155, 2180, 2181, 2182, 2190};

TTable_Column Column(const char* attribute, int title, int hint, int width,
                     TColumn_Kind kind = TColumn_Kind::Edit) {
    TTable_Column c;
    c.attribute = QLatin1String(attribute);
    c.missing = TIf_Missing::Refuse; // every attribute is needed
    c.grid.titleText = title;
    c.grid.hintText = hint;
    c.grid.kind = kind;
    c.grid.width = width;
    return c;
}

// Title and hint texts run on from firstHeader and firstHint: COB-ID +0, Dimension +1, bytes +2 to
// +9, time +10, then On_Change +11 and Mnemonic +12 on the transmit page, or Mnemonic +11 on the
// receive page; e.g. the receive Mnemonic title is 2117 + 11 = 2128.
TTable_Section Page(const char* element, const char* pageName, const char* gridName, const TPage_Texts& t,
                    bool transmit) {
    TTable_Section s;
    s.element = QLatin1String(element);
    s.rowElement = QLatin1String("row");
    s.required = true;
    s.keyColumn = Pdo_CobID;
    s.rows = Pdo_Rows;
    s.tooMany = TIf_Too_Many::Keep_First;
    s.rowPrefixText = 2168;
    s.pageName = QString::fromLatin1(pageName);
    s.gridName = QString::fromLatin1(gridName);
    s.pageText = t.page;
    s.columns << Column("COB-ID", t.firstHeader, t.firstHint, 80)
              << Column("Dimension", t.firstHeader + 1, t.firstHint + 1, 70);
    for (int k = 0; k < 8; ++k)
        s.columns << Column(Address_Attributes[k], t.firstHeader + 2 + k, t.firstHint + 2 + k, 56);
    s.columns << Column(transmit ? "Send_Time" : "TimeOut", t.firstHeader + 10, t.firstHint + 10, 70);
    if (transmit)
        s.columns << Column("On_Change", t.firstHeader + 11, t.firstHint + 11, 70, TColumn_Kind::Check);
    s.columns << Column("Mnemonic", t.firstHeader + (transmit ? 12 : 11), t.firstHint + (transmit ? 12 : 11),
                        150);

    s.rules << Range_Rule(Pdo_CobID, 0, 2047, t.cobId) << Range_Rule(Pdo_Dimension, 1, 8, t.dimension);
    for (int k = 0; k < 8; ++k) {
        // Each byte rule allows 0 to Data_Bytes - 1 and carries the Dimension column as
        // upToColumn, its ordinal from 1 to 8, and 1499 as its tail text.
        TTable_Rule b = Range_Rule(Pdo_Byte1 + k, 0, Data_Bytes - 1, t.byteFirst + k);
        b.upToColumn = Pdo_Dimension;
        b.ordinal = k + 1;
        b.tail = QString::number(Data_Bytes - 1);
        s.rules << b;
    }
    s.rules << (transmit ? Range_Rule(Pdo_Time, 0, 100000000, t.time)
                         : Range_Rule(Pdo_Time, 0, 65535, t.time));
    return s;
}

TTable_Description Make_Description() {
    TTable_Description description;
    description.fileName = QStringLiteral("PDO_CANopen.xml");
    description.root = QLatin1String("PDO_CANopen");
    description.versionComment = QLatin1String("SW_VERSION = 1.000");
    description.sections << Page("Receive_PDO", "TS_Receive_PDO", "sga", Receive_Texts, false)
                         << Page("Transmit_PDO", "TS_Transmit_PDO", "sgb", Transmit_Texts, true);
    description.windowName = QStringLiteral("TFSet_PDO_Access");
    description.width = 798;
    description.height = 337;
    description.captionText = 2100;
    description.descriptionText = 2101;
    description.firstButtonText = 2102;
    description.firstButtonHintText = 2108;
    description.deleteQuestionText = 2191;
    description.rowWarnings = &Pdo_Warnings;
    description.Finish();
    return description;
}

// The service that owns the COB-ID, or empty.
QString Reserved_For(int cobId) {
    // The ranges are inclusive: 0x600 and 0x700 give empty, while 0x601 gives SDO and 0x77F
    // heartbeat.
    if (cobId == 0) return QStringLiteral("NMT");
    if (cobId >= 0x080 && cobId <= 0x0FF) return QStringLiteral("SYNC/EMCY");
    if ((cobId >= 0x581 && cobId <= 0x5FF) || (cobId >= 0x601 && cobId <= 0x67F))
        return QStringLiteral("SDO");
    if (cobId >= 0x701 && cobId <= 0x77F) return QStringLiteral("heartbeat");
    return {};
}

} // namespace

QList<TMessage> Pdo_Warnings(const QList<TRow_List>& rows) {
    QList<TMessage> warnings;
    QHash<int, QPair<int, int>> first; // COB-ID -> page, row
    // Only the first two lists are read, the receive list as page 0 and the transmit list as page
    // 1.
    for (int p = 0; p < rows.size() && p < 2; ++p) {
        const QString page = T(p == 0 ? Receive_Texts.page : Transmit_Texts.page);
        const qsizetype used = Used_Rows(rows[p], Pdo_CobID);
        for (qsizetype r = 0; r < used; ++r) {
            // Columns are numbered from 1, so the COB-ID sits at index 0 of a row; a text that
            // Str_To_Int cannot read is skipped without a warning.
            const QString text = rows[p][r].value(Pdo_CobID - 1);
            const std::optional<int> cobId = Str_To_Int(text);
            if (!cobId) continue;
            const QString service = Reserved_For(*cobId);
            if (!service.isEmpty())
                warnings << TMessage(Txt_Pdo_Reserved,
                                     {page, QString::number(r + 1), text.trimmed(), service});
            // Rows are numbered from 1: COB-ID 385 in receive row 3 and again in transmit row 1
            // warns on the transmit row, naming the receive page and row 3.
            const auto known = first.constFind(*cobId);
            if (known != first.cend()) {
                warnings << TMessage(Txt_Pdo_Duplicate,
                                     {page, QString::number(r + 1), text.trimmed(),
                                      T(known->first == 0 ? Receive_Texts.page : Transmit_Texts.page),
                                      QString::number(known->second)});
            } else {
                first.insert(*cobId, {p, int(r) + 1});
            }
        }
    }
    return warnings;
}

const TTable_Description& Pdo_Description() {
    static const TTable_Description description = Make_Description();
    return description;
}

} // namespace quillon::fieldbus
