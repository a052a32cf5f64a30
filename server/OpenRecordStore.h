#pragma once
// The store named by --db: "sqlite:PATH" or a PostgreSQL connection URL.

#include <memory>
#include <string>

#include "server/RecordStore.h"
#include "server/ServerConfig.h"

// Opens and migrates the store; throws StoreError when it cannot.
std::unique_ptr<RecordStore> OpenRecordStore(const ServerConfig& config);
