/*
 * Implements the OPC UA binary codec: little-endian reads and writes of integers, texts and node
 * ids, and a generic encoder and decoder that walk a described Type's member table to turn a
 * TValue tree into bytes and back. Encode_Message puts the structure's encoding node id in front
 * of the structure. Decode_Message reads that id, picks the matching known type, decodes the
 * structure and requires that no bytes remain. The decoder keeps one error: Fail records the first
 * message and moves the position to the end, so every later read returns zero and long read
 * sequences need no check after each step. Make and Make_Array supply defaults wherever a value
 * lacks members.
 */
#include "opcua/core/UA_Binary.h"

#include <QByteArray>

#include <cstring>

namespace quillon::ua {

namespace {

// Node id encodings on the wire.
enum : std::uint8_t {
    // The low six bits of the encoding byte choose the form; 0x40 and 0x80 mark the server index
    // and namespace URI that follow an expanded node id.
    Node_Two_Byte = 0,
    Node_Four_Byte = 1,
    Node_Numeric = 2,
    Node_String = 3,
    Node_Guid = 4,
    Node_Opaque = 5,
    Node_Server_Index_Flag = 0x40,
    Node_Uri_Flag = 0x80,
};

// Encoding masks.
enum : std::uint8_t { Text_Locale = 1, Text_Text = 2 };
// The decoder skips the picosecond and server time fields; the encoder writes only value, status
// and source time.
enum : std::uint8_t { DV_Value = 1, DV_Status = 2, DV_Source_Time = 4, DV_Server_Time = 8 };
enum : std::uint8_t { DV_Source_Pico = 0x10, DV_Server_Pico = 0x20 };
enum : std::uint8_t { Variant_Type_Mask = 0x3F, Variant_Dimensions = 0x40, Variant_Array = 0x80 };
enum : std::uint8_t {
    // The decoder reads the four index fields in the order symbolic, namespace, locale, localized,
    // which differs from the order of their bits.
    Diag_Symbolic = 0x01,
    Diag_Namespace = 0x02,
    Diag_Localized = 0x04,
    Diag_Locale = 0x08,
    Diag_Info = 0x10,
    Diag_Inner_Status = 0x20,
    Diag_Inner = 0x40,
};

// Bytes of one element of a fixed-size built-in kind, 0 for the others.
std::size_t Fixed_Size(TKind kind) {
    // Decides which variant arrays are kept packed. For example, Double gives 8, so 1000 doubles
    // become 8000 raw bytes. A 0 sends the array down the element-by-element path.
    switch (kind) {
    case TKind::Boolean:
    case TKind::SByte:
    case TKind::Byte:
        return 1;
    case TKind::Int16:
    case TKind::UInt16:
        return 2;
    case TKind::Int32:
    case TKind::UInt32:
    case TKind::Float:
    case TKind::StatusCode:
        return 4;
    case TKind::Int64:
    case TKind::UInt64:
    case TKind::Double:
    case TKind::DateTime:
        return 8;
    case TKind::Guid:
        return 16;
    default:
        return 0;
    }
}

// Accepts identifiers 1 to 25, Boolean through DiagnosticInfo. The caller has already handled 0,
// the null variant. Structure (100) is outside the range, so a variant can never name a described
// type.
bool Is_Builtin(std::uint8_t id) {
    return id >= static_cast<std::uint8_t>(TKind::Boolean) &&
           id <= static_cast<std::uint8_t>(TKind::DiagnosticInfo);
}

} // namespace

// A string identifier is appended byte for byte, without escaping. For example, ns 2 with numeric
// 5 gives "ns=2;i=5", and ns 0 with numeric 85 gives "i=85".
std::string TNode_Id::To_String() const {
    std::string out;
    if (ns != 0) out = "ns=" + std::to_string(ns) + ";";
    switch (type) {
    case TId_Type::Numeric:
        return out + "i=" + std::to_string(numeric);
    case TId_Type::String:
        return out + "s=" + bytes;
    case TId_Type::Opaque:
        return out + "b=" + To_Base64(bytes);
    case TId_Type::Guid: {
        // 8+4+4+4+12 hex digits and four hyphens make 36 characters, which fit in 40 with the
        // terminator.
        char text[40];
        std::snprintf(text, sizeof text, "%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X", guid.data1,
                      guid.data2, guid.data3, guid.data4[0], guid.data4[1], guid.data4[2], guid.data4[3],
                      guid.data4[4], guid.data4[5], guid.data4[6], guid.data4[7]);
        return out + "g=" + text;
    }
    }
    // Reached only for a type value outside the four forms; it returns just the namespace prefix.
    return out;
}

std::size_t TNode_Id_Hash::operator()(const TNode_Id& id) const {
    // ns*8 plus the form keeps the forms of one namespace apart, because form values stay below 8.
    // Only data1 of a GUID enters the hash, while operator== compares the whole id.
    std::size_t h = std::hash<std::uint32_t>()(id.ns * 8u + static_cast<unsigned>(id.type));
    switch (id.type) {
    case TId_Type::Numeric:
        return h ^ (std::hash<std::uint32_t>()(id.numeric) * 31);
    case TId_Type::Guid:
        return h ^ (std::hash<std::uint32_t>()(id.guid.data1) * 31);
    default:
        return h ^ (std::hash<std::string>()(id.bytes) * 31);
    }
}

std::string To_Base64(std::string_view bytes) {
    // Standard base64 with padding, as produced by QByteArray::toBase64.
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())).toBase64().toStdString();
}

