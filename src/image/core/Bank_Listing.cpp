/*
 * Decodes the raw bytes of a bank file into a flat list of named fields with offsets, values and
 * any texts they point at, and collects every mismatch as a problem line. Guess_Bank picks the
 * bank from the file name or the content. Read_Bank_Fields then creates one TDecoder over the
 * bytes, and a per-bank lister walks the records using the layout tables, the decoder appending
 * each field and problem straight into the report. Addresses stored in records are absolute and
 * become offsets by subtracting the bank's load address. Bank_Listing_Text and Bank_Listing_Json
 * render finished reports.
 */
#include "image/core/Bank_Listing.h"

#include "image/core/Device_Image.h"
#include "image/core/Image_Common.h"
#include "image/core/Image_Layout.h"
#include "image/core/Image_Texts.h"
#include "image/core/Par_Gen_Block.h"
#include "lang/core/Text_Table.h"
#include "opcua/core/OPC_UA_Conversions.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <optional>

namespace quillon::image {
namespace {

// Upper-case hex with a 0x prefix, e.g. 255 → "0xFF".
QString Hex(std::uint64_t v) {
    return QStringLiteral("0x") + QString::number(v, 16).toUpper();
}

// Wraps text in double quotes and escapes it. Other control characters and DEL become a two-digit
// lower-case escape, e.g. 0x01 → "\x01" and 0x7F → "\x7f".
QString Quoted(const QString& text) {
    QString s = QStringLiteral("\"");
    for (QChar c : text) {
        switch (c.unicode()) {
        case '\r':
            s += QLatin1String("\\r");
            break;
        case '\n':
            s += QLatin1String("\\n");
            break;
        case '\t':
            s += QLatin1String("\\t");
            break;
        case '"':
            s += QLatin1String("\\\"");
            break;
        case '\\':
            s += QLatin1String("\\\\");
            break;
        default:
            if (c.unicode() < 0x20 || c.unicode() == 0x7F)
                s += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
            else
                s += c;
        }
    }
    return s + QLatin1Char('"');
}

// Holds references to the bytes and the report, so both must outlive it. The load address is
// copied at construction, which is why Read_Bank_Fields sets it in the report before creating the
// decoder.
class TDecoder {
public:
    TDecoder(const QByteArray& bytes, int bank, TBank_Report& report)
        : m_b(bytes), m_bank(bank), m_r(report), m_base(report.loadAddress) {}

    // A zero-size range ending exactly at the last byte still passes.
    bool Has(qint64 offset, qint64 size) const {
        return offset >= 0 && size >= 0 && offset + size <= m_b.size();
    }
    // Reads without a bounds check. Callers first cover the whole record with Record, and Field
    // relies on that.
    std::uint64_t Get(qint64 offset, int size) const { return Get_LE(m_b.constData() + offset, size); }

    void Problem(const QString& text) { m_r.problems << text; }

    // Counts records against what the bank can hold; false once the count is exceeded.
    bool Count_Record(qint64 limit) {
        // One counter serves every table of the bank. With limit 5, the sixth call adds the
        // problem and returns false; every later call returns false without a new problem.
        if (++m_records <= limit) return true;
        if (!m_stopped) Problem(T(Txt_List_Too_Many).arg(limit));
        m_stopped = true;
        return false;
    }

    // A record must lie inside the bank.
    bool Record(qint64 offset, int size, const QString& name) {
        if (Has(offset, size)) return true;
        Problem(T(Txt_List_Truncated)
                    .arg(name, Hex(static_cast<std::uint64_t>(offset)), QString::number(m_b.size())));
        return false;
    }

    // Offset of an absolute address inside the bank; nothing when it lies outside.
    std::optional<qint64> Offset_Of(std::uint64_t address) const {
        // Example: with base 0x1000, address 0x1010 gives offset 16; an address below the base or
        // at or past the end gives nothing.
        const qint64 offset = static_cast<qint64>(address) - m_base;
        if (offset < 0 || offset >= m_b.size()) return std::nullopt;
        return offset;
    }

