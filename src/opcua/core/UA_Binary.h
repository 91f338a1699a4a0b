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
enum class TKind : std::uint8_t {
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

struct TGuid {
    std::uint32_t data1 = 0;
    std::uint16_t data2 = 0;
    std::uint16_t data3 = 0;
    std::array<std::uint8_t, 8> data4{};
    bool operator==(const TGuid&) const = default;
};

// Identifier forms of a node id, numbered as on the wire and in the browsing records.
enum class TId_Type : std::uint8_t { Numeric = 0, String = 3, Guid = 4, Opaque = 5 };

struct TNode_Id {
    std::uint16_t ns = 0;
    TId_Type type = TId_Type::Numeric;
    std::uint32_t numeric = 0;
    std::string bytes; // string identifier (UTF-8) or byte-string identifier
    TGuid guid;

    static TNode_Id Numeric(std::uint16_t ns, std::uint32_t id) {
        return TNode_Id{ns, TId_Type::Numeric, id, {}, {}};
    }
    bool Is_Null() const { return ns == 0 && type == TId_Type::Numeric && numeric == 0; }
    bool operator==(const TNode_Id&) const = default;
    // The usual text form: "ns=1;i=5", "ns=2;s=Name", "g=...", "b=<base64>" (ns= left out for 0).
    std::string To_String() const;
};

struct TNode_Id_Hash {
    std::size_t operator()(const TNode_Id& id) const;
};

struct Type;

// One member of a described structure.
struct TField {
    const char* name;
    TKind kind;
    const Type* type = nullptr; // Kind::Structure only
    bool array = false;
};

// A described structure. encodingId is the numeric id of its default binary encoding in
// namespace 0 (0 for structures that only appear inside others).
struct Type {
    const char* name;
    std::uint32_t encodingId;
    std::span<const TField> fields;
};

// A decoded or to-be-encoded value. Which members count depends on `kind`:
//   integers, Boolean, DateTime, StatusCode: i (signed) or u (unsigned);  Float, Double: f
//   String, ByteString, XmlElement: s (isNull for the null string)
//   NodeId: node; ExpandedNodeId: node, s = namespace URI, u = server index
//   QualifiedName: u = namespace index, s = name;  LocalizedText: s2 = locale, s = text
//   ExtensionObject: node = type id, u = body encoding (0 none, 1 binary, 2 XML), s = raw body;
//     when `type` is set and items holds one structure, that structure is encoded as the body
//   DataValue: items = {Variant} or empty, u = status, i = source timestamp
//   Variant: items = the contained values (one for a scalar), isArray for an array; empty = null;
//     a decoded array of fixed-size scalars (Boolean .. Double, DateTime, Guid, StatusCode) is
//     kept `packed`: i = the element kind, u = the element count, s = the elements' bytes
//   DiagnosticInfo: s = additional info, u = inner status (the rest is read and dropped)
//   Structure: type, items = members in table order
// `isArray` on any other kind makes the value an array of that kind, with items as elements.
struct TValue {
    TKind kind = TKind::Structure;
    bool isArray = false;
    bool isNull = false;
    bool packed = false;
    std::int64_t i = 0;
    std::uint64_t u = 0;
    double f = 0;
    std::string s;
    std::string s2;
    TNode_Id node;
    TGuid guid;
    const Type* type = nullptr;
    std::vector<TValue> items;

    // Member `index` of a structure, element of an array.
    TValue& operator[](std::size_t index) { return items.at(index); }
    const TValue& operator[](std::size_t index) const { return items.at(index); }

    static TValue Scalar(TKind kind) {
        TValue v;
        v.kind = kind;
        return v;
    }
    static TValue Text(TKind kind, std::string text) {
        TValue v = Scalar(kind);
        v.s = std::move(text);
        return v;
    }
    static TValue Null_Text(TKind kind) {
        TValue v = Scalar(kind);
        v.isNull = true;
        return v;
    }
    static TValue Node(const TNode_Id& id) {
        TValue v = Scalar(TKind::NodeId);
        v.node = id;
        return v;
    }
};

// A structure of `type` with every member at its default: numbers 0, texts and arrays null,
// nested structures filled the same way.
TValue Make(const Type& type);
// An empty array of the member's kind (or type).
TValue Make_Array(const TField& field);

// Limits of the decoder; the defaults suit every message of the client.
struct TLimits {
    std::uint32_t maxStringLength = 16u << 20;
    std::uint32_t maxArrayLength = 1u << 20;
    int maxDepth = 32;
    // Bytes the decoded values may take in memory (values, texts, array elements); 0 for no
    // limit. A few bytes on the wire can decode to hundreds, so an answer is held to this.
    std::size_t maxDecodedBytes = 0;
};

class TEncoder {
public:
    explicit TEncoder(std::string& out) : m_out(out) {}
    void Uint8(std::uint8_t v) { m_out.push_back(static_cast<char>(v)); }
    void Uint16(std::uint16_t v);
    void Uint32(std::uint32_t v);
    void Uint64(std::uint64_t v);
    void Int32(std::int32_t v) { Uint32(static_cast<std::uint32_t>(v)); }
    void String(std::string_view text, bool isNull = false);
    void Node_Id(const TNode_Id& id);
    // Any value, by its kind.
    void Value(const TValue& v);
    // A value of a described structure (members in table order).
    void Structure(const Type& type, const TValue& v);

private:
    void Scalar(TKind kind, const TValue& v);
    std::string& m_out;
};

class TDecoder {
public:
    TDecoder(std::string_view bytes, const TLimits& limits = {}) : m_p(bytes), m_limits(limits) {}
    bool Ok() const { return m_error.empty(); }
    const std::string& Error() const { return m_error; }
    std::size_t Position() const { return m_pos; }
    std::size_t Remaining() const { return m_p.size() - m_pos; }
    bool At_End() const { return m_pos == m_p.size(); }

    std::uint8_t Uint8();
    std::uint16_t Uint16();
    std::uint32_t Uint32();
    std::uint64_t Uint64();
    std::int32_t Int32() { return static_cast<std::int32_t>(Uint32()); }
    std::string String(bool* isNull = nullptr);
    TNode_Id Node_Id();
    std::string_view Bytes(std::size_t n);

    // A value of the given kind (arrays of kind when isArray).
    TValue Value(TKind kind, bool isArray = false, const Type* type = nullptr);
    TValue Structure(const Type& type);

    // Records the first failure; every read after a failure gives zero values.
    void Fail(std::string message);

private:
    TValue Scalar(TKind kind, const Type* type);
    void Packed_Array(TValue& v, std::size_t elementSize);
    bool Need(std::size_t n);
    bool Charge(std::size_t bytes);
    std::int32_t Array_Length();

    std::string_view m_p;
    std::size_t m_pos = 0;
    TLimits m_limits;
    int m_depth = 0;
    std::size_t m_decoded = 0; // bytes charged against maxDecodedBytes
    std::string m_error;
};

// A service message body: the node id of the structure's binary encoding, then the structure.
std::string Encode_Message(const TValue& message);
struct TDecoded_Message {
    const Type* type = nullptr; // null when the body cannot be decoded
    TValue value;
    std::string error;
};
// Decodes a body whose encoding id names one of `known` types. Bytes left over are an error.
TDecoded_Message Decode_Message(std::string_view body, std::span<const Type* const> known,
                                const TLimits& limits = {});

// Base64 as used in the text form of byte-string identifiers.
std::string To_Base64(std::string_view bytes);

} // namespace quillon::ua
