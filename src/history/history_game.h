#pragma once

// The four games, each with its own history file and count.
enum class HistoryGame { daily3, daily4, cash40, lotto54 };