    QString Decode(const QByteArray& bytes) const {
        // Bank 3 texts are read as UTF-8, texts of the other banks as Latin-1.
        return m_bank == 3 ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
    }

    // Zero-terminated text at an absolute address.
    std::optional<QString> Text_Z(std::uint64_t address, const QString& name) {
        const auto at = Offset_Of(address);
        if (!at) {
            Problem(T(Txt_List_Outside).arg(name, Hex(address)));
            return std::nullopt;
        }
        // The search starts at the text's offset; a zero right there yields an empty text.
        const qsizetype end = m_b.indexOf('\0', *at);
        if (end < 0) {
            Problem(T(Txt_List_Unterminated).arg(name, Hex(address)));
            return std::nullopt;
        }
        return Decode(m_b.mid(*at, end - *at));
    }

    // Text of a given length at an absolute address.
    std::optional<QString> Text_N(std::uint64_t address, std::uint64_t length, const QString& name) {
        // A zero length returns an empty text without looking at the address.
        if (length == 0) return QString();
        const qint64 offset = static_cast<qint64>(address) - m_base;
        // The whole length must fit inside the bank; an address below the base gives a negative
        // offset and fails here.
        if (!Has(offset, static_cast<qint64>(length))) {
            Problem(T(Txt_List_Length).arg(name).arg(length));
            return std::nullopt;
        }
        return Decode(m_b.mid(offset, static_cast<qsizetype>(length)));
    }

    void Add(qint64 offset, int size, const QString& name, const QVariant& value, const QString& shown,
             const std::optional<QString>& text = std::nullopt) {
        TBank_Field f;
        f.offset = offset;
        f.size = size;
        f.name = name;
        f.value = value;
        f.shown = shown;
        // A resolved text is also appended to the shown value, quoted, after two spaces.
        if (text) {
            f.hasText = true;
            f.text = *text;
            f.shown += QStringLiteral("  ") + Quoted(*text);
        }
        m_r.fields << f;
    }

