/*
 * Takes a snapshot of the owned list and groups its effects by kind, so that a later lookup is a
 * slice of one array. Of calls Build when Describes finds the snapshot out of date, and both
 * passes after the snapshot read only sources_. Build is const because it runs inside a const
 * query, hence the mutable members it fills.
 */
#include "run/OwnedTreasureIndex.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "catalogue/TreasureManager.h"
#include "rulecore/TreasureSpinEventBase.h"
#include "run/StageTreasureData.h"

void OwnedTreasureIndex::Build(const std::vector<std::shared_ptr<StageTreasureData>>& owned) const {
    const TreasureManager& catalogue = TreasureManager::Instance();
    built_ = true;
    install_ = GameContent::InstallCount();
    catalogue_ = &catalogue;
    records_ = catalogue.TreasureDatas.size();

    sources_.clear();
    sources_.reserve(owned.size());
    for (const std::shared_ptr<StageTreasureData>& instance : owned) {
        // A null instance or a treasure without a record still gets a source, so that index i here
        // is position i in the owned list, as Describes and Entry::position require.
        Source source{instance.get(), Treasure::Null, nullptr, nullptr};
        if (instance) {
            source.treasure = instance->treasure;
            const auto found = catalogue.TreasureDatas.find(instance->treasure);
            if (found != catalogue.TreasureDatas.end()) {
                source.effectOfRecord = &found->second.SpinEvent;
                source.effect = found->second.SpinEvent;
            }
        }
        sources_.push_back(std::move(source));
    }

    // Counting sort by kind: each kind's entries stay in acquisition order. An effect reporting a
    // value outside the list cannot be asked for by kind and is left out.
    const auto slotOf = [](const TreasureSpinEventBase* effect) -> std::optional<size_t> {
        if (!effect) return std::nullopt;
        const auto value = static_cast<int32_t>(effect->GetTreasureSpinEvent());
        if (value < kFirstKind || value > kLastKind) return std::nullopt;
        return static_cast<size_t>(value - kFirstKind);
    };
    std::array<uint32_t, kKinds> counts{};
    for (const Source& source : sources_) {
        if (const std::optional<size_t> slot = slotOf(source.effect.get())) ++counts[*slot];
    }
    begin_[0] = 0;
    // Counts of 2, 0, 1 give begin_ 0, 2, 2, 3: the second kind has an empty range and the last
    // value is the total.
    for (size_t k = 0; k < kKinds; ++k) begin_[k + 1] = begin_[k] + counts[k];
    entries_.resize(begin_[kKinds]);
    std::array<uint32_t, kKinds> next{};
    // The write cursors are a copy because filling advances them, while begin_ must keep the
    // starts for Of.
    std::copy(begin_.begin(), begin_.end() - 1, next.begin());
    for (size_t i = 0; i < sources_.size(); ++i) {
        if (const std::optional<size_t> slot = slotOf(sources_[i].effect.get())) {
            entries_[next[*slot]++] = Entry{i, sources_[i].effect.get()};
        }
    }
}
