#pragma once
// reeldebt-lab: tools for authors and tests, one binary with one command per file.

#include <span>

#include "tools/LabCommand.h"

// Every command, in the order --help lists them. A new command adds one entry in Lab.cpp.
std::span<const LabCommand> LabCommands();

// args are the words after the program name.
int RunLab(LabArgs args, std::ostream& out, std::ostream& err);
