#include "params/ui/UParGen.h"
