#pragma once
// The statements both record stores run, in the SQL that SQLite and PostgreSQL both speak.
// Parameters are written $1, $2, ... in the order of their first use, which is also how SQLite
// numbers named parameters, so both backends bind them by the same index. A backend keeps its
// own statements only where the dialects differ (the schema, PostgreSQL's one-statement guest).

namespace record_sql {

inline constexpr const char* kInsertAccount = "INSERT INTO accounts (id, created_at) VALUES ($1, $2)";
inline constexpr const char* kInsertSubject =
    "INSERT INTO accounts (id, issuer, subject, created_at) VALUES ($1, $2, $3, $4) "
    "ON CONFLICT (issuer, subject) DO NOTHING";
inline constexpr const char* kFindSubject = "SELECT id FROM accounts WHERE issuer = $1 AND subject = $2";
inline constexpr const char* kInsertToken =
    "INSERT INTO tokens (hash, account_id, created_at) VALUES ($1, $2, $3)";
inline constexpr const char* kFindToken = "SELECT account_id FROM tokens WHERE hash = $1";
inline constexpr const char* kSaveLatest =
    "INSERT INTO latest_records (account_id, player_data, stage_data, saved_at) VALUES ($1, $2, $3, $4) "
    "ON CONFLICT (account_id) DO UPDATE SET player_data = excluded.player_data, "
    "stage_data = excluded.stage_data, saved_at = excluded.saved_at";
inline constexpr const char* kAppendRun =
    "INSERT INTO run_history (account_id, outcome, stage_data, game_version, recorded_at) "
    "VALUES ($1, $2, $3, $4, $5)";
inline constexpr const char* kLoadLatest =
    "SELECT player_data, stage_data FROM latest_records WHERE account_id = $1";
inline constexpr const char* kCountRuns =
    "SELECT count(*) FROM run_history WHERE account_id = $1 AND outcome = $2";

}  // namespace record_sql
