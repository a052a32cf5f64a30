#pragma once
// The small red "AD" pill on the corner of a button whose press asks for a rewarded
// advertisement.

#include "engine/ui/Image.h"

engine::Image& AddAdBadge(engine::Node& button);
