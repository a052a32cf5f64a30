#pragma once
// reeldebt-lab quests: the daily-quest rules on a profile, without a run.

#include "tools/LabCommand.h"

LabCommand QuestsCommand();