// The array starts null with no items, so the encoder writes its length as -1.
TValue Make_Array(const TField& field) {
    TValue v = TValue::Scalar(field.kind);
    v.type = field.type;
    v.isArray = true;
    v.isNull = true;
    return v;
}

TValue Make(const Type& type) {
    TValue v;
    v.kind = TKind::Structure;
    v.type = &type;
    v.items.reserve(type.fields.size());
    for (const TField& f : type.fields) {
        if (f.array) {
            v.items.push_back(Make_Array(f));
        } else if (f.kind == TKind::Structure) {
            v.items.push_back(Make(*f.type));
        } else {
            TValue m = TValue::Scalar(f.kind);
            // Texts and qualified names start null and encode with length -1. Other scalars start
            // at zero; a LocalizedText encodes as mask 0.
            m.isNull = f.kind == TKind::String || f.kind == TKind::ByteString ||
                       f.kind == TKind::XmlElement || f.kind == TKind::QualifiedName;
            v.items.push_back(std::move(m));
        }
    }
    return v;
}

// ---------------------------------------------------------------- encoding

void TEncoder::Uint16(std::uint16_t v) {
    // Low byte first. For example, 0x1234 is written as 34 12.
    Uint8(static_cast<std::uint8_t>(v));
    Uint8(static_cast<std::uint8_t>(v >> 8));
}

void TEncoder::Uint32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) Uint8(static_cast<std::uint8_t>(v >> (8 * i)));
}

void TEncoder::Uint64(std::uint64_t v) {
    for (int i = 0; i < 8; ++i) Uint8(static_cast<std::uint8_t>(v >> (8 * i)));
}

// A null string is written as length -1 with no bytes. An empty non-null string is written as
// length 0.
void TEncoder::String(std::string_view text, bool isNull) {
    if (isNull) {
        Int32(-1);
        return;
    }
    Int32(static_cast<std::int32_t>(text.size()));
    m_out.append(text);
}

void TEncoder::Node_Id(const TNode_Id& id) {
    switch (id.type) {
    case TId_Type::Numeric:
        // Picks the shortest form. For example, ns 0 with id 85 gives 00 55, ns 2 with id 1000
        // gives 01 02 E8 03, and anything larger takes the seven-byte form.
        if (id.ns == 0 && id.numeric <= 0xFF) {
            Uint8(Node_Two_Byte);
            Uint8(static_cast<std::uint8_t>(id.numeric));
        } else if (id.ns <= 0xFF && id.numeric <= 0xFFFF) {
            Uint8(Node_Four_Byte);
            Uint8(static_cast<std::uint8_t>(id.ns));
            Uint16(static_cast<std::uint16_t>(id.numeric));
        } else {
            Uint8(Node_Numeric);
            Uint16(id.ns);
            Uint32(id.numeric);
        }
        return;
    case TId_Type::String:
    case TId_Type::Opaque:
        // String and byte-string identifiers share one layout: the namespace, then length-prefixed
        // bytes.
        Uint8(id.type == TId_Type::String ? Node_String : Node_Opaque);
        Uint16(id.ns);
        String(id.bytes);
        return;
    case TId_Type::Guid:
        Uint8(Node_Guid);
        Uint16(id.ns);
        Uint32(id.guid.data1);
        Uint16(id.guid.data2);
        Uint16(id.guid.data3);
        for (std::uint8_t b : id.guid.data4) Uint8(b);
        return;
    }
}

