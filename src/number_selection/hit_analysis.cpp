#include "number_selection/hit_analysis.h"

#include <string>

#include "console/print_line_at.h"
#include "history/draw_counts.h"
#include "history/history_file.h"
#include "history/hit_count.h"
#include "screen_kit/program.h"
#include "screen_kit/prompts.h"
#include "screen_kit/shared_texts.h"

namespace {

// The stand-by notice the player watches while the history is read, with its tune.
void showStandBy(Program& program) {
    Console& con = program.console;
    const ColourScheme& c = program.colours;
    con.setColours(c.highlightColour, c.backgroundColour, c.borderColour);
    printLineAt(con, 15, 30, "ANALYZING  DRAW");
    printLineAt(con, 16, 30, "PLEASE STAND BY");
    if (program.settings.soundFlag != 'N') {
        for (const float hertz : {523.0f, 783.0f, 698.0f, 392.0f, 523.0f}) con.playTone(hertz, 9);
        // The notice is what the player watches while the tune plays, speaker or none.
        con.finishTones();
    }
    con.setColours(c.normalColour, c.backgroundColour, c.borderColour);
}

void keepResult(HitResult& result, const HitCount& count) {
    result.draws = static_cast<float>(count.draws);
    result.hits = static_cast<float>(count.hits);
    result.percent = hitsPerHundred(count.hits, count.draws);
}

// The result line, or the bypass notice, then the prompt; gives the answer key.
std::string askVerdict(Program& program) {
    Console& con = program.console;
    const ColourScheme& c = program.colours;
    if (program.settings.analysisFlag == 'N') {
        printMessage(con, "Data Base Bypassed");
    } else {
        const HitResult& hit = program.hit;
        const struct {
            int column;
            const char* pattern;
            float value;
        } parts[] = {{kMessageColumn, "_Draws _= ####", hit.draws},
                     {28, "_Hits  _= ####", hit.hits},
                     {42, "_for ###.####_%", hit.percent}};
        for (const auto& part : parts) {
            con.setCursor(kMessageRow, part.column);
            con.printFormatted(part.pattern, {part.value});
            con.printLine();
        }
    }
    printSecondMessageLine(con, "[ ]ccept");
    printLineAt(con, kSecondMessageRow, 23, "[ ]eject");
    con.setColours(c.highlightColour, c.backgroundColour, c.borderColour);
    printLineAt(con, kSecondMessageRow, 15, "A");
    printLineAt(con, kSecondMessageRow, 24, "R");
    con.setColours(c.normalColour, c.backgroundColour, c.borderColour);
    std::string answer = waitForKey(program, Banner::none);
    clearMessageLines(con);
    return answer;
}

// Daily 3 takes the whole caption away; the other games leave its colon.
void clearCaption(Program& program, HistoryGame game) {
    const std::string_view blanks = game == HistoryGame::daily3 ? blanks15 : blanks10;
    printLineAt(program.console, kMessageRow, 1, blanks);
    printLineAt(program.console, kSecondMessageRow, 1, blanks);
}

}  // namespace

void analyseDraw(Program& program, HistoryGame game, float value) {
    const float count = drawCount(program.counts, game);
    if (count == 0) return;
    Console& con = program.console;
    const ColourScheme& c = program.colours;
    const bool bypassed = program.settings.analysisFlag == 'N';
    // Open from the reading until the answer, and closed on every way out, F10 included.
    HistoryFile history(program.files, game);
    HitCount counted;
    if (!bypassed) {
        const KeysIgnored whileTheNoticeIsUp(con);
        showStandBy(program);
        // However long the reading takes, the player sees why they wait, and F10 still ends it.
        con.showScreen();
        history.open(count);
        // F10 ends the program from inside checkInput; nothing else stops the count.
        counted = countHits(history, value, [&con] {
            con.checkInput();
            return false;
        });
        printLineAt(con, 15, 25, blanks20);
        printLineAt(con, 16, 25, blanks20);
    }

    con.setColours(c.normalColour, c.backgroundColour, c.borderColour);
    if (program.settings.soundFlag == 'Y') con.beep();
    if (!bypassed) keepResult(program.hit, counted);
    std::string answer = askVerdict(program);
    if (!bypassed) clearCaption(program, game);

    for (;;) {
        const bool accepted = answer == "A" || answer == "a";
        if (accepted || answer == "R" || answer == "r") {
            program.pick.verdict = accepted ? 'A' : 'R';
            return;
        }
        clearMessage(con);
        showEntryError(program, EntryError::acceptReject);
        strikeAnyKey(program);
        answer = askVerdict(program);
        clearCaption(program, game);
    }
}
