#pragma once
// A profile and a run with something in every kind of saved member (maps keyed by enumerations,
// lists of identifiers and of owned records, a date, flags, floats, negative numbers), for the
// tests of the save store and of the records' stored forms.

#include <cstddef>

#include "progression/PlayerData.h"
#include "run/StageGameData.h"

PlayerData FullProfile();
// `items` owned items, alternating Slime and Pig with differing values.
StageGameData FullRun(size_t items = 3);
