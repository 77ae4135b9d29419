#pragma once
// The program's printer choice lives in the platform layer, where the line printer uses it too.
#include "platform/gui/printer_choice.h"
