#include "opcua/core/UA_Binary.h"

#include <QByteArray>

#include <cstring>

namespace quillon::ua {

namespace {

// Node id encodings on the wire.
enum : std::uint8_t {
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
enum : std::uint8_t { DV_Value = 1, DV_Status = 2, DV_Source_Time = 4, DV_Server_Time = 8 };
enum : std::uint8_t { DV_Source_Pico = 0x10, DV_Server_Pico = 0x20 };
enum : std::uint8_t { Variant_Type_Mask = 0x3F, Variant_Dimensions = 0x40, Variant_Array = 0x80 };
enum : std::uint8_t {
    Diag_Symbolic = 0x01,
    Diag_Namespace = 0x02,
    Diag_Localized = 0x04,
    Diag_Locale = 0x08,
    Diag_Info = 0x10,
    Diag_Inner_Status = 0x20,
    Diag_Inner = 0x40,
};

bool Is_Builtin(std::uint8_t id) {
    return id >= static_cast<std::uint8_t>(Kind::Boolean) &&
           id <= static_cast<std::uint8_t>(Kind::DiagnosticInfo);
}

} // namespace

std::string NodeId::toString() const {
    std::string out;
    if (ns != 0) out = "ns=" + std::to_string(ns) + ";";
    switch (type) {
    case Id_Type::Numeric:
        return out + "i=" + std::to_string(numeric);
    case Id_Type::String:
        return out + "s=" + bytes;
    case Id_Type::Opaque:
        return out + "b=" + To_Base64(bytes);
    case Id_Type::Guid: {
        char text[40];
        std::snprintf(text, sizeof text, "%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X", guid.data1,
                      guid.data2, guid.data3, guid.data4[0], guid.data4[1], guid.data4[2], guid.data4[3],
                      guid.data4[4], guid.data4[5], guid.data4[6], guid.data4[7]);
        return out + "g=" + text;
    }
    }
    return out;
}

std::size_t NodeId_Hash::operator()(const NodeId& id) const {
    std::size_t h = std::hash<std::uint32_t>()(id.ns * 8u + static_cast<unsigned>(id.type));
    switch (id.type) {
    case Id_Type::Numeric:
        return h ^ (std::hash<std::uint32_t>()(id.numeric) * 31);
    case Id_Type::Guid:
        return h ^ (std::hash<std::uint32_t>()(id.guid.data1) * 31);
    default:
        return h ^ (std::hash<std::string>()(id.bytes) * 31);
    }
}

std::string To_Base64(std::string_view bytes) {
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())).toBase64().toStdString();
}

Value Make_Array(const Field& field) {
    Value v = Value::Scalar(field.kind);
    v.type = field.type;
    v.isArray = true;
    v.isNull = true;
    return v;
}

Value Make(const Type& type) {
    Value v;
    v.kind = Kind::Structure;
    v.type = &type;
    v.items.reserve(type.fields.size());
    for (const Field& f : type.fields) {
        if (f.array) {
            v.items.push_back(Make_Array(f));
        } else if (f.kind == Kind::Structure) {
            v.items.push_back(Make(*f.type));
        } else {
            Value m = Value::Scalar(f.kind);
            m.isNull = f.kind == Kind::String || f.kind == Kind::ByteString || f.kind == Kind::XmlElement ||
                       f.kind == Kind::QualifiedName;
            v.items.push_back(std::move(m));
        }
    }
    return v;
}

// ---------------------------------------------------------------- encoding

void Encoder::uint16(std::uint16_t v) {
    uint8(static_cast<std::uint8_t>(v));
    uint8(static_cast<std::uint8_t>(v >> 8));
}

void Encoder::uint32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) uint8(static_cast<std::uint8_t>(v >> (8 * i)));
}

void Encoder::uint64(std::uint64_t v) {
    for (int i = 0; i < 8; ++i) uint8(static_cast<std::uint8_t>(v >> (8 * i)));
}

void Encoder::string(std::string_view text, bool isNull) {
    if (isNull) {
        int32(-1);
        return;
    }
    int32(static_cast<std::int32_t>(text.size()));
    out_.append(text);
}