void TEncoder::Structure(const Type& type, const TValue& v) {
    // A value with fewer items than the table has members gets defaults for the missing ones, so
    // every member is always written.
    for (std::size_t i = 0; i < type.fields.size(); ++i) {
        if (i < v.items.size()) {
            Value(v.items[i]);
        } else {
            const TField& f = type.fields[i];
            Value(f.array                      ? Make_Array(f)
                  : f.kind == TKind::Structure ? Make(*f.type)
                                               : TValue::Scalar(f.kind));
        }
    }
}

void TEncoder::Value(const TValue& v) {
    // A Variant with isArray goes to Scalar, because a variant array carries its own mask byte. An
    // array is written as null only when it is flagged null and has no items.
    if (v.isArray && v.kind != TKind::Variant) {
        if (v.isNull && v.items.empty()) {
            Int32(-1);
            return;
        }
        Int32(static_cast<std::int32_t>(v.items.size()));
        for (const TValue& item : v.items) Scalar(v.kind, item);
        return;
    }
    Scalar(v.kind, v);
}

void TEncoder::Scalar(TKind kind, const TValue& v) {
    switch (kind) {
    case TKind::Boolean:
        // Either i or u counts as true, because the decoder sets i while a caller may set u.
        Uint8(v.i != 0 || v.u != 0 ? 1 : 0);
        return;
    case TKind::SByte:
    case TKind::Byte:
        Uint8(static_cast<std::uint8_t>(kind == TKind::SByte ? v.i : v.u));
        return;
    case TKind::Int16:
        Uint16(static_cast<std::uint16_t>(v.i));
        return;
    case TKind::UInt16:
        Uint16(static_cast<std::uint16_t>(v.u));
        return;
    case TKind::Int32:
        Uint32(static_cast<std::uint32_t>(v.i));
        return;
    case TKind::UInt32:
    case TKind::StatusCode:
        Uint32(static_cast<std::uint32_t>(v.u));
        return;
    case TKind::Int64:
    case TKind::DateTime:
        Uint64(static_cast<std::uint64_t>(v.i));
        return;
    case TKind::UInt64:
        Uint64(v.u);
        return;
    case TKind::Float: {
        const float f = static_cast<float>(v.f);
        std::uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        Uint32(bits);
        return;
    }
    case TKind::Double: {
        std::uint64_t bits;
        std::memcpy(&bits, &v.f, sizeof bits);
        Uint64(bits);
        return;
    }
    case TKind::String:
    case TKind::ByteString:
    case TKind::XmlElement:
        String(v.s, v.isNull);
        return;
    case TKind::Guid: {
        TNode_Id id;
        id.type = TId_Type::Guid;
        id.guid = v.guid;
        std::string tmp;
        TEncoder(tmp).Node_Id(id);
        // The GUID form of a node id writes one encoding byte and two namespace bytes, so skipping
        // three bytes leaves the 16 GUID bytes.
        m_out.append(tmp, 3); // the GUID without the node id's encoding byte and namespace
        return;
    }
    case TKind::NodeId:
        Node_Id(v.node);
        return;
    case TKind::ExpandedNodeId: {
        const std::size_t at = m_out.size();
        Node_Id(v.node);
        // The flags are ORed into the encoding byte already written at `at`. The URI and server
        // index then follow in the order the decoder reads them.
        if (!v.s.empty()) m_out[at] = static_cast<char>(m_out[at] | Node_Uri_Flag);
        if (v.u != 0) m_out[at] = static_cast<char>(m_out[at] | Node_Server_Index_Flag);
        if (!v.s.empty()) String(v.s);
        if (v.u != 0) Uint32(static_cast<std::uint32_t>(v.u));
        return;
    }
    case TKind::QualifiedName:
        Uint16(static_cast<std::uint16_t>(v.u));
        String(v.s, v.isNull);
        return;
    case TKind::LocalizedText: {
        // A bit is set only for non-empty text, so an empty locale or text encodes the same as an
        // absent one.
        const std::uint8_t mask = (v.s2.empty() ? 0 : Text_Locale) | (v.s.empty() ? 0 : Text_Text);
        Uint8(mask);
        if (mask & Text_Locale) String(v.s2);
        if (mask & Text_Text) String(v.s);
        return;
    }
    case TKind::ExtensionObject:
        // With a described body, the encoding id comes from type->encodingId in namespace 0 and
        // byte 1 marks binary. The body is encoded into its own buffer first so it can be written
        // with its length.
        if (v.type && v.items.size() == 1) {
            Node_Id(TNode_Id::Numeric(0, v.type->encodingId));
            Uint8(1);
            std::string body;
            TEncoder(body).Structure(*v.type, v.items[0]);
            String(body);
            return;
        }
        // Otherwise the raw type id and encoding byte are written, and the body s follows only
        // when the encoding is not 0.
        Node_Id(v.node);
        Uint8(static_cast<std::uint8_t>(v.u));
        if (v.u != 0) String(v.s);
        return;
    case TKind::DataValue: {
        // The value bit is set only when the Variant in items[0] holds items, so a null variant is
        // left out rather than written. Status and source time are written only when they are
        // nonzero.
        const bool hasValue = !v.items.empty() && !v.items[0].items.empty();
        const std::uint8_t mask =
            (hasValue ? DV_Value : 0) | (v.u != 0 ? DV_Status : 0) | (v.i != 0 ? DV_Source_Time : 0);
        Uint8(mask);
        if (mask & DV_Value) Scalar(TKind::Variant, v.items[0]);
        if (mask & DV_Status) Uint32(static_cast<std::uint32_t>(v.u));
        if (mask & DV_Source_Time) Uint64(static_cast<std::uint64_t>(v.i));
        return;
    }
    case TKind::Variant: {
        // A packed array is written back as it was read: the type id from i with the array bit,
        // the count from u, and the raw bytes from s. Dimensions are not written.
        if (v.packed) {
            Uint8(static_cast<std::uint8_t>((v.i & Variant_Type_Mask) | Variant_Array));
            Int32(static_cast<std::int32_t>(v.u));
            m_out.append(v.s);
            return;
        }
        // A null variant is the single byte 0. An empty array variant takes Boolean as its kind.
        // For example, it writes 81 followed by a count of 0.
        if (v.items.empty() && !v.isArray) {
            Uint8(0);
            return;
        }
        // The element kind comes from the first item, and every item is encoded as that kind.
        const TKind inner = v.items.empty() ? TKind::Boolean : v.items[0].kind;
        Uint8(static_cast<std::uint8_t>(static_cast<std::uint8_t>(inner) | (v.isArray ? Variant_Array : 0)));
        if (v.isArray) Int32(static_cast<std::int32_t>(v.items.size()));
        for (const TValue& item : v.items) Scalar(inner, item);
        return;
    }
    case TKind::DiagnosticInfo: {
        // Only additional info and inner status are written; the mask holds no other bits.
        const std::uint8_t mask = (v.s.empty() ? 0 : Diag_Info) | (v.u != 0 ? Diag_Inner_Status : 0);
        Uint8(mask);
        if (mask & Diag_Info) String(v.s);
        if (mask & Diag_Inner_Status) Uint32(static_cast<std::uint32_t>(v.u));
        return;
    }
    case TKind::Structure:
        // A structure without a type writes nothing.
        if (v.type) Structure(*v.type, v);
        return;
    }
}

