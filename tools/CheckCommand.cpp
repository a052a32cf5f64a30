/*
 * Validates a content folder in two stages and reports through `out` and the exit code. RunCheck
 * first reads the catalogue, the quests and the intro demonstration, which share one error list,
 * and stops there if loading failed. Only then do the cross-checks run, each adding to a second
 * list, so one run shows all their problems together. With that list empty, it prints warnings and
 * a summary line and returns 0.
 */
#include "tools/CheckCommand.h"

#include "catalogue/ContentCheck.h"
#include "catalogue/ContentLoader.h"
#include "effects/GameEffects.h"
#include "presentation/IntroAnimationData.h"
#include "presentation/TutorialScript.h"
#include "progression/QuestManager.h"
#include "tools/LabOptions.h"

namespace {

constexpr std::string_view kHelp =
    "usage: reeldebt-lab check [--content DIR]\n"
    "Loads the content folder and checks it: every identifier has a record, every name and\n"
    "effect field is known, every table indexed by tax period covers every period of every\n"
    "difficulty, every rarity an offer can draw has something to offer in every job's runs,\n"
    "job start items and treasures exist, pictures exist, every effect has a description that\n"
    "links only what the effect names, every item an effect names can be obtained, every quest\n"
    "has a record with a rule, quest descriptions name existing items and treasures, the\n"
    "title's demonstration (intro_animation.json) has 14 pictures and steps whose slots, items\n"
    "and treasures exist, and the tutorial's pages (tutorial.json, when the folder has one)\n"
    "are understood.\n"
    "Prints one line per problem (file: record: field: what) and exits 1 when there is any,\n"
    "otherwise a line per effect class that no record uses (\"warning: ...\") and a one-line\n"
    "summary and exits 0.\n\n"
    "  --content DIR  the content folder (default: $REELDEBT_CONTENT, else the shipped content)\n";

// Serves both stages: one line per problem, then a total such as "1 problem" or "3 problems". It
// returns exit code 1 whatever the list holds, so callers test for problems first.
int PrintProblems(const std::vector<ContentError>& problems, std::ostream& out) {
    for (const ContentError& problem : problems) out << problem.ToString() << "\n";
    out << problems.size() << (problems.size() == 1 ? " problem\n" : " problems\n");
    return lab_exit::Problems;
}

int RunCheck(LabArgs args, std::ostream& out, std::ostream& err) {
    LabOptions options(args);
    if (options.AnswersHelp(kHelp, out)) return lab_exit::Ok;
    const std::filesystem::path folder = options.ContentFolder();
    if (!options.ReportLeftovers("check", err)) return lab_exit::Usage;

    // Not const, because the quest and demonstration readers below are handed loaded.errors too,
    // so all three sources report into the one list that PrintProblems gets.
    ContentLoadResult loaded = ContentLoader::Load(folder, GameEffects());
    const QuestManager quests = QuestManager::Load(folder, loaded.errors);
    const IntroAnimationScript demonstration = IntroAnimationScript::Read(folder, loaded.errors);
    // Cross-checks on half-read content would bury the real mistakes under their consequences
    // ("no record" for every item of a file that did not parse), so they wait for a clean load.
    if (!loaded.Ok()) return PrintProblems(loaded.errors, out);
    // loaded.content may be dereferenced from here on, because a failed load has already returned.
    std::vector<ContentError> problems = ContentCheck::Run(*loaded.content, folder);
    const std::vector<ContentError> questProblems = QuestManager::CheckDescriptions(quests);
    problems.insert(problems.end(), questProblems.begin(), questProblems.end());
    const std::vector<ContentError> demonstrationProblems =
        IntroAnimationScript::Check(demonstration, loaded.content->Items, loaded.content->Treasures);
    problems.insert(problems.end(), demonstrationProblems.begin(), demonstrationProblems.end());
    // The tutorial scene would only find out when a new player starts it.
    const std::filesystem::path tutorial = folder / TutorialScript::kFileName;
    // The tutorial file is optional: a folder without one passes, while one that exists and reads
    // with an error adds a problem with empty record and field.
    if (std::filesystem::exists(tutorial)) {
        const TutorialScript script = TutorialScript::Read(tutorial);
        if (!script.error.empty()) problems.push_back({TutorialScript::kFileName, "", "", script.error});
    }
    if (!problems.empty()) return PrintProblems(problems, out);

    const GameContent& content = *loaded.content;
    // Warnings come after the last failure exit, so they never change the exit code: a folder with
    // warnings still prints "content OK" and returns 0.
    for (const std::string& warning : ContentCheck::Warnings(content, GameEffects())) {
        out << "warning: " << warning << "\n";
    }
    out << "content OK: " << content.Items.ItemDatas.size() << " items, "
        << content.Treasures.TreasureDatas.size() << " treasures, " << content.JobDatas.size() << " jobs, "
        << content.Balance.BalanceData.DifficultyData.size() << " difficulties, " << quests.QuestDatas.size()
        << " quests in " << folder.string() << "\n";
    return lab_exit::Ok;
}

}  // namespace

LabCommand CheckCommand() {
    return {"check", "validate the content folder", kHelp, RunCheck};
}
