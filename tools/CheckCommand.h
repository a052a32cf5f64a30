#pragma once
// reeldebt-lab check: loads the content and checks everything the rules take for granted.

#include "tools/LabCommand.h"

LabCommand CheckCommand();
