/*
 * Checks that the effect registry maps a class name to its family and to a new object, and that
 * unknown names give an empty result instead of an exception. Each test builds its own registry
 * from the shared test effects.
 */
#include "rulecore/EffectRegistry.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/support/TestEffects.h"

TEST(EffectRegistry, CreatesRegisteredClassesWithTheirFamily) {
    const EffectRegistry registry = MakeTestEffectRegistry();

    EXPECT_EQ(registry.FindFamily("Test_SpinEvent_Shapes"), EffectFamily::ItemSpin);
    EXPECT_EQ(registry.FindFamily("Test_Treasure_SpinEvent"), EffectFamily::TreasureSpin);
    EXPECT_EQ(registry.FindFamily("SpinEvent_Unknown"), std::nullopt);

    const std::shared_ptr<EffectObject> effect = registry.Create("Test_SpinEvent_Shapes");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->ClassName(), "Test_SpinEvent_Shapes");
    // The cast proves that the object has the real derived type, not just the right name.
    EXPECT_NE(std::dynamic_pointer_cast<SpinEventBase>(effect), nullptr);
    EXPECT_EQ(registry.Create("SpinEvent_Unknown"), nullptr);
    EXPECT_EQ(registry.ClassNames(EffectFamily::TreasureSpin),
              std::vector<std::string>{"Test_Treasure_SpinEvent"});
}

TEST(EffectRegistry, RefusesAClassNameTwice) {
    EffectRegistry registry = MakeTestEffectRegistry();
    // The helper has already registered this class, so one more Add must throw.
    EXPECT_THROW(registry.Add<Test_SpinEvent_Shapes>(), std::logic_error);
}