std::string Encode_Message(const TValue& message) {
    std::string out;
    TEncoder e(out);
    // Precondition: message.type is set. Its encodingId is written as a numeric namespace-0 id.
    e.Node_Id(TNode_Id::Numeric(0, message.type->encodingId));
    e.Structure(*message.type, message);
    return out;
}

// ---------------------------------------------------------------- decoding

void TDecoder::Fail(std::string message) {
    // Only the first message is kept. Moving to the end makes Remaining 0, so every later Need
    // fails.
    if (m_error.empty()) m_error = message + " at byte " + std::to_string(m_pos);
    m_pos = m_p.size();
}

bool TDecoder::Charge(std::size_t bytes) {
    if (!m_error.empty()) return false;
    m_decoded += bytes;
    // A limit of 0 turns the check off. The message shows the limit in MB; for example, 64 << 20
    // shows as 64.
    if (m_limits.maxDecodedBytes != 0 && m_decoded > m_limits.maxDecodedBytes) {
        Fail("the answer decodes to more than " + std::to_string(m_limits.maxDecodedBytes >> 20) +
             " MB, far more than its own size");
        return false;
    }
    return true;
}

bool TDecoder::Need(std::size_t n) {
    if (!m_error.empty()) return false;
    // After an earlier failure this returns false without recording a new message.
    if (Remaining() < n) {
        Fail("the message ends early");
        return false;
    }
    return true;
}

