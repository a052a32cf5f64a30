#pragma once
// reeldebt-lab scenario FILE.json: plays a scenario and prints its report (tools/ScenarioRunner.h).

#include "tools/LabCommand.h"

LabCommand ScenarioCommand();
