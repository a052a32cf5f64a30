#pragma once
// The game's small text library (the file codec's sibling, persistence/ZUR_FileIO.h).

#include <numeric>
#include <span>
#include <string>

namespace ZUR_StringControl {

class Func {
public:
    // The texts joined in order, with no separator.
    static std::string PlusStrings(std::span<const std::string> strs) {
        std::string joined;
        joined.reserve(std::accumulate(strs.begin(), strs.end(), size_t{0},
                                       [](size_t sum, const std::string& s) { return sum + s.size(); }));
        for (const std::string& s : strs) joined += s;
        return joined;
    }
};

}  // namespace ZUR_StringControl