    // One field of a record at `record`; returns its raw value (numbers and addresses).
    std::uint64_t Field(qint64 record, const TField_Desc& d, const QString& prefix) {
        const qint64 at = record + d.offset;
        const QString name = prefix + QLatin1String(d.name);
        switch (d.kind) {
        case TField_Kind::U8:
        case TField_Kind::U16:
        case TField_Kind::U32: {
            const std::uint64_t v = Get(at, d.size);
            Add(at, d.size, name, static_cast<qint64>(v), QString::number(v));
            return v;
        }
        case TField_Kind::I32: {
            // The value is sign-extended for the listing, but the bit pattern is returned, e.g.
            // stored −1 is shown as "-1" and returns 0xFFFFFFFF.
            const auto v = static_cast<std::int32_t>(Get(at, 4));
            Add(at, d.size, name, static_cast<qint64>(v), QString::number(v));
            return static_cast<std::uint32_t>(v);
        }
        case TField_Kind::IPv4: {
            const QString ip = QStringLiteral("%1.%2.%3.%4")
                                   .arg(std::uint8_t(m_b[at]))
                                   .arg(std::uint8_t(m_b[at + 1]))
                                   .arg(std::uint8_t(m_b[at + 2]))
                                   .arg(std::uint8_t(m_b[at + 3]));
            Add(at, d.size, name, ip, ip);
            return Get(at, 4);
        }
        case TField_Kind::Text: {
            // A fixed-size text field ends at its first zero byte, or at its full size.
            QByteArray bytes = m_b.mid(at, d.size);
            const qsizetype zero = bytes.indexOf('\0');
            if (zero >= 0) bytes.truncate(zero);
            const QString text = Decode(bytes);
            Add(at, d.size, name, text, Quoted(text));
            return 0;
        }
        case TField_Kind::Fixed:
        case TField_Kind::Reserved: {
            const QByteArray bytes = m_b.mid(at, d.size);
            // An all-zero area is shown as "0 x size" with value 0; otherwise as spaced hex, with
            // unspaced hex as the value.
            const bool zero = bytes.count('\0') == bytes.size();
            const QString shown =
                zero ? QStringLiteral("0 x %1").arg(d.size) : QString::fromLatin1(bytes.toHex(' '));
            Add(at, d.size, name, zero ? QVariant(qint64(0)) : QVariant(QString::fromLatin1(bytes.toHex())),
                shown);
            return 0;
        }
        case TField_Kind::Checksum: {
            const std::uint64_t stored = Get(at, 4);
            // Computed over the bytes before this field (length `at`). A mismatch adds a problem,
            // but the stored value is still listed and returned.
            const std::uint32_t computed =
                Par_Gen_Checksum(reinterpret_cast<const std::uint8_t*>(m_b.constData()), at);
            Add(at, d.size, name, static_cast<qint64>(stored), QString::number(stored));
            if (stored != computed) Problem(T(Txt_List_Checksum).arg(stored).arg(computed));
            return stored;
        }
        case TField_Kind::Address: {
            const std::uint64_t v = Get(at, 4);
            Add(at, d.size, name, static_cast<qint64>(v), Hex(v));
            return v;
        }
        case TField_Kind::Text_Address: {
            const std::uint64_t v = Get(at, 4);
            // If the address does not resolve, Text_Z records a problem and the field shows only
            // the hex address.
            Add(at, d.size, name, static_cast<qint64>(v), Hex(v), Text_Z(v, name));
            return v;
        }
        case TField_Kind::Tag: {
            const QString tag = QString::fromLatin1(m_b.mid(at, 4));
            Add(at, d.size, name, tag, Quoted(tag));
            return 0;
        }
        case TField_Kind::String_Ref: {
            const std::uint64_t address = Get(at + MQTT_Ref_Address, 4);
            const std::uint64_t length = Get(at + MQTT_Ref_Length, 4);
            const std::uint64_t again = Get(at + MQTT_Ref_Address_Again, 4);
            const QString shown =
                QStringLiteral("%1, %2 bytes, %3").arg(Hex(address)).arg(length).arg(Hex(again));
            Add(at, d.size, name, static_cast<qint64>(address), shown,
                address == 0 ? std::optional<QString>(QString()) : Text_N(address, length, name));
            return address;
        }
        case TField_Kind::Identifier:
            return 0; // decoded by the variable record, which knows the identifier type
        }
        return 0;
    }

    // Every field of a record.
    template <std::size_t N>
    void Fields(qint64 record, const std::array<TField_Desc, N>& table, const QString& prefix,
                std::array<std::uint64_t, N>* values = nullptr) {
        // When `values` is given, slot i receives the raw value of table[i].
        for (std::size_t i = 0; i < N; ++i) {
            const std::uint64_t v = Field(record, table[i], prefix);
            if (values) (*values)[i] = v;
        }
    }

