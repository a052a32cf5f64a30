/*
 * Applies the daily-quest rules to a profile read from JSON and prints the outcome as JSON. The
 * whole command line is read and checked first, then the profile and the quest catalogue are
 * loaded. Only after that is the catalogue installed process-wide, with seeded random sources when
 * a seed was given. The rules then run in a fixed order, due test, draw, exchange, and the report
 * is built from the same profile object they changed. The profile file itself is only read, and
 * the previously installed catalogue is put back before the report is printed.
 */
#include "tools/QuestsCommand.h"

#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/DateTimeText.h"
#include "progression/PlayerDataJson.h"
#include "progression/QuestManager.h"
#include "rulecore/RandomSources.h"
#include "rulecore/ScopedRandomSources.h"
#include "rulecore/SeededRandom.h"
#include "tools/LabOptions.h"

namespace {

constexpr std::string_view kHelp =
    "usage: reeldebt-lab quests --profile FILE.json --now ISO [--draw] [--exchange INDEX]\n"
    "                           [--seed S] [--content DIR]\n"
    "Applies the daily-quest rules to a profile (its JSON form) at a given local date and time\n"
    "and prints the result as JSON: whether quests were due, drawn and exchanged, the quests held\n"
    "afterwards with their records, and the profile's quest record.\n\n"
    "  --profile FILE  the profile as JSON (members missing from it keep a new profile's values)\n"
    "  --now ISO       the local date and time, e.g. 2026-12-24T09:00:00\n"
    "  --draw          draw new quests when they are due (as sign-in and the title screen do)\n"
    "  --exchange I    exchange held quest I (0-based) as its box's button does\n"
    "  --seed S        seed of the random draws (default: the clock)\n"
    "  --content DIR   the content folder (default: $REELDEBT_CONTENT, else the shipped content)\n";

// Joins each held quest with its catalogue record: Count and RefreshFlag come from the profile,
// while Name, target and PlusEXP come from the catalogue. The list keeps the order in which the
// profile holds them, so a position in it is the index that --exchange takes.
nlohmann::json QuestsJson(const PlayerQuestData& data, const QuestManager& catalogue) {
    nlohmann::json list = nlohmann::json::array();
    for (const Player_Quest& held : data.Quests) {
        const QuestData& record = catalogue.GetQuestData(held.quest);
        list.push_back({{"quest", EnumName(held.quest)},
                        {"Name", record.Name},
                        {"Count", held.Count},
                        {"target", record.Target()},
                        {"PlusEXP", record.PlusEXP},
                        {"RefreshFlag", held.RefreshFlag}});
    }
    return list;
}

int RunQuests(LabArgs args, std::ostream& out, std::ostream& err) {
    LabOptions options(args);
    if (options.AnswersHelp(kHelp, out)) return lab_exit::Ok;
    const std::optional<std::string> profileFile = options.Value("--profile");
    const std::optional<std::string> nowText = options.Value("--now");
    const bool draw = options.Flag("--draw");
    const std::optional<std::string> exchangeText = options.Value("--exchange");
    const std::optional<std::string> seedText = options.Value("--seed");
    const std::filesystem::path folder = options.ContentFolder();
    // Has to follow the last option read above, since reading an option is what claims it. It
    // comes before the test for required options, so a misspelt --profile is reported by its own
    // spelling.
    if (!options.ReportLeftovers("quests", err)) return lab_exit::Usage;
    if (!profileFile || !nowText) {
        err << "reeldebt-lab quests: --profile and --now are required\n";
        return lab_exit::Usage;
    }
    const std::optional<engine::LocalDateTime> now = engine::FromIsoText(*nowText);
    if (!now) {
        err << "reeldebt-lab quests: --now: not an ISO 8601 date and time: " << *nowText << "\n";
        return lab_exit::Usage;
    }
    std::optional<size_t> exchange;
    if (exchangeText) {
        try {
            const long index = std::stol(*exchangeText);
            // A negative index joins the failures of std::stol in the one handler below: -1
            // parses, is thrown as out_of_range and ends as "not a box index". Without the test
            // the cast to size_t would turn it into a huge index.
            if (index < 0) throw std::out_of_range("negative");
            exchange = static_cast<size_t>(index);
        } catch (const std::exception&) {
            err << "reeldebt-lab quests: --exchange: not a box index: " << *exchangeText << "\n";
            return lab_exit::Usage;
        }
    }
    uint32_t seed = 0;
    if (seedText) {
        try {
            seed = static_cast<uint32_t>(std::stoul(*seedText));
        } catch (const std::exception&) {
            err << "reeldebt-lab quests: --seed: not a number: " << *seedText << "\n";
            return lab_exit::Usage;
        }
    }

    std::ifstream in(*profileFile, std::ios::binary);
    // The false argument makes the parser return a discarded value instead of throwing, so an
    // unopened file, malformed JSON and a refused record all end in the one test below. Only
    // FromJson fills error; for the other two the message ends after the file name.
    const nlohmann::json profileJson = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    PlayerData profile;
    std::string error;
    if (!in || profileJson.is_discarded() || !FromJson(profileJson, profile, error)) {
        err << "reeldebt-lab quests: --profile: cannot read " << *profileFile
            << (error.empty() ? "" : ": " + error) << "\n";
        return lab_exit::Problems;
    }
    std::vector<ContentError> errors;
    const QuestManager catalogue = QuestManager::Load(folder, errors);
    if (!errors.empty()) {
        for (const ContentError& problem : errors) err << problem.ToString() << "\n";
        return lab_exit::Problems;
    }
    // None of the quest calls below is handed the catalogue, so it is installed for the process
    // first. The previous one is kept so that it can be put back.
    const std::shared_ptr<const QuestManager> previous = QuestManager::Installed();
    QuestManager::Install(std::make_shared<QuestManager>(catalogue));
    // Stays null without --seed, which leaves the current random sources in place. With a seed,
    // both sources follow from that one number, and they stay in force until the function returns.
    std::unique_ptr<ScopedRandomSources> random;
    if (seedText) {
        random = std::make_unique<ScopedRandomSources>(
            std::make_unique<SeededRandom>(seed),
            std::make_unique<SeededRandom>(RandomSources::ShuffleSeed(seed)));
    }

    PlayerQuestData& quests = profile.PlayerQuestData;
    nlohmann::json result;
    // Asked before the draw, so it describes the profile as it was given and not as GetNewQuest
    // leaves it.
    result["due"] = !quests.CheckQuestFresh(profile.PlayCount, *now);
    // Without --draw the right side is not evaluated: drawn is false and the profile stays as it
    // was. The exchange comes after the draw, so its index counts the quests held by then.
    result["drawn"] = draw && quests.GetNewQuest(profile, *now);
    if (exchange) result["exchanged"] = quests.ExchangeQuest(*exchange);
    result["quests"] = QuestsJson(quests, catalogue);
    result["PlayerQuestData"] = ToJson(profile)["PlayerQuestData"];
    // The text about the next quest is given only while fewer than LimitQuest quests are held;
    // with a full list the key is absent.
    if (quests.Quests.size() < static_cast<size_t>(PlayerQuestData::LimitQuest)) {
        result["time_text"] = PlayerQuestData::NextQuestTimeText(quests.QuestTime, *now);
    }
    QuestManager::Install(previous);
    out << result.dump(2) << "\n";
    return lab_exit::Ok;
}

}  // namespace

// The name, one-line summary, help text and function of the command travel together in this
// record, which is the one way out of this file for RunQuests.
LabCommand QuestsCommand() {
    return {"quests", "try the daily-quest rules on a profile (--draw, --exchange)", kHelp, RunQuests};
}
