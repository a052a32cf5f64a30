#pragma once
// The game's shared picks, shuffles, map counters, text helpers and small layout helpers. The
// effects and offers depend on the exact conventions here (which ends of a range are included,
// how ties and zero weights fall), so they live in one place.
//
// Random draws come from RandomSources: Engine() for picks, Shuffle() for shuffles. Picking from an
// empty list, array or weight map is a content mistake upstream; instead of reading past the end
// these return the element type's value-initialised value (enum value 0) and report index -1,
// without consuming a draw.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Task.h"
#include "rulecore/Enums.h"
#include "rulecore/RandomSources.h"
#include "rulecore/Vector.h"

class MathSystem {
public:
    // --- Uniform picks (engine source) ---

    template <typename T>
    static T GetRandom(const std::vector<T>& list) {
        int32_t index = 0;
        return GetRandom(list, index);
    }

    // A uniform pick from a copy of the list with one occurrence of each exclusion taken out
    // (exclusions that are not in the list are ignored): A, A, B without A draws A or B evenly.
    template <typename T>
    static T GetRandom(const std::vector<T>& list, const std::vector<T>& removeDatas) {
        std::vector<T> remaining = list;
        for (const T& removed : removeDatas) {
            for (auto it = remaining.begin(); it != remaining.end(); ++it) {
                if (*it == removed) {
                    remaining.erase(it);
                    break;
                }
            }
        }
        return GetRandom(remaining);
    }

    template <typename T, size_t N>
    static T GetRandom(const std::array<T, N>& array) {
        int32_t index = 0;
        return GetRandom(array, index);
    }

    template <typename T>
    static T GetRandom(const std::vector<T>& list, int32_t& index) {
        index = RandomIndex(list.size());
        return index < 0 ? T{} : list[static_cast<size_t>(index)];
    }

    template <typename T, size_t N>
    static T GetRandom(const std::array<T, N>& array, int32_t& index) {
        index = RandomIndex(N);
        return index < 0 ? T{} : array[static_cast<size_t>(index)];
    }

    // Weighted pick over (key, weight) pairs in their stored order (a std::map, or a vector of
    // pairs where the authored order matters): r is uniform in [0, total], both ends included,
    // and the first key whose running sum reaches r wins. A zero weight is therefore drawn only
    // when r lands exactly on the sum before it; weights 0, 0, 5 give the first key at r = 0 and
    // the last one otherwise. No qualifying key (an empty map) gives key value 0.
    template <typename Weights>
    static auto GetRandomValue(const Weights& weights) {
        using Key = std::remove_cv_t<typename Weights::value_type::first_type>;
        if (std::empty(weights)) return Key{};
        float total = 0;
        for (const auto& entry : weights) total += entry.second;
        const float r = RandomSources::Engine().Range(0.0f, total);
        float runningSum = 0;
        for (const auto& [key, weight] : weights) {
            runningSum += weight;
            if (r <= runningSum) return key;
        }
        return Key{};
    }

    // The shuffle generator, one per process and seeded from the clock (see RandomSources).
    static RandomSource& rng() { return RandomSources::Shuffle(); }

