#pragma once
// The OPC UA structures the client speaks, each described once as a member table, with named
// member indexes. Adding a service means adding its request and response tables here.
#include "opcua/core/UA_Binary.h"

namespace quillon::ua {

// Transport messages (bodies of HEL, ACK and ERR).
extern const Type Hello;
enum THello_Field {
    HEL_Protocol_Version,
    HEL_Receive_Buffer,
    HEL_Send_Buffer,
    HEL_Max_Message,
    HEL_Max_Chunks,
    HEL_Url
};
extern const Type Acknowledge;
enum TAcknowledge_Field {
    ACK_Protocol_Version,
    ACK_Receive_Buffer,
    ACK_Send_Buffer,
    ACK_Max_Message,
    ACK_Max_Chunks
};
extern const Type Error_Message;
enum TError_Field { ERR_Status, ERR_Reason };
// Security headers of OPN chunks, and the sequence header of every secured chunk.
extern const Type Asymmetric_Header;
enum TAsymmetric_Field { ASY_Policy_Uri, ASY_Sender_Certificate, ASY_Receiver_Thumbprint };
extern const Type Sequence_Header;
enum TSequence_Field { SEQ_Number, SEQ_Request_Id };

// Common headers.
extern const Type RequestHeader;
enum TRequest_Header_Field {
    RQH_Authentication_Token,
    RQH_Timestamp,
    RQH_Request_Handle,
    RQH_Return_Diagnostics,
    RQH_Audit_Entry,
    RQH_Timeout_Hint,
    RQH_Additional_Header
};
extern const Type ResponseHeader;
enum TResponse_Header_Field {
    RSH_Timestamp,
    RSH_Request_Handle,
    RSH_Service_Result,
    RSH_Service_Diagnostics,
    RSH_String_Table,
    RSH_Additional_Header
};
// Every request and response starts with its header.
inline constexpr std::size_t Header_Field = 0;

extern const Type ServiceFault;

extern const Type OpenSecureChannelRequest;
enum TOPN_Request_Field {
    OPQ_Header,
    OPQ_Protocol_Version,
    OPQ_Request_Type,
    OPQ_Security_Mode,
    OPQ_Nonce,
    OPQ_Lifetime
};
extern const Type ChannelSecurityToken;
enum TToken_Field { TOK_Channel_Id, TOK_Token_Id, TOK_Created_At, TOK_Lifetime };
extern const Type OpenSecureChannelResponse;
enum TOPN_Response_Field { OPR_Header, OPR_Protocol_Version, OPR_Token, OPR_Nonce };
extern const Type CloseSecureChannelRequest;

extern const Type ApplicationDescription;
enum TApplication_Field {
    APP_Uri,
    APP_Product_Uri,
    APP_Name,
    APP_Type,
    APP_Gateway,
    APP_Discovery_Profile,
    APP_Discovery_Urls
};
extern const Type UserTokenPolicy;
enum TUser_Token_Policy_Field {
    UTP_Policy_Id,
    UTP_Token_Type,
    UTP_Issued_Type,
    UTP_Issuer_Url,
    UTP_Security_Policy
};
extern const Type EndpointDescription;
enum TEndpoint_Field {
    EP_Url,
    EP_Server,
    EP_Certificate,
    EP_Security_Mode,
    EP_Security_Policy,
    EP_User_Tokens,
    EP_Transport,
    EP_Security_Level
};
extern const Type GetEndpointsRequest;
enum TGet_Endpoints_Request_Field { GEQ_Header, GEQ_Url, GEQ_Locales, GEQ_Profiles };
extern const Type GetEndpointsResponse;
enum TGet_Endpoints_Response_Field { GER_Header, GER_Endpoints };

extern const Type SignatureData;
enum TSignature_Field { SIG_Algorithm, SIG_Signature };
extern const Type SignedSoftwareCertificate;
extern const Type CreateSessionRequest;
enum TCreate_Session_Request_Field {
    CSQ_Header,
    CSQ_Client,
    CSQ_Server_Uri,
    CSQ_Endpoint_Url,
    CSQ_Session_Name,
    CSQ_Nonce,
    CSQ_Certificate,
    CSQ_Timeout,
    CSQ_Max_Response
};
extern const Type CreateSessionResponse;
enum TCreate_Session_Response_Field {
    CSR_Header,
    CSR_Session_Id,
    CSR_Authentication_Token,
    CSR_Timeout,
    CSR_Nonce,
    CSR_Certificate,
    CSR_Endpoints,
    CSR_Software_Certificates,
    CSR_Signature,
    CSR_Max_Request
};
extern const Type AnonymousIdentityToken;
enum TAnonymous_Field { ANO_Policy_Id };
extern const Type UserNameIdentityToken;
enum TUser_Name_Field { USR_Policy_Id, USR_Name, USR_Password, USR_Algorithm };
extern const Type X509IdentityToken;
enum TX509_Field { X509_Policy_Id, X509_Certificate };
extern const Type ActivateSessionRequest;
enum TActivate_Session_Request_Field {
    ASQ_Header,
    ASQ_Signature,
    ASQ_Software_Certificates,
    ASQ_Locales,
    ASQ_Identity,
    ASQ_Token_Signature
};
extern const Type ActivateSessionResponse;
enum TActivate_Session_Response_Field { ASR_Header, ASR_Nonce, ASR_Results, ASR_Diagnostics };
extern const Type CloseSessionRequest;
enum TClose_Session_Request_Field { CLQ_Header, CLQ_Delete_Subscriptions };
extern const Type CloseSessionResponse;

extern const Type ViewDescription;
extern const Type BrowseDescription;
enum TBrowse_Description_Field {
    BD_Node,
    BD_Direction,
    BD_Reference_Type,
    BD_Include_Subtypes,
    BD_Class_Mask,
    BD_Result_Mask
};
extern const Type BrowseRequest;
enum TBrowse_Request_Field { BRQ_Header, BRQ_View, BRQ_Max_References, BRQ_Nodes };
extern const Type ReferenceDescription;
enum TReference_Field {
    REF_Type,
    REF_Forward,
    REF_Node,
    REF_Browse_Name,
    REF_Display_Name,
    REF_Class,
    REF_Type_Definition
};
extern const Type BrowseResult;
enum TBrowse_Result_Field { BR_Status, BR_Continuation, BR_References };
extern const Type BrowseResponse;
enum TBrowse_Response_Field { BRR_Header, BRR_Results, BRR_Diagnostics };
extern const Type BrowseNextRequest;
enum TBrowse_Next_Request_Field { BNQ_Header, BNQ_Release, BNQ_Continuation_Points };
extern const Type BrowseNextResponse;

extern const Type ReadValueId;
enum TRead_Value_Id_Field { RV_Node, RV_Attribute, RV_Index_Range, RV_Encoding };
extern const Type ReadRequest;
enum TRead_Request_Field { RDQ_Header, RDQ_Max_Age, RDQ_Timestamps, RDQ_Nodes };
extern const Type ReadResponse;
enum TRead_Response_Field { RDR_Header, RDR_Results, RDR_Diagnostics };

// Every message the client can receive in a MSG or OPN chunk.
std::span<const Type* const> Response_Types();
// Every request the client sends (for tests and the fuzz target).
std::span<const Type* const> Request_Types();
// The response that answers `request`; null for a request without one (CloseSecureChannel).
const Type* Response_Of(const Type& request);

// A server's answer to one request: its own response or a ServiceFault, decoded within the
// limits. An answer of any other type is not decoded: `type` stays null and `wrongType`
// names what came instead.
struct TAnswer {
    const Type* type = nullptr;
    const Type* wrongType = nullptr;
    TValue value;
    std::string error;
};
TAnswer Decode_Answer(std::string_view body, const Type& request, const TLimits& limits = {});

// Numbers of the standard address space and of the services' enumerations.
namespace id {
inline constexpr std::uint32_t Objects_Folder = 85;
inline constexpr std::uint32_t Hierarchical_References = 33;
inline constexpr std::uint32_t Has_Subtype = 45;
inline constexpr std::uint32_t Base_Data_Type = 24;
inline constexpr std::uint32_t Enumeration = 29;
} // namespace id
enum TAttribute : std::uint32_t { Attr_Display_Name = 4, Attr_Data_Type = 14, Attr_Access_Level = 17 };
enum TNode_Class : std::uint32_t { Class_Object = 1, Class_Variable = 2, Class_Data_Type = 64 };
enum TBrowse_Direction : std::int32_t { Browse_Forward = 0, Browse_Inverse = 1 };
enum TBrowse_Result_Mask : std::uint32_t {
    Result_Is_Forward = 2,
    Result_Node_Class = 4,
    Result_Browse_Name = 8
};
enum TSecurity_Mode : std::int32_t { Mode_None = 1, Mode_Sign = 2, Mode_Sign_Encrypt = 3 };
enum TUser_Token_Type : std::int32_t { Token_Anonymous = 0, Token_User_Name = 1, Token_Certificate = 2 };

} // namespace quillon::ua