void Encoder::nodeId(const NodeId& id) {
    switch (id.type) {
    case Id_Type::Numeric:
        if (id.ns == 0 && id.numeric <= 0xFF) {
            uint8(Node_Two_Byte);
            uint8(static_cast<std::uint8_t>(id.numeric));
        } else if (id.ns <= 0xFF && id.numeric <= 0xFFFF) {
            uint8(Node_Four_Byte);
            uint8(static_cast<std::uint8_t>(id.ns));
            uint16(static_cast<std::uint16_t>(id.numeric));
        } else {
            uint8(Node_Numeric);
            uint16(id.ns);
            uint32(id.numeric);
        }
        return;
    case Id_Type::String:
    case Id_Type::Opaque:
        uint8(id.type == Id_Type::String ? Node_String : Node_Opaque);
        uint16(id.ns);
        string(id.bytes);
        return;
    case Id_Type::Guid:
        uint8(Node_Guid);
        uint16(id.ns);
        uint32(id.guid.data1);
        uint16(id.guid.data2);
        uint16(id.guid.data3);
        for (std::uint8_t b : id.guid.data4) uint8(b);
        return;
    }
}

void Encoder::structure(const Type& type, const Value& v) {
    for (std::size_t i = 0; i < type.fields.size(); ++i) {
        if (i < v.items.size()) {
            value(v.items[i]);
        } else {
            const Field& f = type.fields[i];
            value(f.array                     ? Make_Array(f)
                  : f.kind == Kind::Structure ? Make(*f.type)
                                              : Value::Scalar(f.kind));
        }
    }
}

void Encoder::value(const Value& v) {
    if (v.isArray && v.kind != Kind::Variant) {
        if (v.isNull && v.items.empty()) {
            int32(-1);
            return;
        }
        int32(static_cast<std::int32_t>(v.items.size()));
        for (const Value& item : v.items) scalar(v.kind, item);
        return;
    }
    scalar(v.kind, v);
}

