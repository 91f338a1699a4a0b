/*
 * Describes each message and structure the client encodes or decodes as a constant table of named,
 * typed members, and ties each request to the response that answers it. Member order in a table is
 * the order on the wire and must match the index enums declared with the types in the header.
 * Structures that nest others point at Type objects defined above them. The response list and the
 * request-to-response pairs feed Decode_Answer, which turns away an answer of the wrong response
 * type before decoding any of it.
 */
#include "opcua/core/UA_Types.h"

namespace quillon::ua {

namespace {
using K = TKind;
// Fourth initializer of a TField: marks the member as an array of its kind rather than a single
// value. The third initializer, the nested Type, stays null for built-in kinds.
constexpr bool Array = true;

// HEL carries the same five limits as ACK plus the endpoint URL the client asks for. Each table
// must keep the order of the HEL_* and ACK_* indexes.
constexpr TField Hello_Fields[] = {
    {"protocolVersion", K::UInt32}, {"receiveBufferSize", K::UInt32}, {"sendBufferSize", K::UInt32},
    {"maxMessageSize", K::UInt32},  {"maxChunkCount", K::UInt32},     {"endpointUrl", K::String},
};
constexpr TField Acknowledge_Fields[] = {
    {"protocolVersion", K::UInt32}, {"receiveBufferSize", K::UInt32}, {"sendBufferSize", K::UInt32},
    {"maxMessageSize", K::UInt32},  {"maxChunkCount", K::UInt32},
};
constexpr TField Error_Fields[] = {{"error", K::StatusCode}, {"reason", K::String}};
constexpr TField Asymmetric_Fields[] = {
    {"securityPolicyUri", K::String},
    {"senderCertificate", K::ByteString},
    {"receiverCertificateThumbprint", K::ByteString},
};
constexpr TField Sequence_Fields[] = {{"sequenceNumber", K::UInt32}, {"requestId", K::UInt32}};

// Either header is always member 0 of its request or response (Header_Field). additionalHeader has
// no table of its own here; it is a plain ExtensionObject member.
constexpr TField RequestHeader_Fields[] = {
    {"authenticationToken", K::NodeId},       {"timestamp", K::DateTime},  {"requestHandle", K::UInt32},
    {"returnDiagnostics", K::UInt32},         {"auditEntryId", K::String}, {"timeoutHint", K::UInt32},
    {"additionalHeader", K::ExtensionObject},
};
// stringTable is the only array member of the response header.
constexpr TField ResponseHeader_Fields[] = {
    {"timestamp", K::DateTime},
    {"requestHandle", K::UInt32},
    {"serviceResult", K::StatusCode},
    {"serviceDiagnostics", K::DiagnosticInfo},
    {"stringTable", K::String, nullptr, Array},
    {"additionalHeader", K::ExtensionObject},
};
} // namespace

// Transport headers, security headers and the common headers get encoding id 0. No response type
// in Response_Types lists them, so Decode_Answer's id scan never reaches them.
const Type Hello{"Hello", 0, Hello_Fields};
const Type Acknowledge{"Acknowledge", 0, Acknowledge_Fields};
const Type Error_Message{"Error", 0, Error_Fields};
const Type Asymmetric_Header{"AsymmetricSecurityHeader", 0, Asymmetric_Fields};
const Type Sequence_Header{"SequenceHeader", 0, Sequence_Fields};
const Type RequestHeader{"RequestHeader", 0, RequestHeader_Fields};
const Type ResponseHeader{"ResponseHeader", 0, ResponseHeader_Fields};

namespace {
// Shared by ServiceFault and CloseSessionResponse, whose bodies hold nothing but the response
// header.
constexpr TField Response_Only_Fields[] = {{"responseHeader", K::Structure, &ResponseHeader}};
constexpr TField Request_Only_Fields[] = {{"requestHeader", K::Structure, &RequestHeader}};

// requestType and securityMode travel as Int32 enumerations; TSecurity_Mode in the header gives
// securityMode its values 1 to 3.
constexpr TField OPN_Request_Fields[] = {
    {"requestHeader", K::Structure, &RequestHeader},
    {"clientProtocolVersion", K::UInt32},
    {"requestType", K::Int32},
    {"securityMode", K::Int32},
    {"clientNonce", K::ByteString},
    {"requestedLifetime", K::UInt32},
};
constexpr TField Token_Fields[] = {
    {"channelId", K::UInt32},
    {"tokenId", K::UInt32},
    {"createdAt", K::DateTime},
    {"revisedLifetime", K::UInt32},
};
} // namespace

// ServiceFault has its own encoding id so it can stand in for any response; Decode_Answer always
// accepts it alongside the expected type.
const Type ServiceFault{"ServiceFault", 397, Response_Only_Fields};
const Type OpenSecureChannelRequest{"OpenSecureChannelRequest", 446, OPN_Request_Fields};
const Type ChannelSecurityToken{"ChannelSecurityToken", 0, Token_Fields};
const Type CloseSecureChannelRequest{"CloseSecureChannelRequest", 452, Request_Only_Fields};

namespace {
// securityToken points at ChannelSecurityToken, defined just above, and serverNonce is a
// ByteString of whatever length the server sends.
constexpr TField OPN_Response_Fields[] = {
    {"responseHeader", K::Structure, &ResponseHeader},
    {"serverProtocolVersion", K::UInt32},
    {"securityToken", K::Structure, &ChannelSecurityToken},
    {"serverNonce", K::ByteString},
};
constexpr TField Application_Fields[] = {
    {"applicationUri", K::String},
    {"productUri", K::String},
    {"applicationName", K::LocalizedText},
    {"applicationType", K::Int32},
    {"gatewayServerUri", K::String},
    {"discoveryProfileUri", K::String},
    {"discoveryUrls", K::String, nullptr, Array},
};
// securityPolicyUri is the string Prepare_User_Password and Password_Policy_Rank take. When it is
// empty, the channel's policy applies.
constexpr TField UserTokenPolicy_Fields[] = {
    {"policyId", K::String},          {"tokenType", K::Int32},          {"issuedTokenType", K::String},
    {"issuerEndpointUrl", K::String}, {"securityPolicyUri", K::String},
};
} // namespace

const Type OpenSecureChannelResponse{"OpenSecureChannelResponse", 449, OPN_Response_Fields};
const Type ApplicationDescription{"ApplicationDescription", 0, Application_Fields};
const Type UserTokenPolicy{"UserTokenPolicy", 0, UserTokenPolicy_Fields};

namespace {
// Each endpoint nests one ApplicationDescription and an array of UserTokenPolicy. securityMode
// uses the TSecurity_Mode values, and securityLevel is a single Byte.
constexpr TField Endpoint_Fields[] = {
    {"endpointUrl", K::String},           {"server", K::Structure, &ApplicationDescription},
    {"serverCertificate", K::ByteString}, {"securityMode", K::Int32},
    {"securityPolicyUri", K::String},     {"userIdentityTokens", K::Structure, &UserTokenPolicy, Array},
    {"transportProfileUri", K::String},   {"securityLevel", K::Byte},
};
} // namespace

const Type EndpointDescription{"EndpointDescription", 0, Endpoint_Fields};

namespace {
constexpr TField GetEndpoints_Request_Fields[] = {
    {"requestHeader", K::Structure, &RequestHeader},
    {"endpointUrl", K::String},
    {"localeIds", K::String, nullptr, Array},
    {"profileUris", K::String, nullptr, Array},
};
constexpr TField GetEndpoints_Response_Fields[] = {
    {"responseHeader", K::Structure, &ResponseHeader},
    {"endpoints", K::Structure, &EndpointDescription, Array},
};
constexpr TField Signature_Fields[] = {{"algorithm", K::String}, {"signature", K::ByteString}};
constexpr TField Software_Certificate_Fields[] = {{"certificateData", K::ByteString},
                                                  {"signature", K::ByteString}};
} // namespace

const Type GetEndpointsRequest{"GetEndpointsRequest", 428, GetEndpoints_Request_Fields};
const Type GetEndpointsResponse{"GetEndpointsResponse", 431, GetEndpoints_Response_Fields};
const Type SignatureData{"SignatureData", 0, Signature_Fields};
const Type SignedSoftwareCertificate{"SignedSoftwareCertificate", 0, Software_Certificate_Fields};

namespace {
constexpr TField CreateSession_Request_Fields[] = {
    {"requestHeader", K::Structure, &RequestHeader},
    {"clientDescription", K::Structure, &ApplicationDescription},
    {"serverUri", K::String},
    {"endpointUrl", K::String},
    {"sessionName", K::String},
    {"clientNonce", K::ByteString},
    {"clientCertificate", K::ByteString},
    {"requestedSessionTimeout", K::Double},
    {"maxResponseMessageSize", K::UInt32},
};
// The response nests full EndpointDescription and SignedSoftwareCertificate arrays, plus a
// SignatureData, so every table it points at must already be defined above.
constexpr TField CreateSession_Response_Fields[] = {
    {"responseHeader", K::Structure, &ResponseHeader},
    {"sessionId", K::NodeId},
    {"authenticationToken", K::NodeId},
    {"revisedSessionTimeout", K::Double},
    {"serverNonce", K::ByteString},
    {"serverCertificate", K::ByteString},
    {"serverEndpoints", K::Structure, &EndpointDescription, Array},
    {"serverSoftwareCertificates", K::Structure, &SignedSoftwareCertificate, Array},
    {"serverSignature", K::Structure, &SignatureData},
    {"maxRequestMessageSize", K::UInt32},
};
constexpr TField Anonymous_Fields[] = {{"policyId", K::String}};
// password is a ByteString because it may hold the encrypted form that Prepare_User_Password
// builds. encryptionAlgorithm stays empty for a plain password.
constexpr TField UserName_Fields[] = {
    {"policyId", K::String},
    {"userName", K::String},
    {"password", K::ByteString},
    {"encryptionAlgorithm", K::String},
};
constexpr TField X509_Fields[] = {{"policyId", K::String}, {"certificateData", K::ByteString}};
// userIdentityToken is an ExtensionObject because it holds one of the three identity tokens above.
// Unlike the other nested structures, those three carry nonzero encoding ids.
constexpr TField ActivateSession_Request_Fields[] = {
    {"requestHeader", K::Structure, &RequestHeader},
    {"clientSignature", K::Structure, &SignatureData},
    {"clientSoftwareCertificates", K::Structure, &SignedSoftwareCertificate, Array},
    {"localeIds", K::String, nullptr, Array},
    {"userIdentityToken", K::ExtensionObject},
    {"userTokenSignature", K::Structure, &SignatureData},
};
constexpr TField ActivateSession_Response_Fields[] = {
    {"responseHeader", K::Structure, &ResponseHeader},
    {"serverNonce", K::ByteString},
    {"results", K::StatusCode, nullptr, Array},
    {"diagnosticInfos", K::DiagnosticInfo, nullptr, Array},
};
constexpr TField CloseSession_Request_Fields[] = {
    {"requestHeader", K::Structure, &RequestHeader},
    {"deleteSubscriptions", K::Boolean},
};
constexpr TField View_Fields[] = {
    {"viewId", K::NodeId}, {"timestamp", K::DateTime}, {"viewVersion", K::UInt32}};
// nodeClassMask and resultMask are bit sets whose bits come from TNode_Class and
// TBrowse_Result_Mask. For example, Result_Is_Forward | Result_Node_Class | Result_Browse_Name = 2
// + 4 + 8 = 14.
constexpr TField BrowseDescription_Fields[] = {
    {"nodeId", K::NodeId},           {"browseDirection", K::Int32}, {"referenceTypeId", K::NodeId},
    {"includeSubtypes", K::Boolean}, {"nodeClassMask", K::UInt32},  {"resultMask", K::UInt32},
};
constexpr TField Reference_Fields[] = {
    {"referenceTypeId", K::NodeId},        {"isForward", K::Boolean},         {"nodeId", K::ExpandedNodeId},
    {"browseName", K::QualifiedName},      {"displayName", K::LocalizedText}, {"nodeClass", K::Int32},
    {"typeDefinition", K::ExpandedNodeId},
};
constexpr TField ReadValueId_Fields[] = {
    {"nodeId", K::NodeId},
    {"attributeId", K::UInt32},
    {"indexRange", K::String},
    {"dataEncoding", K::QualifiedName},
};
} // namespace

const Type CreateSessionRequest{"CreateSessionRequest", 461, CreateSession_Request_Fields};
const Type CreateSessionResponse{"CreateSessionResponse", 464, CreateSession_Response_Fields};
const Type AnonymousIdentityToken{"AnonymousIdentityToken", 321, Anonymous_Fields};
const Type UserNameIdentityToken{"UserNameIdentityToken", 324, UserName_Fields};
const Type X509IdentityToken{"X509IdentityToken", 327, X509_Fields};
const Type ActivateSessionRequest{"ActivateSessionRequest", 467, ActivateSession_Request_Fields};
const Type ActivateSessionResponse{"ActivateSessionResponse", 470, ActivateSession_Response_Fields};
const Type CloseSessionRequest{"CloseSessionRequest", 473, CloseSession_Request_Fields};
const Type CloseSessionResponse{"CloseSessionResponse", 476, Response_Only_Fields};
const Type ViewDescription{"ViewDescription", 0, View_Fields};
const Type BrowseDescription{"BrowseDescription", 0, BrowseDescription_Fields};
const Type ReferenceDescription{"ReferenceDescription", 0, Reference_Fields};
const Type ReadValueId{"ReadValueId", 0, ReadValueId_Fields};

namespace {
constexpr TField Browse_Request_Fields[] = {
    {"requestHeader", K::Structure, &RequestHeader},
    {"view", K::Structure, &ViewDescription},
    {"requestedMaxReferencesPerNode", K::UInt32},
    {"nodesToBrowse", K::Structure, &BrowseDescription, Array},
};
// A non-empty continuationPoint is the ByteString that BrowseNextRequest sends back in its
// continuationPoints array.
constexpr TField BrowseResult_Fields[] = {
    {"statusCode", K::StatusCode},
    {"continuationPoint", K::ByteString},
    {"references", K::Structure, &ReferenceDescription, Array},
};
constexpr TField BrowseNext_Request_Fields[] = {
    {"requestHeader", K::Structure, &RequestHeader},
    {"releaseContinuationPoints", K::Boolean},
    {"continuationPoints", K::ByteString, nullptr, Array},
};
constexpr TField Read_Request_Fields[] = {
    {"requestHeader", K::Structure, &RequestHeader},
    {"maxAge", K::Double},
    {"timestampsToReturn", K::Int32},
    {"nodesToRead", K::Structure, &ReadValueId, Array},
};
constexpr TField Read_Response_Fields[] = {
    {"responseHeader", K::Structure, &ResponseHeader},
    {"results", K::DataValue, nullptr, Array},
    {"diagnosticInfos", K::DiagnosticInfo, nullptr, Array},
};
} // namespace

const Type BrowseRequest{"BrowseRequest", 527, Browse_Request_Fields};
const Type BrowseResult{"BrowseResult", 0, BrowseResult_Fields};
const Type BrowseNextRequest{"BrowseNextRequest", 533, BrowseNext_Request_Fields};
const Type ReadRequest{"ReadRequest", 631, Read_Request_Fields};
const Type ReadResponse{"ReadResponse", 634, Read_Response_Fields};

namespace {
// Shared by BrowseResponse and BrowseNextResponse, so both decode into the same member layout with
// the BRR_* indexes.
constexpr TField Browse_Response_Fields[] = {
    {"responseHeader", K::Structure, &ResponseHeader},
    {"results", K::Structure, &BrowseResult, Array},
    {"diagnosticInfos", K::DiagnosticInfo, nullptr, Array},
};
} // namespace

const Type BrowseResponse{"BrowseResponse", 530, Browse_Response_Fields};
const Type BrowseNextResponse{"BrowseNextResponse", 536, Browse_Response_Fields};

// The function-local static array keeps the returned span valid for the whole program.
std::span<const Type* const> Response_Types() {
    static const Type* const types[] = {
        &ServiceFault,          &OpenSecureChannelResponse, &GetEndpointsResponse,
        &CreateSessionResponse, &ActivateSessionResponse,   &CloseSessionResponse,
        &BrowseResponse,        &BrowseNextResponse,        &ReadResponse,
    };
    return types;
}

// CloseSecureChannelRequest is listed here even though Response_Of finds no response for it.
std::span<const Type* const> Request_Types() {
    static const Type* const types[] = {
        &OpenSecureChannelRequest,
        &CloseSecureChannelRequest,
        &GetEndpointsRequest,
        &CreateSessionRequest,
        &ActivateSessionRequest,
        &CloseSessionRequest,
        &BrowseRequest,
        &BrowseNextRequest,
        &ReadRequest,
    };
    return types;
}

// Requests are matched by address, so only the global Type objects themselves are found.
// CloseSecureChannelRequest, like any request not in the list, yields null.
const Type* Response_Of(const Type& request) {
    struct TPair {
        const Type* request;
        const Type* response;
    };
    static const TPair pairs[] = {
        {&OpenSecureChannelRequest, &OpenSecureChannelResponse},
        {&GetEndpointsRequest, &GetEndpointsResponse},
        {&CreateSessionRequest, &CreateSessionResponse},
        {&ActivateSessionRequest, &ActivateSessionResponse},
        {&CloseSessionRequest, &CloseSessionResponse},
        {&BrowseRequest, &BrowseResponse},
        {&BrowseNextRequest, &BrowseNextResponse},
        {&ReadRequest, &ReadResponse},
    };
    for (const TPair& p : pairs)
        if (p.request == &request) return p.response;
    return nullptr;
}

TAnswer Decode_Answer(std::string_view body, const Type& request, const TLimits& limits) {
    TAnswer answer;
    TDecoder d(body, limits);
    // Peeks at the leading node id with a decoder of its own. Decode_Message below starts again
    // from the beginning of the body.
    const TNode_Id id = d.Node_Id();
    const Type* expected = Response_Of(request);
    // Only a namespace-0 numeric id can name a known type. A different id, or a body too short to
    // hold one, is passed on to Decode_Message.
    if (d.Ok() && id.ns == 0 && id.type == TId_Type::Numeric) {
        for (const Type* t : Response_Types()) {
            // A ServiceFault or the expected response is not a wrong answer, so the scan skips
            // both.
            if (t->encodingId != id.numeric || t == &ServiceFault || t == expected) continue;
            answer.wrongType = t;
            answer.error = std::string("the request ") + request.name + " was answered with " + t->name;
            // For example, a ReadRequest answered by a body that starts with id 530 sets wrongType
            // to BrowseResponse and error to "the request ReadRequest was answered with
            // BrowseResponse". type stays null.
            return answer;
        }
    }
    // When the request has no response, ServiceFault appears twice, so only a fault can be
    // decoded.
    const Type* const known[] = {&ServiceFault, expected ? expected : &ServiceFault};
    TDecoded_Message m = Decode_Message(body, known, limits);
    answer.type = m.type;
    answer.value = std::move(m.value);
    answer.error = std::move(m.error);
    return answer;
}

} // namespace quillon::ua
