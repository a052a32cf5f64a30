/*
 * Loads a content folder and writes the whole catalogue to `out` as one indented JSON object.
 * CatalogueCommand hands RunCatalogue to the tool's command table, and RunCatalogue reads its
 * options, then loads, then prints. Load errors go to `err` one per line, so `out` stays empty
 * when the content does not load.
 */
#include "tools/CatalogueCommand.h"

#include "catalogue/CatalogueJson.h"
#include "catalogue/ContentLoader.h"
#include "effects/GameEffects.h"
#include "tools/LabOptions.h"

namespace {

constexpr std::string_view kHelp =
    "usage: reeldebt-lab catalogue --json [--content DIR]\n"
    "Prints the catalogue as the game loads it, as one JSON object:\n"
    "{\"enums\": {type: {name: value}}, \"ItemKindImages\": {...}, \"items\": [...],\n"
    " \"treasures\": [...], \"jobs\": [...], \"balance\": {...}}\n"
    "Records and effects have the shape of the content files. Content that does not load is\n"
    "reported on the error stream (exit 1) instead of printed half.\n\n"
    "  --json         JSON output (the only format)\n"
    "  --content DIR  the content folder (default: $REELDEBT_CONTENT, else the shipped content)\n";

int RunCatalogue(LabArgs args, std::ostream& out, std::ostream& err) {
    LabOptions options(args);
    if (options.AnswersHelp(kHelp, out)) return lab_exit::Ok;
    const bool json = options.Flag("--json");
    const std::filesystem::path folder = options.ContentFolder();
    // ReportLeftovers complains about words that no earlier call has claimed, so --json and
    // --content must be read before it.
    if (!options.ReportLeftovers("catalogue", err)) return lab_exit::Usage;
    if (!json) {
        err << "reeldebt-lab catalogue: choose an output format (--json)\n";
        return lab_exit::Usage;
    }

    const ContentLoadResult loaded = ContentLoader::Load(folder, GameEffects());
    // content is dereferenced only past this test, since a failed load ends here with exit 1.
    if (!loaded.Ok()) {
        for (const ContentError& error : loaded.errors) err << error.ToString() << "\n";
        return lab_exit::Problems;
    }
    out << CatalogueJson::Write(*loaded.content).dump(2) << "\n";
    return lab_exit::Ok;
}

}  // namespace

LabCommand CatalogueCommand() {
    return {"catalogue", "print the loaded catalogue (--json)", kHelp, RunCatalogue};
}
