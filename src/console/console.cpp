/*
 * Keeps a screen of character cells and a queue of keys between a program and its device. Input is
 * taken in as operations start, so a drawing or clock call may throw EndProgram before it does its
 * own work. Drawing changes only screen_ and its version; the device is handed the screen in idle,
 * pace and flush. KeysIgnored and LineTyping alter, while they live, how takeInput treats arriving
 * keys; they do it through fields of the console they refer to, so the console must outlive them.
 */
#include "console/console.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "console/number_format.h"

namespace {

// Decodes UTF-8; a malformed byte stands for itself so nothing is silently dropped.
std::vector<char32_t> glyphsOf(std::string_view text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The lead byte says how many bytes follow and which of its own bits belong to the
        // character: é is C3 A9, so one byte follows and 0x03 << 6 | 0x29 gives 0xE9.
        int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
        char32_t c = extra == 3 ? b & 0x07 : extra == 2 ? b & 0x0F : extra == 1 ? b & 0x1F : b;
        // A sequence cut off by the end of the text is malformed, and this test also keeps text[i
        // + k] inside the text.
        bool ok = i + extra < text.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            ok = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        // Leads C0 and C1 could only spell characters that fit in one byte. A refused lead uses up
        // one byte alone, so the bytes after it are decoded afresh.
        if (!ok || (extra > 0 && b < 0xC2)) {
            out.push_back(b);
            ++i;
        } else {
            out.push_back(c);
            i += extra + 1;
        }
    }
    return out;
}

std::string twoDigits(int n) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02d", n % 100);
    return buffer;
}

}  // namespace

Console::Console(Device& device, Random& random) : device_(device), random_(random) {}

bool Console::enterBeyondALine(const std::string& key) const {
    const auto isEnter = [](const std::string& k) { return k == "\r" || k == "\n"; };
    // One at most, however many lines a paste holds.
    return lineTyping_ && isEnter(key) && !pendingKeys_.empty() && !isEnter(pendingKeys_.back());
}

void Console::takeInput() {
    DeviceInput input = device_.takeInput();
    // The request is only noted in the loop and acted on after it, so a print-screen key later in
    // the same batch is still served.
    bool endRequested = input.quitRequested;
    for (std::string& key : input.keys) {
        // Without a handler F10 falls through and queues like another key.
        if (key == kKeyF10 && exitHandler_) {
            endRequested = true;
        } else if (isPrintScreenKey(key)) {
            device_.printerWrite(printScreenCopy(screen_.visible()));
        } else if (keysIgnored_) {
            continue;
        } else if (pendingKeys_.size() < waitingKeys_ || enterBeyondALine(key)) {
            pendingKeys_.push_back(std::move(key));
        } else {
            keysDropped_ = true;
        }
    }
    if (endRequested) runExitSequence();
}

void Console::runExitSequence() {
    // The handler may draw, and drawing takes input, so a second F10 or quit request comes back
    // here and must not start the handler again.
    if (exitRunning_) return;
    exitRunning_ = true;
    pendingKeys_.clear();
    // Next link: the handler start-up armed, exitProgram in screen_kit/exit_sequence.cpp.
    if (exitHandler_) exitHandler_();
    endProgram();
}

void Console::setCursor(int row, int column) {
    takeInput();
    if (row < 1 || row > kRows || column < 1 || column > kColumns) return;
    screen_.active().cursorRow = row;
    screen_.active().cursorColumn = column;
}

void Console::put(char32_t glyph) {
    Page& p = screen_.active();
    // The wrap waits until a glyph needs the room: after column 80 the cursor rests at 81, so
    // printLine on a full row moves down one row, not two. On the last row the text starts again
    // at the first column, since nothing scrolls.
    if (p.cursorColumn > kColumns) {
        p.cursorColumn = 1;
        if (p.cursorRow < kRows) ++p.cursorRow;
    }
    p.at(p.cursorRow, p.cursorColumn) = Cell{glyph, screen_.foreground, screen_.background};
    ++p.cursorColumn;
}

void Console::printText(std::string_view text) {
    takeInput();
    for (char32_t g : glyphsOf(text)) put(g);
    changed();
}

void Console::printLine(std::string_view text) {
    printText(text);
    Page& p = screen_.active();
    p.cursorColumn = 1;
    if (p.cursorRow < kRows) ++p.cursorRow;
}

void Console::printNumber(float value) { printText(numberText(value)); }

void Console::printFormatted(std::string_view pattern, const std::vector<float>& values) {
    printText(formattedText(pattern, values));
}

void Console::setColours(std::optional<int> foreground, std::optional<int> background,
                         std::optional<int> border) {
    takeInput();
    if (foreground && *foreground >= 0 && *foreground <= 31) screen_.foreground = *foreground;
    if (background && *background >= 0 && *background <= 7) screen_.background = *background;
    if (border && *border >= 0 && *border <= 15) screen_.border = *border;
    changed();
}