    // The identifier of a variable record, by its type.
    void Identifier(qint64 record, std::uint64_t type, const QString& prefix) {
        // Sub-offsets inside the identifier area depend on the type. An unknown type shows the
        // whole area as hex.
        const TField_Desc& d = OPC_UA_Var_Fields[OV_Identifier];
        const qint64 at = record + d.offset;
        const QString name = prefix + QLatin1String(d.name);
        switch (type) {
        case Node_Numeric: {
            const std::uint64_t v = Get(at + Identifier_Numeric, 4);
            Add(at, d.size, name, static_cast<qint64>(v), QStringLiteral("numeric %1").arg(v));
            break;
        }
        case Node_String:
        case Node_ByteString: {
            const std::uint64_t length = Get(at + Identifier_Text_Length, 4);
            const std::uint64_t address = Get(at + Identifier_Text_Add, 4);
            Add(at, d.size, name, static_cast<qint64>(address),
                QStringLiteral("%1 %2 bytes at %3")
                    .arg(type == Node_String ? QLatin1String("string") : QLatin1String("byte string"))
                    .arg(length)
                    .arg(Hex(address)),
                Text_N(address, length, name));
            break;
        }
        case Node_Guid: {
            TOPC_UA_Guid g;
            g.data1 = static_cast<std::uint32_t>(Get(at + Identifier_Guid_Data1, 4));
            g.data2 = static_cast<std::uint16_t>(Get(at + Identifier_Guid_Data2, 2));
            g.data3 = static_cast<std::uint16_t>(Get(at + Identifier_Guid_Data3, 2));
            for (int i = 0; i < 8; ++i)
                g.data4[i] = static_cast<std::uint8_t>(m_b[at + Identifier_Guid_Data4 + i]);
            const QString text = Guid_To_Str(g);
            Add(at, d.size, name, text, QStringLiteral("guid ") + text);
            break;
        }
        default: {
            const QString hex = QString::fromLatin1(m_b.mid(at, d.size).toHex());
            Add(at, d.size, name, hex, hex);
        }
        }
    }

private:
    const QByteArray& m_b;
    int m_bank;
    TBank_Report& m_r;
    qint64 m_base;
    // Records counted so far across all tables of the bank.
    qint64 m_records = 0;
    // Set once the limit is passed, so the too-many problem appears only once.
    bool m_stopped = false;
};

// Display indices are 1-based, e.g. ("server", 0) → "server[1].".
QString Index(const char* what, qint64 i) {
    return QStringLiteral("%1[%2].").arg(QLatin1String(what)).arg(i + 1);
}

void List_Bank1(TDecoder& d, const QByteArray& b) {
    // The bank must hold one whole block; any bytes past it are reported but not decoded.
    if (!d.Record(0, Par_Gen_Block_Size, QStringLiteral("TPar_Gen_Block"))) return;
    d.Fields(0, Par_Gen_Fields, QString());
    if (b.size() > Par_Gen_Block_Size)
        d.Problem(T(Txt_List_Trailing).arg(b.size() - Par_Gen_Block_Size).arg(Hex(Par_Gen_Block_Size)));
}

void List_Bank2(TDecoder& d, const QByteArray& b, std::uint32_t base) {
    if (!d.Record(0, OPC_UA_Header_Size, QStringLiteral("header"))) return;
    std::array<std::uint64_t, OH_Count> h{};
    d.Fields(0, OPC_UA_Header_Fields, QString(), &h);
    // Upper bound on records of all servers and requests together, guarding against garbage
    // counts. E.g. 1000 bytes with 100-byte variables give 11.
    const qint64 limit = b.size() / OPC_UA_Var_Size + 1;
    struct TServer_Vars {
        std::uint64_t count;
        std::uint64_t address;
    };
    QList<TServer_Vars> servers;
    // Absolute table address turned into a bank offset.
    const qint64 table = static_cast<qint64>(h[OH_OPC_UA_Server_Add]) - base;
    for (std::uint64_t i = 0; i < h[OH_Server_Number]; ++i) {
        const qint64 at = table + OPC_UA_Server_Size * static_cast<qint64>(i);
        const QString prefix = Index("server", static_cast<qint64>(i));
        // A failed check stops this table. Once the shared limit is passed, every later table
        // stops at its first record too.
        if (!d.Count_Record(limit) || !d.Record(at, OPC_UA_Server_Size, prefix + QLatin1String("record")))
            break;
        std::array<std::uint64_t, OS_Count> s{};
        d.Fields(at, OPC_UA_Server_Fields, prefix, &s);
        servers.append({s[OS_Num_Requests], s[OS_Requests_Add]});
    }
    // Requests are walked only after every server record is listed, from the counts and addresses
    // collected above.
    for (qsizetype i = 0; i < servers.size(); ++i) {
        const qint64 first = static_cast<qint64>(servers[i].address) - base;
        for (std::uint64_t j = 0; j < servers[i].count; ++j) {
            const qint64 at = first + OPC_UA_Var_Size * static_cast<qint64>(j);
            const QString prefix = Index("server", i) + Index("request", static_cast<qint64>(j));
            if (!d.Count_Record(limit) || !d.Record(at, OPC_UA_Var_Size, prefix + QLatin1String("record")))
                break;
            std::uint64_t type = 0;
            // Identifier is decoded with the type read by an earlier field of the same table; it
            // stays 0 if no type field came before.
            for (const TField_Desc& f : OPC_UA_Var_Fields) {
                if (f.kind == TField_Kind::Identifier)
                    d.Identifier(at, type, prefix);
                else if (f.id == OV_Identifier_Type)
                    type = d.Field(at, f, prefix);
                else
                    d.Field(at, f, prefix);
            }
        }
    }
}

void List_Bank3(TDecoder& d, const QByteArray& b, std::uint32_t base) {
    if (!d.Record(0, MQTT_Fixed_Size, QStringLiteral("fixed part"))) return;
    std::array<std::uint64_t, MH_Count> h{};
    d.Fields(0, MQTT_Fixed_Fields, QString(), &h);
    const qint64 limit = b.size() / MQTT_QoS_Size + 1;
    auto count = [](std::uint64_t v) {
        // A count that is negative as a 32-bit signed value is treated as 0.
        return static_cast<std::int32_t>(v) < 0 ? 0 : static_cast<qint64>(v);
    };

    struct TTable {
        const char* name;
        std::uint64_t address;
        qint64 count;
        int size;
    };
    // The subscribe count governs three tables: filters, their QoS and the subscribe records.
    const qint64 subscribe = count(h[MH_Topic_Filter_Count]);
    const qint64 publish = count(h[MH_Publish_Topic_Count]);
    const TTable tables[] = {
        {"topic_filter", h[MH_Topic_Filters_Add], subscribe, MQTT_String_Ref_Size},
        {"topic_filter_qos", h[MH_Topic_Filter_QoS_Add], subscribe, MQTT_QoS_Size},
        {"subscribe", h[MH_Subscribe_Data_Add], subscribe, MQTT_Subscribe_Size},
        {"publish", h[MH_Publish_Data_Add], publish, MQTT_Publish_Size},
    };
    for (const TTable& t : tables) {
        const qint64 first = static_cast<qint64>(t.address) - base;
        for (qint64 i = 0; i < t.count; ++i) {
            const qint64 at = first + t.size * i;
            const QString prefix = Index(t.name, i);
            if (!d.Count_Record(limit) || !d.Record(at, t.size, prefix + QLatin1String("record"))) break;
            // The record kind is told apart by its size.
            if (t.size == MQTT_Subscribe_Size)
                d.Fields(at, MQTT_Subscribe_Fields, prefix);
            else if (t.size == MQTT_Publish_Size)
                d.Fields(at, MQTT_Publish_Fields, prefix);
            else
                d.Field(at, t.size == MQTT_QoS_Size ? MQTT_QoS_Field : MQTT_Topic_Filter_Field, prefix);
        }
    }
}

// Any bank other than 1 or 2, including 0, gets the bank 3 title.
int Title_Text(int bank) {
    switch (bank) {
    case 1:
        return Txt_Bank1_Title;
    case 2:
        return Txt_Bank2_Title;
    default:
        return Txt_Bank3_Title;
    }
}

} // namespace

int Guess_Bank(const QString& fileName, const QByteArray& bytes) {
    // The name is lower-cased and matched against the part of each bank file name before its first
    // dot; the first match wins.
    const QString name = QFileInfo(fileName).fileName().toLower();
    for (std::size_t i = 0; i < Bank_Files.size(); ++i)
        if (name.startsWith(QString::fromLatin1(Bank_Files[i].fileName).section(QLatin1Char('.'), 0, 0)))
            return static_cast<int>(i + 1);
    // A file of exactly the block size whose stored checksum matches the computed one counts as
    // bank 1.
    if (bytes.size() == Par_Gen_Block_Size &&
        Get_LE(bytes.constData() + Par_Gen_Fields[PG_Checksum].offset, 4) ==
            Par_Gen_Checksum(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                             Par_Gen_Fields[PG_Checksum].offset))
        return 1;
    // Bank 2 is recognised when its server table address points just past the header at the OPC UA
    // section address.
    if (bytes.size() >= OPC_UA_Section_Min_Size &&
        Get_LE(bytes.constData() + OPC_UA_Header_Fields[OH_OPC_UA_Server_Add].offset, 4) ==
            OPC_UA_Section_Address + OPC_UA_Header_Size)
        return 2;
    if (bytes.size() >= MQTT_Fixed_Size &&
        bytes.mid(MQTT_Fixed_Fields[MH_Connect_Struct_ID].offset, 4) == QByteArray(MQTT_Connect_Tag, 4))
        return 3;
    return 0;
}

TBank_Report Read_Bank_Fields(const QByteArray& bytes, int bank, const QString& file) {
    TBank_Report r;
    r.file = file;
    r.bank = bank;
    r.size = bytes.size();
    // The clamp keeps the lookup in range for any bank number: 0 takes bank 1's address and 7
    // takes bank 3's. Such numbers list no fields.
    r.loadAddress = Bank_Files[static_cast<std::size_t>(qBound(1, bank, 3) - 1)].loadAddress;
    TDecoder d(bytes, bank, r);
    switch (bank) {
    case 1:
        List_Bank1(d, bytes);
        break;
    case 2:
        List_Bank2(d, bytes, r.loadAddress);
        break;
    case 3:
        List_Bank3(d, bytes, r.loadAddress);
        break;
    default:
        break;
    }
    return r;
}

QString Bank_Listing_Text(const TBank_Report& r) {
    QString s = QStringLiteral("%1: %2, %3 bytes, load address %4\n")
                    .arg(r.file, T(Title_Text(r.bank)))
                    .arg(r.size)
                    .arg(Hex(r.loadAddress));
    int width = 0;
    // The widest name sets the padding, so all values line up.
    for (const TBank_Field& f : r.fields) width = qMax(width, static_cast<int>(f.name.size()));
    for (const TBank_Field& f : r.fields)
        s += QStringLiteral("  %1  %2  %3\n")
                 .arg(QStringLiteral("0x") +
                      QStringLiteral("%1").arg(f.offset, 5, 16, QLatin1Char('0')).toUpper())
                 .arg(f.name, -width)
                 .arg(f.shown);
    for (const QString& p : r.problems) s += QStringLiteral("  ! %1\n").arg(p);
    return s;
}

QByteArray Bank_Listing_Json(const QList<TBank_Report>& reports) {
    QJsonArray banks;
    for (const TBank_Report& r : reports) {
        QJsonArray fields;
        for (const TBank_Field& f : r.fields) {
            QJsonObject o{{QStringLiteral("offset"), f.offset},
                          {QStringLiteral("size"), f.size},
                          {QStringLiteral("name"), f.name},
                          {QStringLiteral("value"), QJsonValue::fromVariant(f.value)}};
            // "text" appears only for fields that resolved a text.
            if (f.hasText) o.insert(QStringLiteral("text"), f.text);
            fields.append(o);
        }
        banks.append(QJsonObject{{QStringLiteral("file"), r.file},
                                 {QStringLiteral("bank"), r.bank},
                                 {QStringLiteral("load_address"), static_cast<qint64>(r.loadAddress)},
                                 {QStringLiteral("size"), r.size},
                                 {QStringLiteral("fields"), fields},
                                 {QStringLiteral("problems"), QJsonArray::fromStringList(r.problems)}});
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("banks"), banks}}).toJson(QJsonDocument::Indented);
}

} // namespace quillon::image
