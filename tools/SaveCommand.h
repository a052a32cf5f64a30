/*
 * Declares the function that describes the save command to reeldebt-lab.
 */
#pragma once

#include "tools/LabCommand.h"

LabCommand SaveCommand();
