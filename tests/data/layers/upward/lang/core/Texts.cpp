#include "image/core/Device_Image.h"
