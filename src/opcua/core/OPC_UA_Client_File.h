#pragma once
// Element and attribute names of the project file OPC_UA_Client.xml, shared by its editor
// and by the device image compiler.
#include <QLatin1String>

namespace quillon::opcua_file {

inline constexpr QLatin1String File_Name{"OPC_UA_Client.xml"};

inline constexpr QLatin1String Root{"OPC_UA_Client"};
inline constexpr QLatin1String Server_List{"OPC_UA_Server_List"};
inline constexpr QLatin1String Server{"OPC_UA_Server"};
inline constexpr QLatin1String Variables{"OPC_UA_Variables"};
inline constexpr QLatin1String Read_Var{"OPC_UA_Read_Var"};
inline constexpr QLatin1String Write_Var{"OPC_UA_Write_Var"};
inline constexpr QLatin1String Variable{"Variable"};

// Attributes of a server element, in the order the editor writes them.
inline constexpr QLatin1String Enable{"Enable"};
inline constexpr QLatin1String ServerAddress{"ServerAddress"};
inline constexpr QLatin1String Authorization{"Authorization"};
inline constexpr QLatin1String UserName{"UserName"};
inline constexpr QLatin1String Password{"Password"};
inline constexpr QLatin1String Certificate{"Certificate"};
inline constexpr QLatin1String PrivateKey{"PrivateKey"};
inline constexpr QLatin1String SecurityType{"SecurityType"};
inline constexpr QLatin1String SecurityPolicy{"SecurityPolicy"};
inline constexpr QLatin1String Mnemonic{"Mnemonic"};

// Attributes of a variable element ("Enable" and "Mnemonic" as above).
inline constexpr QLatin1String DisplayName{"DisplayName"};
inline constexpr QLatin1String NodeType{"NodeType"};
inline constexpr QLatin1String NodeID{"NodeID"};
inline constexpr QLatin1String VarType{"VarType"};
inline constexpr QLatin1String NameSpaceIndex{"NameSpaceIndex"};
inline constexpr QLatin1String VarArray{"VarArray"};
inline constexpr QLatin1String Start{"Start"};
inline constexpr QLatin1String Length{"Length"};
inline constexpr QLatin1String OnChange{"OnChange"};
inline constexpr QLatin1String OnCMD{"OnCMD"};
inline constexpr QLatin1String OnTimer{"OnTimer"};
inline constexpr QLatin1String Time{"Time"};
inline constexpr QLatin1String Position{"Position"};
inline constexpr QLatin1String Swap{"Swap"};
inline constexpr QLatin1String Swap_Word{"Swap_Word"};
inline constexpr QLatin1String Swap_All{"Swap_All"};

inline constexpr QLatin1String Flag_Set{"1"};
inline constexpr QLatin1String Var_Array_Array{"Array"};

} // namespace quillon::opcua_file
