#pragma once
// A file of the machine's layer that includes the controller above it: the include-layer check
// must refuse this tree (tests/CMakeLists.txt, include_layers_refuse_upward).

#include "controller/StageGameManager.h"
