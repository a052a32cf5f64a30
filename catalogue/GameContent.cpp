/*
 * Holds the one shared pointer to the installed content, which each Instance() accessor reads
 * afresh on every call, falling back to a permanently empty catalogue while the slot is null.
 */
#include "catalogue/GameContent.h"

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

}  // namespace

void GameContent::Install(std::shared_ptr<const GameContent> content) {
    InstalledSlot() = std::move(content);
    // Uninstalling with nullptr counts too, so a pointer cached under the old count is seen as
    // stale.
    ++installCount;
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
