#include "run/MathSystem.h"

#include <algorithm>
#include <cmath>

int32_t MathSystem::RandomIndex(size_t count) {
    if (count == 0) return -1;
    return RandomSources::Engine().Range(0, static_cast<int32_t>(count));
}

std::vector<std::string> MathSystem::SplitString(std::string_view text, char first, char second) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == first || text[i] == second) {
            pieces.emplace_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    pieces.emplace_back(text.substr(start));
    return pieces;
}

std::string MathSystem::ReplaceNewLine(std::string_view text, std::string_view marker) {
    if (marker.empty()) return std::string(text);
    std::string result;
    result.reserve(text.size());
    size_t start = 0;
    for (size_t found = text.find(marker); found != std::string_view::npos;
         found = text.find(marker, start)) {
        result.append(text.substr(start, found - start));
        result.push_back('\n');
        start = found + marker.size();
    }
    result.append(text.substr(start));
    return result;
}

engine::Task MathSystem::DelayAct(float time, std::function<void()> act) {
    co_await engine::Wait(time);
    if (act) act();
}

float MathSystem::GetMaxAbsValue(float value, float minValue) {
    const float magnitude = std::max(std::fabs(value), minValue);
    return value < 0 ? -magnitude : magnitude;
}

namespace {

// One axis of LimitBoxPos. A rectangle that fits can stick out at one side only, and touching
// that edge settles it. Pulling it back from the high edge first and then from the low edge also
// makes a rectangle larger than the box end against the low edge, wherever it started.
float LimitAxis(float pos, float size, float boxPos, float boxSize) {
    const float half = size * 0.5f;
    const float boxLow = boxPos - boxSize * 0.5f;
    const float boxHigh = boxPos + boxSize * 0.5f;
    if (pos + half > boxHigh) pos = boxHigh - half;
    if (pos - half < boxLow) pos = boxLow + half;
    return pos;
}

}  // namespace

Vector2 MathSystem::LimitBoxPos(Vector2 pos, Vector2 size, Vector2 boxPos, Vector2 boxSize) {
    return {LimitAxis(pos.x, size.x, boxPos.x, boxSize.x), LimitAxis(pos.y, size.y, boxPos.y, boxSize.y)};
}