std::uint8_t TDecoder::Uint8() {
    if (!Need(1)) return 0;
    return static_cast<std::uint8_t>(m_p[m_pos++]);
}

std::uint16_t TDecoder::Uint16() {
    if (!Need(2)) return 0;
    const auto* b = reinterpret_cast<const unsigned char*>(m_p.data() + m_pos);
    m_pos += 2;
    return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}

std::uint32_t TDecoder::Uint32() {
    if (!Need(4)) return 0;
    const auto* b = reinterpret_cast<const unsigned char*>(m_p.data() + m_pos);
    m_pos += 4;
    // b[3] is widened to 32 bits before the shift by 24, so the top bit does not land in a signed
    // int.
    return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}

std::uint64_t TDecoder::Uint64() {
    // Low word first. If the first read fails, both reads return 0.
    const std::uint64_t lo = Uint32();
    const std::uint64_t hi = Uint32();
    return lo | (hi << 32);
}

std::string_view TDecoder::Bytes(std::size_t n) {
    if (!Need(n)) return {};
    // A view into the decoder's input, valid only while those bytes live.
    std::string_view out = m_p.substr(m_pos, n);
    m_pos += n;
    return out;
}

// A negative length means null, giving isNull true and an empty result. The length is checked
// against maxStringLength and charged as memory before any byte is read.
std::string TDecoder::String(bool* isNull) {
    const std::int32_t n = Int32();
    if (isNull) *isNull = n < 0;
    if (n < 0 || !Ok()) return {};
    if (static_cast<std::uint32_t>(n) > m_limits.maxStringLength) {
        Fail("a text of " + std::to_string(n) + " bytes exceeds the limit");
        return {};
    }
    if (!Charge(static_cast<std::size_t>(n))) return {};
    return std::string(Bytes(static_cast<std::size_t>(n)));
}

TNode_Id TDecoder::Node_Id() {
    TNode_Id id;
    // The top two bits are masked off so the encoding byte of an expanded node id decodes here.
    // The caller reads the extra fields.
    const std::uint8_t form = Uint8() & 0x3F;
    switch (form) {
    case Node_Two_Byte:
        id.numeric = Uint8();
        break;
    case Node_Four_Byte:
        id.ns = Uint8();
        id.numeric = Uint16();
        break;
    case Node_Numeric:
        id.ns = Uint16();
        id.numeric = Uint32();
        break;
    case Node_String:
    case Node_Opaque:
        id.type = form == Node_String ? TId_Type::String : TId_Type::Opaque;
        id.ns = Uint16();
        id.bytes = String();
        break;
    case Node_Guid:
        id.type = TId_Type::Guid;
        id.ns = Uint16();
        id.guid.data1 = Uint32();
        id.guid.data2 = Uint16();
        id.guid.data3 = Uint16();
        for (auto& b : id.guid.data4) b = Uint8();
        break;
    default:
        // An unknown form fails, and the default numeric id 0 is returned.
        Fail("unknown node id encoding " + std::to_string(form));
    }
    return id;
}

std::int32_t TDecoder::Array_Length() {
    const std::int32_t n = Int32();
    // -1 stands both for a null array and for a failed read.
    if (n < 0 || !Ok()) return -1;
    // Every element takes at least one byte, so a count beyond the bytes left is a lie.
    if (static_cast<std::uint32_t>(n) > m_limits.maxArrayLength ||
        static_cast<std::size_t>(n) > Remaining()) {
        Fail("an array of " + std::to_string(n) + " elements exceeds the limit");
        return -1;
    }
    return n;
}

TValue TDecoder::Value(TKind kind, bool isArray, const Type* type) {
    if (!isArray) return Scalar(kind, type);
    TValue v = TValue::Scalar(kind);
    v.type = type;
    v.isArray = true;
    const std::int32_t n = Array_Length();
    v.isNull = n < 0;
    // Reserves only when the estimated memory for n values fits the limit. If it does not, Ok is
    // false and the loop reads nothing.
    if (n > 0 && Charge(static_cast<std::size_t>(n) * sizeof(TValue)))
        v.items.reserve(static_cast<std::size_t>(n));
    // Stops at the first failure, so a broken array keeps the elements read before it.
    for (std::int32_t i = 0; i < n && Ok(); ++i) v.items.push_back(Scalar(kind, type));
    return v;
}

