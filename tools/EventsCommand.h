/*
 * reeldebt-lab events: summarises analytics event files as tables or JSON.
 */
#pragma once

#include "tools/LabCommand.h"

LabCommand EventsCommand();
