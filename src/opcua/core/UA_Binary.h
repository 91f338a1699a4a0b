#pragma once
// The OPC UA binary encoding as one small, socket-free codec. Every message structure is
// described once as data (a type with its table of members, UA_Types.h); one generic routine
// encodes a value of any described type and one decodes it. Values are trees of `Value`.
// Decoding never trusts a length: strings, arrays and nesting have explicit limits and every
// length is checked against the bytes that remain.
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::ua {

// Built-in types carry their OPC UA built-in type identifier; Structure is a described type.
enum class Kind : std::uint8_t {
    Boolean = 1,
    SByte,
    Byte,
    Int16,
    UInt16,
    Int32,
    UInt32,
    Int64,
    UInt64,
    Float,
    Double,
    String,
    DateTime,
    Guid,
    ByteString,
    XmlElement,
    NodeId,
    ExpandedNodeId,
    StatusCode,
    QualifiedName,
    LocalizedText,
    ExtensionObject,
    DataValue,
    Variant,
    DiagnosticInfo,
    Structure = 100,
};

struct Guid {
    std::uint32_t data1 = 0;
    std::uint16_t data2 = 0;
    std::uint16_t data3 = 0;
    std::array<std::uint8_t, 8> data4{};
    bool operator==(const Guid&) const = default;
};

// Identifier forms of a node id, numbered as on the wire and in the browsing records.
enum class Id_Type : std::uint8_t { Numeric = 0, String = 3, Guid = 4, Opaque = 5 };

struct NodeId {
    std::uint16_t ns = 0;
    Id_Type type = Id_Type::Numeric;
    std::uint32_t numeric = 0;
    std::string bytes; // string identifier (UTF-8) or byte-string identifier
    Guid guid;

    static NodeId Numeric(std::uint16_t ns, std::uint32_t id) {
        return NodeId{ns, Id_Type::Numeric, id, {}, {}};
    }
    bool isNull() const { return ns == 0 && type == Id_Type::Numeric && numeric == 0; }
    bool operator==(const NodeId&) const = default;
    // The usual text form: "ns=1;i=5", "ns=2;s=Name", "g=...", "b=<base64>" (ns= left out for 0).
    std::string toString() const;
};

struct NodeId_Hash {
    std::size_t operator()(const NodeId& id) const;
};

struct Type;

// One member of a described structure.
struct Field {
    const char* name;
    Kind kind;
    const Type* type = nullptr; // Kind::Structure only
    bool array = false;
};

// A described structure. encodingId is the numeric id of its default binary encoding in
// namespace 0 (0 for structures that only appear inside others).
struct Type {
    const char* name;
    std::uint32_t encodingId;
    std::span<const Field> fields;
};

// A decoded or to-be-encoded value. Which members count depends on `kind`:
//   integers, Boolean, DateTime, StatusCode: i (signed) or u (unsigned);  Float, Double: f
//   String, ByteString, XmlElement: s (isNull for the null string)
//   NodeId: node; ExpandedNodeId: node, s = namespace URI, u = server index
//   QualifiedName: u = namespace index, s = name;  LocalizedText: s2 = locale, s = text
//   ExtensionObject: node = type id, u = body encoding (0 none, 1 binary, 2 XML), s = raw body;
//     when `type` is set and items holds one structure, that structure is encoded as the body
//   DataValue: items = {Variant} or empty, u = status, i = source timestamp
//   Variant: items = the contained values (one for a scalar), isArray for an array; empty = null
//   DiagnosticInfo: s = additional info, u = inner status (the rest is read and dropped)
//   Structure: type, items = members in table order
// `isArray` on any other kind makes the value an array of that kind, with items as elements.
struct Value {
    Kind kind = Kind::Structure;
    bool isArray = false;
    bool isNull = false;
    std::int64_t i = 0;
    std::uint64_t u = 0;
    double f = 0;
    std::string s;
    std::string s2;
    NodeId node;
    Guid guid;
    const Type* type = nullptr;
    std::vector<Value> items;

    // Member `index` of a structure, element of an array.
    Value& operator[](std::size_t index) { return items.at(index); }
    const Value& operator[](std::size_t index) const { return items.at(index); }

    static Value Scalar(Kind kind) {
        Value v;
        v.kind = kind;
        return v;
    }
    static Value Text(Kind kind, std::string text) {
        Value v = Scalar(kind);
        v.s = std::move(text);
        return v;
    }
    static Value Null_Text(Kind kind) {
        Value v = Scalar(kind);
        v.isNull = true;
        return v;
    }
    static Value Node(const NodeId& id) {
        Value v = Scalar(Kind::NodeId);
        v.node = id;
        return v;
    }
};

// A structure of `type` with every member at its default: numbers 0, texts and arrays null,
// nested structures filled the same way.
Value Make(const Type& type);
// An empty array of the member's kind (or type).
Value Make_Array(const Field& field);

// Limits of the decoder; the defaults suit every message of the client.
struct Limits {
    std::uint32_t maxStringLength = 16u << 20;
    std::uint32_t maxArrayLength = 1u << 20;
    int maxDepth = 32;
};

class Encoder {
public:
    explicit Encoder(std::string& out) : out_(out) {}
    void uint8(std::uint8_t v) { out_.push_back(static_cast<char>(v)); }
    void uint16(std::uint16_t v);
    void uint32(std::uint32_t v);
    void uint64(std::uint64_t v);
    void int32(std::int32_t v) { uint32(static_cast<std::uint32_t>(v)); }
    void string(std::string_view text, bool isNull = false);
    void nodeId(const NodeId& id);
    // Any value, by its kind.
    void value(const Value& v);
    // A value of a described structure (members in table order).
    void structure(const Type& type, const Value& v);

private:
    void scalar(Kind kind, const Value& v);
    std::string& out_;
};

class Decoder {
public:
    Decoder(std::string_view bytes, const Limits& limits = {}) : p_(bytes), limits_(limits) {}
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    std::size_t position() const { return pos_; }
    std::size_t remaining() const { return p_.size() - pos_; }
    bool atEnd() const { return pos_ == p_.size(); }

    std::uint8_t uint8();
    std::uint16_t uint16();
    std::uint32_t uint32();
    std::uint64_t uint64();
    std::int32_t int32() { return static_cast<std::int32_t>(uint32()); }
    std::string string(bool* isNull = nullptr);
    NodeId nodeId();
    std::string_view bytes(std::size_t n);

    // A value of the given kind (arrays of kind when isArray).
    Value value(Kind kind, bool isArray = false, const Type* type = nullptr);
    Value structure(const Type& type);

    // Records the first failure; every read after a failure gives zero values.
    void fail(std::string message);

private:
    Value scalar(Kind kind, const Type* type);
    bool need(std::size_t n);
    std::int32_t arrayLength();

    std::string_view p_;
    std::size_t pos_ = 0;
    Limits limits_;
    int depth_ = 0;
    std::string error_;
};

// A service message body: the node id of the structure's binary encoding, then the structure.
std::string Encode_Message(const Value& message);
struct Decoded_Message {
    const Type* type = nullptr; // null when the body cannot be decoded
    Value value;
    std::string error;
};
// Decodes a body whose encoding id names one of `known` types. Bytes left over are an error.
Decoded_Message Decode_Message(std::string_view body, std::span<const Type* const> known,
                               const Limits& limits = {});

// Base64 as used in the text form of byte-string identifiers.
std::string To_Base64(std::string_view bytes);

} // namespace quillon::ua
