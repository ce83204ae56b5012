# The settings screen in a real terminal: each row changed in place, the colour taking effect
# as the screen is left, and NDSETUP.DAT's other bytes kept.
source "$(dirname "$0")/e2e_lib.sh"

printf 'YNYY5NYtail' >NDSETUP.DAT
start 80 25
wait_for "Enter 1, 2, 3 or 4"
t send-keys 2
wait_for "$DATA_BASE_PROMPT"
expect_text 17 25 "8.   Settings"
expect_text 18 25 "9.   Return to Main Menu"
t send-keys 8
wait_for "Up and Down choose a setting"
expect_text 5 37 "Settings"
expect_text 11 6 "> Colour"
expect_text 11 38 "colour"
expect_text 12 8 "Chute pause"
expect_text 12 38 "off"
expect_text 13 38 "on"
expect_text 14 38 "beeps and tune"
expect_text 15 38 "changing"
expect_text 16 38 "kept"
read_cells
expect_style 11 38 6 "93/44"
expect_style 12 38 3 "96/44"

# Every row changed once, Sound twice: Space and Enter both step, Up and Down move.
t send-keys Space Down Enter Down Space Down Space Space Down Space Down Space
wait_at 16 38 "not kept"
expect_text 11 38 "monochrome"
expect_text 12 38 "on        "
expect_text 13 38 "off"
expect_text 14 38 "none          "
expect_text 15 38 "calm"
expect_text 16 6 ">"
t send-keys Up Up
wait_at 14 6 ">"
[[ $(cat NDSETUP.DAT) == 'YNYY5NYtail' ]] || fail "the file changed before the screen was left"

# S leaves: the file is written, and the data base menu comes back in monochrome at once.
t send-keys S
wait_for "$DATA_BASE_PROMPT"
[[ $(cat NDSETUP.DAT) == 'NYNN5YNtail' ]] || fail "NDSETUP.DAT holds '$(cat NDSETUP.DAT)'"
compgen -G "*.new" >/dev/null && fail "a temporary file was left: $(compgen -G '*.new')"
read_cells
expect_style 5 34 14 "97/40"
expect_style 10 30 26 "37/40"

# Back to colour with Escape; the main menu keeps it after the restart.
t send-keys 8
wait_for "Up and Down choose a setting"
t send-keys Space Escape
wait_for "$DATA_BASE_PROMPT"
[[ $(cat NDSETUP.DAT) == 'YYNN5YNtail' ]] || fail "NDSETUP.DAT holds '$(cat NDSETUP.DAT)'"
read_cells
expect_style 10 30 26 "96/44"
t send-keys $DATA_BASE_RETURN
wait_for "Enter 1, 2, 3 or 4"
read_cells
expect_style 10 30 22 "96/44"

# A read-only file is left alone, with a message.
chmod 0444 NDSETUP.DAT
t send-keys 2
wait_for "$DATA_BASE_PROMPT"
t send-keys 8
wait_for "Up and Down choose a setting"
t send-keys Space S
wait_for "NDSETUP.DAT cannot be written (it is read-only)"
[[ $(cat NDSETUP.DAT) == 'YYNN5YNtail' ]] || fail "the read-only file changed"
t send-keys x
wait_for "$DATA_BASE_PROMPT"
end_with_f10
echo PASS
