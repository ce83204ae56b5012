#include "database/data_base_menu.h"

void runDataBaseMenu(Program&) {}
