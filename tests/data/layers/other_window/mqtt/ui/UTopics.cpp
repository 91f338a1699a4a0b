#include "opcua/ui/UOPC_UA_Client_Access.h"
