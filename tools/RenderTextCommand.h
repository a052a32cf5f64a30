#pragma once
// reeldebt-lab render-text: draws a rich text offscreen the way a label shows it, into a PNG.

#include "tools/LabCommand.h"

LabCommand RenderTextCommand();