void Encoder::scalar(Kind kind, const Value& v) {
    switch (kind) {
    case Kind::Boolean:
        uint8(v.i != 0 || v.u != 0 ? 1 : 0);
        return;
    case Kind::SByte:
    case Kind::Byte:
        uint8(static_cast<std::uint8_t>(kind == Kind::SByte ? v.i : v.u));
        return;
    case Kind::Int16:
        uint16(static_cast<std::uint16_t>(v.i));
        return;
    case Kind::UInt16:
        uint16(static_cast<std::uint16_t>(v.u));
        return;
    case Kind::Int32:
        uint32(static_cast<std::uint32_t>(v.i));
        return;
    case Kind::UInt32:
    case Kind::StatusCode:
        uint32(static_cast<std::uint32_t>(v.u));
        return;
    case Kind::Int64:
    case Kind::DateTime:
        uint64(static_cast<std::uint64_t>(v.i));
        return;
    case Kind::UInt64:
        uint64(v.u);
        return;
    case Kind::Float: {
        const float f = static_cast<float>(v.f);
        std::uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        uint32(bits);
        return;
    }
    case Kind::Double: {
        std::uint64_t bits;
        std::memcpy(&bits, &v.f, sizeof bits);
        uint64(bits);
        return;
    }
    case Kind::String:
    case Kind::ByteString:
    case Kind::XmlElement:
        string(v.s, v.isNull);
        return;
    case Kind::Guid: {
        NodeId id;
        id.type = Id_Type::Guid;
        id.guid = v.guid;
        std::string tmp;
        Encoder(tmp).nodeId(id);
        out_.append(tmp, 3); // the GUID without the node id's encoding byte and namespace
        return;
    }
    case Kind::NodeId:
        nodeId(v.node);
        return;
    case Kind::ExpandedNodeId: {
        const std::size_t at = out_.size();
        nodeId(v.node);
        if (!v.s.empty()) out_[at] = static_cast<char>(out_[at] | Node_Uri_Flag);
        if (v.u != 0) out_[at] = static_cast<char>(out_[at] | Node_Server_Index_Flag);
        if (!v.s.empty()) string(v.s);
        if (v.u != 0) uint32(static_cast<std::uint32_t>(v.u));
        return;
    }
    case Kind::QualifiedName:
        uint16(static_cast<std::uint16_t>(v.u));
        string(v.s, v.isNull);
        return;
    case Kind::LocalizedText: {
        const std::uint8_t mask = (v.s2.empty() ? 0 : Text_Locale) | (v.s.empty() ? 0 : Text_Text);
        uint8(mask);
        if (mask & Text_Locale) string(v.s2);
        if (mask & Text_Text) string(v.s);
        return;
    }
    case Kind::ExtensionObject:
        if (v.type && v.items.size() == 1) {
            nodeId(NodeId::Numeric(0, v.type->encodingId));
            uint8(1);
            std::string body;
            Encoder(body).structure(*v.type, v.items[0]);
            string(body);
            return;
        }
        nodeId(v.node);
        uint8(static_cast<std::uint8_t>(v.u));
        if (v.u != 0) string(v.s);
        return;
    case Kind::DataValue: {
        const bool hasValue = !v.items.empty() && !v.items[0].items.empty();
        const std::uint8_t mask =
            (hasValue ? DV_Value : 0) | (v.u != 0 ? DV_Status : 0) | (v.i != 0 ? DV_Source_Time : 0);
        uint8(mask);
        if (mask & DV_Value) scalar(Kind::Variant, v.items[0]);
        if (mask & DV_Status) uint32(static_cast<std::uint32_t>(v.u));
        if (mask & DV_Source_Time) uint64(static_cast<std::uint64_t>(v.i));
        return;
    }
    case Kind::Variant: {
        if (v.items.empty() && !v.isArray) {
            uint8(0);
            return;
        }
        const Kind inner = v.items.empty() ? Kind::Boolean : v.items[0].kind;
        uint8(static_cast<std::uint8_t>(static_cast<std::uint8_t>(inner) | (v.isArray ? Variant_Array : 0)));
        if (v.isArray) int32(static_cast<std::int32_t>(v.items.size()));
        for (const Value& item : v.items) scalar(inner, item);
        return;
    }
    case Kind::DiagnosticInfo: {
        const std::uint8_t mask = (v.s.empty() ? 0 : Diag_Info) | (v.u != 0 ? Diag_Inner_Status : 0);
        uint8(mask);
        if (mask & Diag_Info) string(v.s);
        if (mask & Diag_Inner_Status) uint32(static_cast<std::uint32_t>(v.u));
        return;
    }
    case Kind::Structure:
        if (v.type) structure(*v.type, v);
        return;
    }
}

std::string Encode_Message(const Value& message) {
    std::string out;
    Encoder e(out);
    e.nodeId(NodeId::Numeric(0, message.type->encodingId));
    e.structure(*message.type, message);
    return out;
}

// ---------------------------------------------------------------- decoding

void Decoder::fail(std::string message) {
    if (error_.empty()) error_ = message + " at byte " + std::to_string(pos_);
    pos_ = p_.size();
}

bool Decoder::need(std::size_t n) {
    if (!error_.empty()) return false;
    if (remaining() < n) {
        fail("the message ends early");
        return false;
    }
    return true;
}

std::uint8_t Decoder::uint8() {
    if (!need(1)) return 0;
    return static_cast<std::uint8_t>(p_[pos_++]);
}

std::uint16_t Decoder::uint16() {
    if (!need(2)) return 0;
    const auto* b = reinterpret_cast<const unsigned char*>(p_.data() + pos_);
    pos_ += 2;
    return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}

std::uint32_t Decoder::uint32() {
    if (!need(4)) return 0;
    const auto* b = reinterpret_cast<const unsigned char*>(p_.data() + pos_);
    pos_ += 4;
    return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}

std::uint64_t Decoder::uint64() {
    const std::uint64_t lo = uint32();
    const std::uint64_t hi = uint32();
    return lo | (hi << 32);
}

std::string_view Decoder::bytes(std::size_t n) {
    if (!need(n)) return {};
    std::string_view out = p_.substr(pos_, n);
    pos_ += n;
    return out;
}

