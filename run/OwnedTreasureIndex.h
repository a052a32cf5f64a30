#pragma once
// The owned treasures grouped by the kind of their record's effect, for the treasure hooks.
//
// Every hook asks "which owned treasures act at this point?", and some ask it very often: an
// item's gold asks two kinds, every phase of a spin asks whether a source's effect is switched
// off. Walking every owned treasure for each question (its record, its effect's kind, a cast)
// made an item's gold twenty times slower with a dozen treasures. The index answers with the
// treasures of one kind directly.
//
// The owned list is a plain public vector that the run, its loaders and the tests change
// directly, and tests edit an installed catalogue's records in place, so the index does not trust
// a notice of each change. It keeps what it was built from instead: each owned instance, the
// Treasure it stood for and the effect its record held. Before answering it compares those with
// the list and the catalogue as they are now (a few loads per owned treasure, no lookup, no
// virtual call) and builds itself again when anything differs. Its answers are therefore exactly
// those of a walk of the live list. (A catalogue's records are never erased while it is
// installed: the index points at the record's effect member.)
//
// One index belongs to one run and is not shared between threads, like the run itself.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "catalogue/GameContent.h"
#include "catalogue/TreasureManager.h"
#include "rulecore/Enums.h"
#include "run/StageTreasureData.h"

class TreasureSpinEventBase;

class OwnedTreasureIndex {
public:
    struct Entry {
        size_t position;                      // in the owned list, as it was asked about
        const TreasureSpinEventBase* effect;  // the record's effect; never null
    };

    // The owned treasures whose record's effect reports `kind`, in acquisition order. Valid until
    // the owned list or the catalogue changes; read the instances from the list by position.
    std::span<const Entry> Of(TreasureSpinEvent kind,
                              const std::vector<std::shared_ptr<StageTreasureData>>& owned) const {
        if (!Describes(owned)) Build(owned);
        const auto value = static_cast<int32_t>(kind);
        if (value < kFirstKind || value > kLastKind) return {};
        const auto slot = static_cast<size_t>(value - kFirstKind);
        return std::span<const Entry>(entries_).subspan(begin_[slot], begin_[slot + 1] - begin_[slot]);
    }

private:
    static constexpr int32_t kFirstKind =
        static_cast<int32_t>(EnumEntries<TreasureSpinEvent>().front().value);
    static constexpr int32_t kLastKind = static_cast<int32_t>(EnumEntries<TreasureSpinEvent>().back().value);
    static constexpr size_t kKinds = static_cast<size_t>(kLastKind - kFirstKind + 1);

    // What one owned treasure was when the index was built.
    struct Source {
        const StageTreasureData* instance;
        Treasure treasure;
        // The record's effect member, or nullptr when the catalogue had no record of it.
        const std::shared_ptr<const TreasureSpinEventBase>* effectOfRecord;
        // Held, not only pointed at: an effect replaced in its record stays alive here, so its
        // successor can never be allocated at its address and pass for it.
        std::shared_ptr<const TreasureSpinEventBase> effect;
    };

    // Whether the list and the catalogue are still what the index was built from. Inline: it is
    // the whole cost of a hook of a kind the run does not own.
    bool Describes(const std::vector<std::shared_ptr<StageTreasureData>>& owned) const {
        // The same install means the same catalogue; a record added or taken out changes its size.
        if (!built_ || install_ != GameContent::InstallCount() ||
            records_ != catalogue_->TreasureDatas.size() || sources_.size() != owned.size()) {
            return false;
        }
        for (size_t i = 0; i < owned.size(); ++i) {
            const Source& source = sources_[i];
            const StageTreasureData* instance = owned[i].get();
            if (instance != source.instance) return false;
            if (!instance) continue;
            if (instance->treasure != source.treasure) return false;
            const TreasureSpinEventBase* effect =
                source.effectOfRecord ? source.effectOfRecord->get() : nullptr;
            if (effect != source.effect.get()) return false;
        }
        return true;
    }
    void Build(const std::vector<std::shared_ptr<StageTreasureData>>& owned) const;

    mutable bool built_ = false;
    mutable uint64_t install_ = 0;
    mutable const TreasureManager* catalogue_ = nullptr;
    mutable size_t records_ = 0;
    mutable std::vector<Source> sources_;
    // The entries of kind k are entries_[begin_[k - kFirstKind] .. begin_[k - kFirstKind + 1]).
    mutable std::vector<Entry> entries_;
    mutable std::array<uint32_t, kKinds + 1> begin_{};
};
