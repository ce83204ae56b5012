/*
 * Gives runGameMenu an empty body, so calling it changes nothing.
 */
#include "drawing/game_menu.h"

void runGameMenu(Program&) {}