std::string Decoder::string(bool* isNull) {
    const std::int32_t n = int32();
    if (isNull) *isNull = n < 0;
    if (n < 0 || !ok()) return {};
    if (static_cast<std::uint32_t>(n) > limits_.maxStringLength) {
        fail("a text of " + std::to_string(n) + " bytes exceeds the limit");
        return {};
    }
    return std::string(bytes(static_cast<std::size_t>(n)));
}

NodeId Decoder::nodeId() {
    NodeId id;
    const std::uint8_t form = uint8() & 0x3F;
    switch (form) {
    case Node_Two_Byte:
        id.numeric = uint8();
        break;
    case Node_Four_Byte:
        id.ns = uint8();
        id.numeric = uint16();
        break;
    case Node_Numeric:
        id.ns = uint16();
        id.numeric = uint32();
        break;
    case Node_String:
    case Node_Opaque:
        id.type = form == Node_String ? Id_Type::String : Id_Type::Opaque;
        id.ns = uint16();
        id.bytes = string();
        break;
    case Node_Guid:
        id.type = Id_Type::Guid;
        id.ns = uint16();
        id.guid.data1 = uint32();
        id.guid.data2 = uint16();
        id.guid.data3 = uint16();
        for (auto& b : id.guid.data4) b = uint8();
        break;
    default:
        fail("unknown node id encoding " + std::to_string(form));
    }
    return id;
}

std::int32_t Decoder::arrayLength() {
    const std::int32_t n = int32();
    if (n < 0 || !ok()) return -1;
    // Every element takes at least one byte, so a count beyond the bytes left is a lie.
    if (static_cast<std::uint32_t>(n) > limits_.maxArrayLength || static_cast<std::size_t>(n) > remaining()) {
        fail("an array of " + std::to_string(n) + " elements exceeds the limit");
        return -1;
    }
    return n;
}

Value Decoder::value(Kind kind, bool isArray, const Type* type) {
    if (!isArray) return scalar(kind, type);
    Value v = Value::Scalar(kind);
    v.type = type;
    v.isArray = true;
    const std::int32_t n = arrayLength();
    v.isNull = n < 0;
    if (n > 0) v.items.reserve(static_cast<std::size_t>(n));
    for (std::int32_t i = 0; i < n && ok(); ++i) v.items.push_back(scalar(kind, type));
    return v;
}

Value Decoder::structure(const Type& type) {
    Value v;
    v.type = &type;
    v.items.reserve(type.fields.size());
    for (const Field& f : type.fields) {
        if (!ok()) break;
        v.items.push_back(value(f.kind, f.array, f.type));
    }
    return v;
}