    // In place, from the back (rng): while n > 1, k = uniform [0, n), n -= 1, swap k and n.
    template <typename T>
    static void Shuffle(std::vector<T>& list) {
        auto n = static_cast<int32_t>(list.size());
        while (n > 1) {
            const int32_t k = rng().Range(0, n);
            --n;
            std::swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n)]);
        }
    }

    // --- Counting and grouping in maps ---

    // Counting into a map: an absent key starts at 1, a present one rises by 1.
    template <typename Map>
    static void AddDictionaryCount(const typename Map::key_type& key, Map& map) {
        auto [it, inserted] = map.try_emplace(key, 1);
        if (!inserted) ++it->second;
    }

    template <typename Map>
    static void AddDictionaryListValue(const typename Map::key_type& key,
                                       const typename Map::mapped_type::value_type& value, Map& map) {
        map[key].push_back(value);
    }

    template <typename Map>
    static bool GetDictionaryValueOverZero(const typename Map::key_type& key, const Map& map) {
        const auto it = map.find(key);
        return it != map.end() && it->second > 0;
    }

    // --- Text ---

    // Splits at every occurrence of either separator; empty pieces stay ("a,,b" gives a, "", b).
    static std::vector<std::string> SplitString(std::string_view text, char first, char second);
    // Every occurrence of the marker becomes a line break; an empty marker changes nothing.
    static std::string ReplaceNewLine(std::string_view text, std::string_view marker);

    // The value whose exact name is the text; a text that names no value is the caller's error
    // and throws std::invalid_argument (tolerant callers use ParseEnum instead).
    template <typename E>
    static E StrToEnum(std::string_view text) {
        const std::optional<E> value = ParseEnum<E>(text);
        if (!value) {
            throw std::invalid_argument(std::string(EnumTypeName<E>()) + " has no value named \"" +
                                        std::string(text) + "\"");
        }
        return *value;
    }

    // --- Numbers and layout ---

    // The value closest to the target and its index; the first one on a tie; 0 and index 0 when
    // there are no values.
    template <typename T>
    static T GetCloseData(const std::vector<T>& values, std::type_identity_t<T> target, int32_t& index) {
        index = 0;
        if (values.empty()) return T{};
        double bestDistance = Distance(values[0], target);
        for (size_t i = 1; i < values.size(); ++i) {
            const double distance = Distance(values[i], target);
            if (distance < bestDistance) {
                bestDistance = distance;
                index = static_cast<int32_t>(i);
            }
        }
        return values[static_cast<size_t>(index)];
    }

    // The value pushed away from 0 to at least minValue in magnitude, keeping its sign (0 counts
    // as positive): (-0.1, 0.25) gives -0.25, (0, 0.25) gives 0.25, (3, 0.25) gives 3.
    static float GetMaxAbsValue(float value, float minValue);

    // The centre of a rectangle of the given size at pos, moved per axis so that it lies inside the
    // box of boxSize centred at boxPos, touching the edge it stuck out of. A rectangle larger than
    // the box always ends against the low edge.
    static Vector2 LimitBoxPos(Vector2 pos, Vector2 size, Vector2 boxPos, Vector2 boxSize);

    // Keeps a pool of view objects sized to count without ever destroying one. With c objects in
    // the pool: count < c deactivates the objects from count on and sets up the others; count > c
    // creates the missing ones (create() builds one from the template under the parent) and sets
    // up all; count == c sets up all. setting(object, index) is also what shows an object again.
    template <typename T, typename Create, typename Deactivate, typename Setting>
    static void SettingViewPool(std::vector<T>& pool, int32_t count, Create create, Deactivate deactivate,
                                Setting setting) {
        const auto current = static_cast<int32_t>(pool.size());
        if (count < current) {
            for (int32_t i = 0; i < current; ++i) {
                if (i >= count) {
                    deactivate(pool[static_cast<size_t>(i)]);
                } else {
                    setting(pool[static_cast<size_t>(i)], i);
                }
            }
            return;
        }
        for (int32_t i = 0; i < count; ++i) {
            if (i >= static_cast<int32_t>(pool.size())) pool.push_back(create());
            setting(pool[static_cast<size_t>(i)], i);
        }
    }

    // --- Timing ---

    // A timed step sequence: waits the given game seconds, then calls the action (if any).
    static engine::Task DelayAct(float time, std::function<void()> act);

private:
    // A uniform index in [0, count) from the engine source, or -1 (no draw) for nothing to pick.
    static int32_t RandomIndex(size_t count);

    template <typename T>
    static double Distance(T value, T target) {
        const double difference = static_cast<double>(value) - static_cast<double>(target);
        return difference < 0 ? -difference : difference;
    }
};
