#pragma once
// The settings of the save store, read once at start by every program that touches saves:
//     save-key = 16 characters   the cipher key (a built-in one otherwise)
//     save-iv  = 16 characters   the cipher's initialisation vector (likewise)
//     data-dir = DIR             the saves go to DIR/Data/ (else the XDG data directory)
// A key or IV of the wrong length is reported without its value and the built-in one is kept.

#include "engine/core/Settings.h"

void ConfigureSaves(const engine::Settings& settings);