Value Decoder::scalar(Kind kind, const Type* type) {
    Value v = Value::Scalar(kind);
    if (!ok()) return v;
    if (++depth_ > limits_.maxDepth) {
        fail("the values are nested too deep");
        --depth_;
        return v;
    }
    switch (kind) {
    case Kind::Boolean:
        v.i = uint8() != 0;
        break;
    case Kind::SByte:
        v.i = static_cast<std::int8_t>(uint8());
        break;
    case Kind::Byte:
        v.u = uint8();
        break;
    case Kind::Int16:
        v.i = static_cast<std::int16_t>(uint16());
        break;
    case Kind::UInt16:
        v.u = uint16();
        break;
    case Kind::Int32:
        v.i = int32();
        break;
    case Kind::UInt32:
    case Kind::StatusCode:
        v.u = uint32();
        break;
    case Kind::Int64:
    case Kind::DateTime:
        v.i = static_cast<std::int64_t>(uint64());
        break;
    case Kind::UInt64:
        v.u = uint64();
        break;
    case Kind::Float: {
        const std::uint32_t bits = uint32();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        v.f = f;
        break;
    }
    case Kind::Double: {
        const std::uint64_t bits = uint64();
        std::memcpy(&v.f, &bits, sizeof v.f);
        break;
    }
    case Kind::String:
    case Kind::ByteString:
    case Kind::XmlElement:
        v.s = string(&v.isNull);
        break;
    case Kind::Guid:
        v.guid.data1 = uint32();
        v.guid.data2 = uint16();
        v.guid.data3 = uint16();
        for (auto& b : v.guid.data4) b = uint8();
        break;
    case Kind::NodeId:
        v.node = nodeId();
        break;
    case Kind::ExpandedNodeId: {
        const std::uint8_t flags = need(1) ? static_cast<std::uint8_t>(p_[pos_]) : 0;
        v.node = nodeId();
        if (flags & Node_Uri_Flag) v.s = string();
        if (flags & Node_Server_Index_Flag) v.u = uint32();
        break;
    }
    case Kind::QualifiedName:
        v.u = uint16();
        v.s = string(&v.isNull);
        break;
    case Kind::LocalizedText: {
        const std::uint8_t mask = uint8();
        if (mask & Text_Locale) v.s2 = string();
        if (mask & Text_Text) v.s = string();
        break;
    }
    case Kind::ExtensionObject:
        v.node = nodeId();
        v.u = uint8();
        if (v.u == 1 || v.u == 2) {
            v.s = string();
        } else if (v.u != 0) {
            fail("unknown extension object encoding " + std::to_string(v.u));
        }
        break;
    case Kind::DataValue: {
        const std::uint8_t mask = uint8();
        if (mask & DV_Value) v.items.push_back(scalar(Kind::Variant, nullptr));
        if (mask & DV_Status) v.u = uint32();
        if (mask & DV_Source_Time) v.i = static_cast<std::int64_t>(uint64());
        if (mask & DV_Source_Pico) uint16();
        if (mask & DV_Server_Time) uint64();
        if (mask & DV_Server_Pico) uint16();
        break;
    }
    case Kind::Variant: {
        const std::uint8_t mask = uint8();
        const std::uint8_t id = mask & Variant_Type_Mask;
        if (id == 0) break;
        if (!Is_Builtin(id)) {
            fail("unknown variant type " + std::to_string(id));
            break;
        }
        const Kind inner = static_cast<Kind>(id);
        if (mask & Variant_Array) {
            v.isArray = true;
            const std::int32_t n = arrayLength();
            if (n > 0) v.items.reserve(static_cast<std::size_t>(n));
            for (std::int32_t i = 0; i < n && ok(); ++i) v.items.push_back(scalar(inner, nullptr));
            if (mask & Variant_Dimensions) {
                const std::int32_t dims = arrayLength();
                for (std::int32_t i = 0; i < dims && ok(); ++i) int32();
            }
        } else {
            if (inner == Kind::Variant) fail("a variant holds a variant");
            v.items.push_back(scalar(inner, nullptr));
        }
        break;
    }
    case Kind::DiagnosticInfo: {
        const std::uint8_t mask = uint8();
        for (std::uint8_t bit : {Diag_Symbolic, Diag_Namespace, Diag_Locale, Diag_Localized})
            if (mask & bit) int32();
        if (mask & Diag_Info) v.s = string();
        if (mask & Diag_Inner_Status) v.u = uint32();
        if (mask & Diag_Inner) scalar(Kind::DiagnosticInfo, nullptr);
        break;
    }
    case Kind::Structure:
        if (type) {
            v = structure(*type);
        } else {
            fail("a structure without description");
        }
        break;
    }
    --depth_;
    return v;
}

Decoded_Message Decode_Message(std::string_view body, std::span<const Type* const> known,
                               const Limits& limits) {
    Decoded_Message out;
    Decoder d(body, limits);
    const NodeId id = d.nodeId();
    if (!d.ok()) {
        out.error = d.error();
        return out;
    }
    const Type* type = nullptr;
    if (id.ns == 0 && id.type == Id_Type::Numeric)
        for (const Type* t : known)
            if (t->encodingId == id.numeric) type = t;
    if (!type) {
        out.error = "unexpected message type " + id.toString();
        return out;
    }
    out.value = d.structure(*type);
    if (d.ok() && !d.atEnd()) d.fail("bytes follow the end of the message");
    if (!d.ok()) {
        out.error = std::string(type->name) + ": " + d.error();
        return out;
    }
    out.type = type;
    return out;
}

} // namespace quillon::ua
