/*
 * Reads a JSON list of timed input entries and plays them into the application as if a player had
 * made them. Parse checks each entry, keeps positions in pixels of the given window and sorts by
 * frame; an error leaves the script without events. ScriptedInputPlayer then walks the sorted list
 * once with next_, injecting each event ahead of its frame and scaling positions to the real
 * output size. The player hooks into the application's loop, so the application must outlive it.
 */
#include "app/ScriptedInput.h"

#include "engine/ui/Application.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

using nlohmann::json;

namespace {

// Each name here needs its own line in PointerType, which treats a kind it doesn't test for as a
// move.
constexpr const char* kPointerKinds[] = {"press", "release", "move", "right"};

// Thrown by the readers below and caught in Parse, which puts the entry's number and text in
// front. That is why some messages begin in mid-sentence.
struct EntryError {
    std::string message;
};

engine::InputEventType PointerType(std::string_view kind) {
    if (kind == "press") return engine::InputEventType::PointerDown;
    if (kind == "release") return engine::InputEventType::PointerUp;
    if (kind == "right") return engine::InputEventType::SecondaryDown;
    return engine::InputEventType::PointerMove;
}

engine::Vec2 ReadPosition(const json& value, std::string_view kind, engine::Vec2i window) {
    const std::string need = "\"" + std::string(kind) + "\" needs [x, y] inside the " +
                             std::to_string(window.x) + "x" + std::to_string(window.y) + " window";
    // The size is tested before the elements are read, since indexing past the end of a const json
    // array is undefined.
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
        throw EntryError{need};
    const float x = value[0].get<float>();
    const float y = value[1].get<float>();
    // The far edges count as inside: [540, 960] is accepted for a 540x960 window.
    if (!(x >= 0 && y >= 0 && x <= float(window.x) && y <= float(window.y)))
        throw EntryError{need + ", not [" + value[0].dump() + ", " + value[1].dump() + "]"};
    return {x, y};
}

engine::InputEventType KeyType(const json& value) {
    if (value.is_string()) {
        const std::string& key = value.get_ref<const std::string&>();
        if (key == "Space" || key == "Enter") return engine::InputEventType::Confirm;
        if (key == "Escape") return engine::InputEventType::Back;
    }
    throw EntryError{"\"key\" is one of \"Space\", \"Enter\", \"Escape\", not " + value.dump()};
}

ScriptedEvent ReadEntry(const json& entry, engine::Vec2i window) {
    if (!entry.is_object()) throw EntryError{"is not an object"};
    const auto frame = entry.find("frame");
    // The frame is tested as a signed number first; read directly as unsigned, -1 would become a
    // huge frame.
    if (frame == entry.end() || !frame->is_number_integer() || frame->get<int64_t>() < 1)
        throw EntryError{"needs \"frame\": a whole number from 1 (the first frame)"};
    ScriptedEvent out;
    out.frame = frame->get<uint64_t>();
    int kinds = 0;
    for (const auto& [key, value] : entry.items()) {
        if (key == "frame") continue;
        ++kinds;
        if (std::find(std::begin(kPointerKinds), std::end(kPointerKinds), key) != std::end(kPointerKinds)) {
            out.event = {PointerType(key), ReadPosition(value, key, window)};
        } else if (key == "key") {
            out.event = {KeyType(value), {}};
        } else if (key == "wheel") {
            if (!value.is_number() || value.get<double>() == 0.0)
                throw EntryError{"\"wheel\" needs a non-zero number of notches (negative scrolls down)"};
            // The position stays empty here; InjectFor fills in where the pointer is by then.
            out.event = {engine::InputEventType::Wheel, {}, value.get<float>()};
        } else {
            throw EntryError{"has an unknown field \"" + key + "\""};
        }
    }
    // An entry with only "frame" counts 0 and one with both "press" and "release" counts 2, so a
    // click takes two entries.
    if (kinds != 1)
        throw EntryError{
            "needs exactly one of \"press\", \"release\", \"move\", \"right\", \"key\", \"wheel\""};
    return out;
}

}  // namespace

ScriptedInput ScriptedInput::Parse(std::string_view text, engine::Vec2i window) {
    ScriptedInput script;
    // The last argument turns parse exceptions off; bad text comes back as a discarded value
    // instead.
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        script.error = "is not valid JSON";
        return script;
    }
    if (!doc.is_array()) {
        script.error = "must be a list of entries [{\"frame\": N, ...}, ...]";
        return script;
    }
    for (size_t i = 0; i < doc.size(); ++i) {
        try {
            script.events.push_back(ReadEntry(doc[i], window));
        } catch (const EntryError& e) {
            script.events.clear();
            script.error = "entry " + std::to_string(i + 1) + " " + doc[i].dump() + " " + e.message;
            return script;
        }
    }
    // The sort is stable, so a press and a release on the same frame keep their order in the file.
    std::stable_sort(script.events.begin(), script.events.end(),
                     [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.frame < b.frame; });
    return script;
}

ScriptedInput ScriptedInput::Read(const std::string& path, engine::Vec2i window) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        ScriptedInput script;
        script.error = "cannot be read";
        return script;
    }
    std::ostringstream text;
    // An empty file gives empty text, which Parse reports as invalid JSON.
    text << file.rdbuf();
    return Parse(text.str(), window);
}

ScriptedInputPlayer::ScriptedInputPlayer(engine::Application& app, ScriptedInput script, engine::Vec2i window)
    : app_(app), script_(std::move(script)), window_(window) {
    // The loop callback injects for the frame after the current one, so the first frame's events
    // must go in here: a frame count of 0 injects frame 1.
    InjectFor(app_.FrameCount() + 1);
    callback_ =
        app_.Loop().OnUpdate([this](const engine::FrameTime& time) { InjectFor(time.frameCount + 1); });
}

ScriptedInputPlayer::~ScriptedInputPlayer() {
    // The callback holds `this`; left registered, it would run on a destroyed player.
    app_.Loop().RemoveCallback(callback_);
}

void ScriptedInputPlayer::InjectFor(uint64_t frame) {
    // Read on each call, so a resized output is followed. With a 540-wide script window and a
    // 1080-wide output, x = 100 lands at 200.
    const engine::Vec2i output = app_.GetMedia().GetRenderer().OutputSize();
    const float sx = float(output.x) / float(std::max(window_.x, 1));
    const float sy = float(output.y) / float(std::max(window_.y, 1));
    // Events of frames already gone (none, unless frames were skipped) are played late, not lost.
    while (next_ < script_.events.size() && script_.events[next_].frame <= frame) {
        engine::InputEvent event = script_.events[next_++].event;
        if (event.type == engine::InputEventType::Wheel) {
            // pointer_ is already in output pixels, so it isn't scaled again.
            event.position = pointer_;
        } else if (event.type != engine::InputEventType::Back &&
                   event.type != engine::InputEventType::Confirm) {
            event.position = {event.position.x * sx, event.position.y * sy};
            pointer_ = event.position;
        }
        app_.Inject(event);
    }
}
