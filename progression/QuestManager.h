#pragma once
// The quest catalogue: one authored record per quest (content/quests.json), one catalogue per
// process, installed at start-up beside the item and treasure catalogues and kept across scenes.
//
//   {"quests": [{"Quest": "Spin", "Name": "...", "Description": "...", "PlusEXP": 30,
//                "QuestEventBase": {"class": "QuestEvent_Spin", "Count": 50}}, ...]}
//
// Loading never throws: every problem is collected with file, record and field, as for the other
// content, so `reeldebt-lab check` can list them all in one pass.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "catalogue/ContentError.h"
#include "rulecore/Enums.h"
#include "progression/QuestData.h"

class QuestManager {
public:
    static constexpr const char* QuestsFile = "quests.json";

    std::map<Quest, QuestData> QuestDatas;

    // The record of a quest; an empty record (no rule, target 0) for one that is not authored.
    const QuestData& GetQuestData(Quest _quest) const;

    // Reads quests.json of a content folder. A missing file is an error like any other.
    static QuestManager Load(const std::filesystem::path& folder, std::vector<ContentError>& errors);

    // Changes the members present in `json` on `record` (the others stay), as content and the
    // scenario runner write them. Problems are appended with `file`/`recordName` as their place;
    // on a problem the member keeps its old value.
    static void ApplyFields(QuestData& record, const nlohmann::json& json, const std::string& file,
                            const std::string& recordName, std::vector<ContentError>& errors);

    // Quest descriptions whose item or treasure tokens ("[Item_Slime]") name nothing: the quest
    // popup would show "Item_ID_ERROR" in their place.
    static std::vector<ContentError> CheckDescriptions(const QuestManager& catalogue);

    // The process-wide catalogue. Installing replaces it; an empty catalogue until the first
    // install (every lookup then gives the empty record).
    static const QuestManager& Instance();
    static void Install(std::shared_ptr<const QuestManager> catalogue);
    static const std::shared_ptr<const QuestManager>& Installed();
};
