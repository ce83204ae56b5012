#pragma once

struct Program;

// Draws the shaded frame with the title on page 1 while page 2 is shown, then shows page 1.
void drawTitleFrame(Program& program);
