#include "shell/core/Program.h"
