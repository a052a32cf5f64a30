#pragma once
// The shipped content (or the folder REELDEBT_CONTENT names), loaded with the game's effects for a
// test to install or change first; a load with errors fails the test.

#include "catalogue/ContentLoader.h"
#include "catalogue/GameContent.h"
#include "effects/GameEffects.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

inline std::shared_ptr<GameContent> ShippedContent() {
    const char* folder = std::getenv("REELDEBT_CONTENT");
    ContentLoadResult loaded =
        ContentLoader::Load(folder && *folder ? folder : ContentLoader::DefaultFolder(), GameEffects());
    EXPECT_TRUE(loaded.errors.empty());
    return std::move(loaded.content);
}
