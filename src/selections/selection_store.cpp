/*
 * Resets a store to its default-built state; storePick changes nothing.
 */
#include "selections/selection_store.h"

void resetSelections(SelectionStore& store) { store = SelectionStore{}; }

void storePick(Program&) {}
