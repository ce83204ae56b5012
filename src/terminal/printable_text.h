#pragma once

#include <string>
#include <string_view>

// Text from outside (an argument, TERM) as a message may show it on the terminal: control
// characters, C1 ones included, and bytes that are no UTF-8 become '?', so none of them can act
// on the terminal.
std::string printableText(std::string_view text);