TValue TDecoder::Structure(const Type& type) {
    TValue v;
    v.type = &type;
    v.items.reserve(type.fields.size());
    // After a failure the remaining members keep their defaults, so that a value of a
    // described type always has all of its members.
    for (const TField& f : type.fields) {
        // Ok is checked before each member, so only members before the failure hold decoded data.
        if (Ok()) {
            v.items.push_back(Value(f.kind, f.array, f.type));
        } else {
            v.items.push_back(f.array                      ? Make_Array(f)
                              : f.kind == TKind::Structure ? Make(*f.type)
                                                           : TValue::Scalar(f.kind));
        }
    }
    return v;
}

TValue TDecoder::Scalar(TKind kind, const Type* type) {
    TValue v = TValue::Scalar(kind);
    // Each scalar charges sizeof(TValue). The depth is restored on every exit, including the early
    // failure below. For example, with maxDepth 32 the 33rd nested level fails.
    if (!Ok() || !Charge(sizeof(TValue))) return v;
    if (++m_depth > m_limits.maxDepth) {
        Fail("the values are nested too deep");
        --m_depth;
        return v;
    }
    switch (kind) {
    case TKind::Boolean:
        v.i = Uint8() != 0;
        break;
    case TKind::SByte:
        v.i = static_cast<std::int8_t>(Uint8());
        break;
    case TKind::Byte:
        v.u = Uint8();
        break;
    case TKind::Int16:
        v.i = static_cast<std::int16_t>(Uint16());
        break;
    case TKind::UInt16:
        v.u = Uint16();
        break;
    case TKind::Int32:
        v.i = Int32();
        break;
    case TKind::UInt32:
    case TKind::StatusCode:
        v.u = Uint32();
        break;
    case TKind::Int64:
    case TKind::DateTime:
        v.i = static_cast<std::int64_t>(Uint64());
        break;
    case TKind::UInt64:
        v.u = Uint64();
        break;
    case TKind::Float: {
        const std::uint32_t bits = Uint32();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        v.f = f;
        break;
    }
    case TKind::Double: {
        const std::uint64_t bits = Uint64();
        std::memcpy(&v.f, &bits, sizeof v.f);
        break;
    }
    case TKind::String:
    case TKind::ByteString:
    case TKind::XmlElement:
        v.s = String(&v.isNull);
        break;
    case TKind::Guid:
        v.guid.data1 = Uint32();
        v.guid.data2 = Uint16();
        v.guid.data3 = Uint16();
        for (auto& b : v.guid.data4) b = Uint8();
        break;
    case TKind::NodeId:
        v.node = Node_Id();
        break;
    case TKind::ExpandedNodeId: {
        // Peeks at the encoding byte without consuming it, because Node_Id reads that byte again
        // and masks off the flags.
        const std::uint8_t flags = Need(1) ? static_cast<std::uint8_t>(m_p[m_pos]) : 0;
        v.node = Node_Id();
        if (flags & Node_Uri_Flag) v.s = String();
        if (flags & Node_Server_Index_Flag) v.u = Uint32();
        break;
    }
    case TKind::QualifiedName:
        v.u = Uint16();
        v.s = String(&v.isNull);
        break;
    case TKind::LocalizedText: {
        const std::uint8_t mask = Uint8();
        if (mask & Text_Locale) v.s2 = String();
        if (mask & Text_Text) v.s = String();
        break;
    }
    case TKind::ExtensionObject:
        v.node = Node_Id();
        v.u = Uint8();
        // Encoding 1 (binary) and 2 (XML) both keep the body raw in s. Encoding 0 has no body.
        if (v.u == 1 || v.u == 2) {
            v.s = String();
        } else if (v.u != 0) {
            Fail("unknown extension object encoding " + std::to_string(v.u));
        }
        break;
    case TKind::DataValue: {
        const std::uint8_t mask = Uint8();
        // The value becomes the single Variant in items. Picoseconds and server time are read and
        // dropped so the position stays aligned.
        if (mask & DV_Value) v.items.push_back(Scalar(TKind::Variant, nullptr));
        if (mask & DV_Status) v.u = Uint32();
        if (mask & DV_Source_Time) v.i = static_cast<std::int64_t>(Uint64());
        if (mask & DV_Source_Pico) Uint16();
        if (mask & DV_Server_Time) Uint64();
        if (mask & DV_Server_Pico) Uint16();
        break;
    }
    case TKind::Variant: {
        const std::uint8_t mask = Uint8();
        const std::uint8_t id = mask & Variant_Type_Mask;
        // Type id 0 is the null variant, left with no items and not an array.
        if (id == 0) break;
        if (!Is_Builtin(id)) {
            Fail("unknown variant type " + std::to_string(id));
            break;
        }
        const TKind inner = static_cast<TKind>(id);
        if (mask & Variant_Array) {
            v.isArray = true;
            const std::int32_t n = Array_Length();
            if (n > 0 && Fixed_Size(inner) != 0) {
                // Kept as the bytes it came in: a value per element would take two hundred
                // times the wire's size.
                v.i = id;
                // Packed layout: i holds the element type id and u the count. An empty or
                // variable-size array takes the per-element branch instead.
                v.u = static_cast<std::uint64_t>(n);
                Packed_Array(v, Fixed_Size(inner));
            } else if (n > 0 && Charge(static_cast<std::size_t>(n) * sizeof(TValue))) {
                v.items.reserve(static_cast<std::size_t>(n));
            }
            // The loop is skipped once the array is packed. A failed Packed_Array leaves Ok false,
            // which also ends the loop.
            for (std::int32_t i = 0; i < n && Ok() && !v.packed; ++i)
                v.items.push_back(Scalar(inner, nullptr));
            // The dimensions are read and discarded; the values stay a flat list.
            if (mask & Variant_Dimensions) {
                const std::int32_t dims = Array_Length();
                for (std::int32_t i = 0; i < dims && Ok(); ++i) Int32();
            }
        } else {
            // Scalar is still called after this failure, but it returns at once without reading.
            if (inner == TKind::Variant) Fail("a variant holds a variant");
            v.items.push_back(Scalar(inner, nullptr));
        }
        break;
    }
    case TKind::DiagnosticInfo: {
        const std::uint8_t mask = Uint8();
        // These four are integer indexes that are read only to move past them.
        for (std::uint8_t bit : {Diag_Symbolic, Diag_Namespace, Diag_Locale, Diag_Localized})
            if (mask & bit) Int32();
        if (mask & Diag_Info) v.s = String();
        if (mask & Diag_Inner_Status) v.u = Uint32();
        // The inner diagnostic is decoded only to advance the position. The depth limit bounds a
        // chain of them.
        if (mask & Diag_Inner) Scalar(TKind::DiagnosticInfo, nullptr);
        break;
    }
    case TKind::Structure:
        if (type) {
            // The decoded structure replaces v whole; the kind it gets is TValue's default,
            // Structure.
            v = Structure(*type);
        } else {
            Fail("a structure without description");
        }
        break;
    }
    --m_depth;
    return v;
}

