#include "server/OpenRecordStore.h"

#include "server/PostgresRecordStore.h"
#include "server/SqliteRecordStore.h"

std::unique_ptr<RecordStore> OpenRecordStore(const ServerConfig& config) {
    if (config.db.starts_with("sqlite:")) {
        SqliteRecordStore::Options options;
        options.path = config.db.substr(7);
        options.syncEveryCommit = config.sqliteSyncEveryCommit;
        return std::make_unique<SqliteRecordStore>(options);
    }
    if (config.db.starts_with("postgresql://") || config.db.starts_with("postgres://")) {
        return std::make_unique<PostgresRecordStore>(config.db, config.dbPool);
    }
    throw StoreError("no backend for " + config.db.substr(0, config.db.find(':')));
}
