#include "server/RecordCheck.h"

#include "progression/PlayerData.h"
#include "run/StageGameData.h"
#include "run/StageGameDataJson.h"
#include "server/RecordTextReader.h"

namespace {

// Reads the text as the record, which the load answer must be able to carry on a single line.
template <typename T>
bool ReadOneLineRecord(std::string_view text, T& record, std::string& error, RecordTextReader::Keep keep) {
    const bool oneLine = text.find('\n') == std::string_view::npos &&
                         text.find('\r') == std::string_view::npos &&
                         text.find("<br>") == std::string_view::npos;
    if (!oneLine) {
        error = "the record must be written on one line";
        return false;
    }
    switch (RecordTextReader::Read(text, record, error, keep)) {
        case RecordTextReader::Result::Read:
            return true;
        case RecordTextReader::Result::NotJson:
            error = "the record is not valid JSON";
            return false;
        case RecordTextReader::Result::NotObject:
            error = "the record must be a JSON object";
            return false;
        case RecordTextReader::Result::Invalid:
            break;
    }
    return false;
}

}  // namespace

namespace record_check {

bool IsStageGameData(std::string_view text, std::string& error) {
    // The verdict beyond reading looks at the lists only.
    StageGameData read;
    return ReadOneLineRecord(text, read, error, RecordTextReader::Keep::AllButDictionaries) &&
           NamesOnlyRealEntries(read, error);
}

bool IsPlayerData(std::string_view text, std::string& error) {
    PlayerData read;
    return ReadOneLineRecord(text, read, error, RecordTextReader::Keep::AllButDictionaries);
}

}  // namespace record_check
