#include "catalogue/GameContent.h"

#include <atomic>

namespace {

std::shared_ptr<const GameContent>& InstalledSlot() {
    static std::shared_ptr<const GameContent> installed;
    return installed;
}

// Stands in while nothing is installed, so a lookup finds no record instead of a null pointer.
const GameContent& EmptyContent() {
    static const GameContent empty;
    return empty;
}

const GameContent& Current() {
    const std::shared_ptr<const GameContent>& installed = InstalledSlot();
    return installed ? *installed : EmptyContent();
}

std::atomic<uint64_t>& GenerationSlot() {
    static std::atomic<uint64_t> generation{0};
    return generation;
}

}  // namespace

void GameContent::Install(std::shared_ptr<const GameContent> content) {
    InstalledSlot() = std::move(content);
    GenerationSlot().fetch_add(1, std::memory_order_relaxed);
}

uint64_t GameContent::Generation() {
    return GenerationSlot().load(std::memory_order_relaxed);
}

const std::shared_ptr<const GameContent>& GameContent::Installed() {
    return InstalledSlot();
}

const ItemManager& ItemManager::Instance() {
    return Current().Items;
}

const TreasureManager& TreasureManager::Instance() {
    return Current().Treasures;
}

const BalanceManager& BalanceManager::Instance() {
    return Current().Balance;
}
