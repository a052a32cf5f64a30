#pragma once
// reeldebt-lab catalogue: prints the loaded catalogue.

#include "tools/LabCommand.h"

LabCommand CatalogueCommand();