void Console::clearScreen() {
    takeInput();
    Page& p = screen_.active();
    for (auto& row : p.cells)
        for (Cell& c : row) c = Cell{U' ', screen_.foreground, screen_.background};
    p.cursorRow = 1;
    p.cursorColumn = 1;
    changed();
}

bool Console::selectScreen(std::optional<int> /*colourSwitch*/, std::optional<int> activePage,
                           std::optional<int> visiblePage) {
    takeInput();
    const int active = activePage.value_or(screen_.activePage);
    const int visible = visiblePage.value_or(active);
    // Both pages are checked before either is set, so a refused call leaves the screen as it was.
    for (int page : {active, visible})
        if (page < 0 || page >= kPageCount || !device_.hasPage(page)) return false;
    screen_.activePage = active;
    screen_.visiblePage = visible;
    changed();
    return true;
}

// The terminal never shows a function-key line, so there is nothing to hide or label.
void Console::hideKeyLine() { takeInput(); }

void Console::setKeyText(int /*key*/, std::string_view /*text*/) { takeInput(); }

void Console::trapExitKey(std::function<void()> handler) {
    takeInput();
    exitHandler_ = std::move(handler);
}

std::string Console::readKey() {
    takeInput();
    if (pendingKeys_.empty()) {
        device_.idle(screen_);
        takeInput();
    }
    if (pendingKeys_.empty()) return "";
    std::string key = std::move(pendingKeys_.front());
    pendingKeys_.erase(pendingKeys_.begin());
    return key;
}

bool Console::beep() {
    takeInput();
    return device_.beep();
}

bool Console::playTone(float hertz, float ticks) {
    takeInput();
    // Written as negated comparisons so that NaN is refused too; endless ticks would keep
    // finishTones from ending.
    if (!(hertz > 0) || !(ticks >= 0) || !std::isfinite(ticks)) return false;
    toneTicksOwed_ += ticks;
    return device_.playTone(hertz, ticks);
}

void Console::finishTones() {
    // Counts down in whole ticks and drops the fraction: 9.5 owed gives nine paces.
    for (; toneTicksOwed_ >= 1; toneTicksOwed_ -= 1) pace(Pace::ToneTick);
    toneTicksOwed_ = 0;
}

bool Console::printerLine(std::string_view text) {
    takeInput();
    return device_.printerWrite(std::string(text) + "\r\n");
}

float Console::secondsSinceMidnight() {
    takeInput();
    return static_cast<float>(device_.now().secondsSinceMidnight);
}

std::string Console::dateText() {
    takeInput();
    const LocalTime t = device_.now();
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d", t.year % 10000);
    return twoDigits(t.month) + "-" + twoDigits(t.day) + "-" + buffer;
}

std::string Console::timeText() {
    takeInput();
    const LocalTime t = device_.now();
    return twoDigits(t.hour) + ":" + twoDigits(t.minute) + ":" + twoDigits(t.second);
}

LocalTime Console::localTime() {
    takeInput();
    return device_.now();
}

float Console::randomUnit() {
    takeInput();
    return random_.unit();
}

void Console::reseed(float seconds) {
    takeInput();
    random_.reseed(seconds);
}

// The last link but one of the exit sequence: EndProgram unwinds every routine up to main.
void Console::endProgram() {
    device_.flush(screen_);
    throw EndProgram{};
}

void Console::pace(Pace what) {
    takeInput();
    device_.pace(what, screen_);
}

void Console::showScreen() {
    takeInput();
    device_.flush(screen_);
}

void Console::checkInput() { takeInput(); }

KeysIgnored::KeysIgnored(Console& console) : console_(console), before_(console.keysIgnored_) {
    // Taken in before the flag is set: this may throw, and then no destructor would run to put the
    // flag back.
    console_.takeInput();
    console_.keysIgnored_ = true;
    console_.pendingKeys_.clear();
}

// Puts back the former value rather than false, so the end of an inner guard leaves an outer one
// in force.
KeysIgnored::~KeysIgnored() { console_.keysIgnored_ = before_; }

LineTyping::LineTyping(Console& console, std::size_t length)
    : console_(console), before_(console.waitingKeys_) {
    // One place more than the line, for its Enter: a length of 40 gives 41, while a length of 5
    // keeps the usual 15.
    console_.waitingKeys_ = std::max(before_, length + 1);
    console_.lineTyping_ = true;
    console_.keysDropped_ = false;
}

LineTyping::~LineTyping() {
    console_.waitingKeys_ = before_;
    console_.lineTyping_ = false;
}

bool LineTyping::takeKeysDropped() { return std::exchange(console_.keysDropped_, false); }
