#pragma once
// Whether a record text from a client may be stored. The server keeps and answers the very bytes
// it received, so the text must already be what the game itself would read back: one JSON object
// that reads as the record (the members it knows of the right types, numbers in range,
// enumeration values that exist), read in one pass by RecordTextReader. It must also fit on one line of the
// load answer, whose lines the client splits at line feeds and at "<br>".

#include <string>
#include <string_view>

namespace record_check {

bool IsStageGameData(std::string_view text, std::string& error);
bool IsPlayerData(std::string_view text, std::string& error);

}  // namespace record_check
