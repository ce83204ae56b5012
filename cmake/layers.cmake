# The rooms of src/, one layer a line, lowest first. A room includes only itself and rooms of
# lower layers: never a room beside it, never one above. The build links the rooms this way, and
# the layers test holds every #include line of src/ to it.
set(NUMBERDROME_LAYERS
    "files console"
    "terminal"
    "history"
    "upkeep statistics picks"
    "screen_kit"
    "number_selection data_base print_selections"
    "main_menu")
