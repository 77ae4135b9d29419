// The program's printer choice is built in src/platform/gui/printer_choice.cpp; this file is
// kept so the dialogs library's source list stays as it is.
#include "app/dialogs/printer_choice.h"
