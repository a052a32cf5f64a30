#pragma once
// One problem in the authored content, located so that an author can fix it without playing:
// the file, the record (an identifier, or a list position when the identifier is unreadable)
// and the field path inside the record ("SpinEvent.NearItems[1]").

#include <string>

struct ContentError {
    std::string file;
    std::string record;
    std::string field;
    std::string message;

    // "items.json: Slime: SpinEvent.NearItems[1]: unknown Item name \"Slim\""; empty parts are left out.
    std::string ToString() const;

    friend bool operator==(const ContentError&, const ContentError&) = default;
};
