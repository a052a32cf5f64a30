#pragma once
// The whole life of the server process: open the store, listen, serve until SIGTERM or SIGINT,
// answer what is in flight, close the store. SIGTERM and SIGINT must already be blocked in every
// thread (BlockStopSignals, first thing in main), so that only the watcher here receives them.

#include "server/ServerConfig.h"

void BlockStopSignals();
// The process's exit status.
int RunServer(const ServerConfig& config);