void TDecoder::Packed_Array(TValue& v, std::size_t elementSize) {
    // Count times element size. For example, 1000 Doubles come to 8000 bytes. The bytes are
    // charged before they are read.
    const std::size_t bytes = static_cast<std::size_t>(v.u) * elementSize;
    if (!Charge(bytes)) return;
    const std::string_view raw = Bytes(bytes);
    if (!Ok()) return;
    v.s.assign(raw);
    // packed is set last, so a failed read leaves the value unpacked and without bytes.
    v.packed = true;
}

TDecoded_Message Decode_Message(std::string_view body, std::span<const Type* const> known,
                                const TLimits& limits) {
    TDecoded_Message out;
    TDecoder d(body, limits);
    const TNode_Id id = d.Node_Id();
    if (!d.Ok()) {
        out.error = d.Error();
        return out;
    }
    const Type* type = nullptr;
    // Only numeric ids in namespace 0 can match. If several known types share an encoding id, the
    // last one in `known` is used.
    if (id.ns == 0 && id.type == TId_Type::Numeric)
        for (const Type* t : known)
            if (t->encodingId == id.numeric) type = t;
    if (!type) {
        out.error = "unexpected message type " + id.To_String();
        return out;
    }
    out.value = d.Structure(*type);
    // Leftover bytes count as a failure, and any error is prefixed with the type's name.
    if (d.Ok() && !d.At_End()) d.Fail("bytes follow the end of the message");
    if (!d.Ok()) {
        out.error = std::string(type->name) + ": " + d.Error();
        return out;
    }
    // type is set only on success, so callers test it for null to detect failure.
    out.type = type;
    return out;
}

} // namespace quillon::ua
