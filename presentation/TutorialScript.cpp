/*
 * Turns the tutorial's JSON text into pages of steps, checking the fields each kind needs. Read
 * loads the bytes and hands them to Parse, which works down through ReadPage and ReadStep to
 * TextOf. The helpers report a fault by throwing ScriptError; the levels above put the place in
 * front, and Parse stores the finished sentence as the script's error. A script with an error
 * holds no pages.
 */
#include "presentation/TutorialScript.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

using nlohmann::json;

namespace {

// Carries the tail of a sentence with no subject, since the catching code puts "step 2" or "page
// 1" in front of it.
struct ScriptError {
    std::string message;
};

// Missing, not a string and empty are one and the same fault, so the returned text is never empty.
std::string TextOf(const json& entry, const char* field) {
    const auto found = entry.find(field);
    if (found == entry.end() || !found->is_string() || found->get_ref<const std::string&>().empty())
        throw ScriptError{std::string("needs a \"") + field + "\" text"};
    return found->get<std::string>();
}

TutorialStepScript ReadStep(const json& entry) {
    if (!entry.is_object()) throw ScriptError{"is not an object"};
    const std::string kind = entry.value("kind", std::string());
    TutorialStepScript step;
    if (kind == "clicktext") {
        step.kind = TutorialStepScript::Kind::ClickText;
        step.text = TextOf(entry, "text");
    } else if (kind == "button") {
        step.kind = TutorialStepScript::Kind::Button;
        step.text = TextOf(entry, "text");
        step.button = TextOf(entry, "button");
    } else if (kind == "click") {
        step.kind = TutorialStepScript::Kind::Click;
    } else {
        throw ScriptError{"has \"kind\" \"" + kind + "\"; it is one of \"clicktext\", \"button\", \"click\""};
    }
    return step;
}

TutorialPageScript ReadPage(const json& entry) {
    if (!entry.is_object()) throw ScriptError{"is not an object"};
    const std::string kind = entry.value("kind", std::string());
    TutorialPageScript page;
    if (kind == "text") {
        page.kind = TutorialPageScript::Kind::Text;
    } else if (kind == "spin") {
        page.kind = TutorialPageScript::Kind::Spin;
    } else if (kind == "offer") {
        page.kind = TutorialPageScript::Kind::Offer;
        const auto items = entry.find("items");
        if (items == entry.end() || !items->is_array() || items->empty() || items->size() > 3)
            throw ScriptError{"needs \"items\": one to three item names"};
        for (const json& name : *items) {
            const std::optional<Item> item =
                name.is_string() ? ParseEnum<Item>(name.get<std::string>()) : std::optional<Item>();
            // Item::Null is refused even when the name parses. dump() prints the value as JSON, so
            // an entry that is not a string can be shown too.
            if (!item || *item == Item::Null) throw ScriptError{"names no item with " + name.dump()};
            page.items.push_back(*item);
        }
    } else {
        throw ScriptError{"has \"kind\" \"" + kind + "\"; it is one of \"text\", \"spin\", \"offer\""};
    }
    const auto steps = entry.find("steps");
    if (steps == entry.end() || !steps->is_array() || steps->empty())
        throw ScriptError{"needs \"steps\": a list of at least one step"};
    if (page.kind == TutorialPageScript::Kind::Spin && steps->size() < 2)
        throw ScriptError{"(a spin) needs two steps at least: one while the reels turn, one after"};
    for (size_t i = 0; i < steps->size(); ++i) {
        try {
            page.steps.push_back(ReadStep((*steps)[i]));
        } catch (const ScriptError& e) {
            // If the second page's first step lacks its caption, TextOf throws 'needs a "button"
            // text', this makes it 'step 1 needs a "button" text', and Parse ends with 'page 2
            // step 1 needs a "button" text'.
            throw ScriptError{"step " + std::to_string(i + 1) + " " + e.message};
        }
    }
    return page;
}

}  // namespace

TutorialScript TutorialScript::Parse(std::string_view text) {
    TutorialScript script;
    // With exceptions off, malformed text comes back as a discarded value instead of a throw.
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        script.error = "is not valid JSON";
        return script;
    }
    // The iterator is dereferenced below only after is_object() and the end() test have passed.
    const auto pages = doc.is_object() ? doc.find("pages") : doc.end();
    if (!doc.is_object() || pages == doc.end() || !pages->is_array() || pages->empty()) {
        script.error = "needs {\"pages\": [...]} with at least one page";
        return script;
    }
    for (size_t i = 0; i < pages->size(); ++i) {
        try {
            script.pages.push_back(ReadPage((*pages)[i]));
        } catch (const ScriptError& e) {
            // The first fault ends the reading, and pages already read are dropped so that no
            // caller plays half a tutorial.
            script.pages.clear();
            script.error = "page " + std::to_string(i + 1) + " " + e.message;
            return script;
        }
    }
    return script;
}

// An empty file opens well and then fails in Parse as invalid JSON.
TutorialScript TutorialScript::Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        TutorialScript script;
        script.error = "cannot be read";
        return script;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str());
}
