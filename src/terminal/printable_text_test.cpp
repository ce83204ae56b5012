#include "terminal/printable_text.h"

#include <gtest/gtest.h>

namespace {

TEST(PrintableText, ControlsOfBothSetsAndBrokenBytesBecomeQuestionMarks) {
    const std::pair<std::string, std::string> cases[] = {
        {"xterm-256color", "xterm-256color"},
        {"caf\xC3\xA9 \xE2\x95\x90", "caf\xC3\xA9 \xE2\x95\x90"},  // characters stay whole
        {"a\tb\x7f", "a?b?"},
        {"\x1b]0;owned\x07", "?]0;owned?"},  // an OSC that would retitle the window
        {"\xC2\x9B"
         "31m\xC2\x9D",
         "?31m?"},  // C1 CSI and OSC, as UTF-8
        {"\x9B"
         "31m",
         "?31m"},                           // the raw byte, which some terminals act on
        {"\xC0\xAF\xE0\x80\xAF", "?????"},  // overlong forms
        {"\xED\xA0\x80", "???"},            // a surrogate
        {"\xE2\x95", "??"},                 // cut short
    };
    for (const auto& [given, shown] : cases) EXPECT_EQ(printableText(given), shown) << given;
}

}  // namespace
