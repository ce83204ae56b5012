/*
 * Draws the frame that screens are built on: shaded bars first, then the title and the message
 * caption over them. The highlight colour is still set at the end, so a caller sets its own before
 * printing.
 */
#include "screen_kit/title_frame.h"

#include "console/glyphs.h"
#include "screen_kit/program.h"
#include "screen_kit/prompts.h"

void drawTitleFrame(Program& program) {
    Console& con = program.console;
    const ColourScheme& c = program.colours;
    con.selectScreen({}, 1, 2);
    con.setColours(c.normalColour, c.backgroundColour, c.borderColour);
    con.clearScreen();
    for (int row : {2, 6, 23}) {
        for (int column = 2; column <= 79; ++column) {
            con.setCursor(row, column);
            con.printText(kLightShade);
        }
    }
    for (int column : {2, 79}) {
        for (int row = 2; row <= 23; ++row) {
            con.setCursor(row, column);
            con.printLine(kLightShade);
        }
    }
    con.setColours(c.highlightColour);
    con.setCursor(3, 31);
    con.printLine("N U M B E R D R O M E");
    con.setCursor(4, 30);
    con.printLine("\u2550\u2550\u2550\u2550\u2550>          <\u2550\u2550\u2550\u2550\u2550");
    con.setColours(c.accentColour);
    // The underline starts at column 30 and leaves columns 36 to 45 blank, so these eight letters
    // fit between its arrows.
    con.setCursor(4, 37);
    con.printLine("New York");
    con.setColours(c.highlightColour);
    printMessageCaption(con);
    // Comes last, so the page appears only when it is complete.
    con.selectScreen({}, 1, 1);
}
