/*
 * Returns at once and leaves the program as it was.
 */
#include "selections/print_screen.h"

void showPrintScreen(Program&) {}
