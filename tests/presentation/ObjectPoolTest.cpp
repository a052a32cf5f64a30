/*
 * Checks how the pool lends objects, takes them back and grows, by counting the calls to its maker
 * and reading its list of free objects. An object leaves that list in GetObj and returns to it
 * through BackTrans. GetObj hands it out hidden, so the caller has to show it. The last test
 * covers an object that outlives its pool.
 */
#include "presentation/ObjectPool.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The order of the members matters: the pool calls its maker ten times while it is being
// constructed, so home and made must exist before it. The maker captures this, so a fixture must
// stay where it was built.
struct PoolFixture {
    std::shared_ptr<engine::Node> root = std::make_shared<engine::Node>("Root");
    engine::Node& home = root->AddChild<engine::Node>("Home");
    int made = 0;
    ObjectPool<ObjectPoolObj> pool{home, [this](engine::Node& at) -> ObjectPoolObj& {
                                       ++made;
                                       return at.AddChild<ObjectPoolObj>("Obj");
                                   }};

    // Takes an object the way the callers do: take it, then show it.
    ObjectPoolObj& Lend() {
        ObjectPoolObj& obj = pool.GetObj();
        obj.SetActive(true);
        return obj;
    }
};

}  // namespace

TEST(ObjectPool, MakesTenAtATimeAndReusesReturnedObjectsWithoutMakingMore) {
    PoolFixture f;
    EXPECT_EQ(f.made, 10);
    ASSERT_EQ(f.pool.Objs().size(), 10u);
    for (const ObjectPoolObj* obj : f.pool.Objs()) {
        EXPECT_FALSE(obj->IsActive());
        EXPECT_EQ(obj->Parent(), &f.home);
    }

    std::vector<ObjectPoolObj*> lent;
    for (int i = 0; i < 10; ++i) lent.push_back(&f.Lend());
    EXPECT_EQ(f.made, 10);
    EXPECT_TRUE(f.pool.Objs().empty());
    lent.push_back(&f.Lend());  // the eleventh at once: ten more
    EXPECT_EQ(f.made, 20);
    // Twenty made less eleven lent leaves nine free; once the eleven are back, all twenty are.
    EXPECT_EQ(f.pool.Objs().size(), 9u);

    for (ObjectPoolObj* obj : lent) obj->BackTrans();
    EXPECT_EQ(f.pool.Objs().size(), 20u);
    lent.clear();
    for (int i = 0; i < 11; ++i) lent.push_back(&f.Lend());
    EXPECT_EQ(f.made, 20);
    EXPECT_EQ(f.pool.CreatedCount(), 20u);
}

TEST(ObjectPool, SkipsFreeObjectsThatAreShownAndGrowsWhenAllAre) {
    PoolFixture f;
    f.pool.Objs()[0]->SetActive(true);  // shown by someone who did not take it
    ObjectPoolObj* first = f.pool.Objs()[0];
    ObjectPoolObj* second = f.pool.Objs()[1];
    // GetObj passes over the shown object but leaves it in the list, still at the front.
    EXPECT_EQ(&f.pool.GetObj(), second);
    EXPECT_EQ(f.pool.Objs().front(), first);

    for (ObjectPoolObj* obj : f.pool.Objs()) obj->SetActive(true);
    // Nine objects are free but all are shown, so none can be lent and ten more are made.
    ObjectPoolObj& fresh = f.pool.GetObj();
    EXPECT_EQ(f.made, 20);
    EXPECT_FALSE(fresh.IsActive());
    EXPECT_EQ(f.pool.Objs().size(), 18u);  // nine shown ones kept, nine new ones free
}

TEST(ObjectPool, HandsOutAtScaleOneAndTakesEachReturnOnlyOnce) {
    PoolFixture f;
    ObjectPoolObj& obj = f.Lend();
    obj.Rect().scale = {0.3f, 0.3f};
    engine::Node& panel = f.root->AddChild<engine::Node>("Panel");
    obj.SetParent(panel);
    obj.BackTrans();
    EXPECT_EQ(obj.Parent(), &f.home);
    EXPECT_FALSE(obj.IsActive());
    obj.BackTrans();  // a second return must not list it twice
    EXPECT_EQ(f.pool.Objs().size(), 10u);

    // The returned object went to the end of the list, so the nine others are lent first and the
    // tenth call gives it back, with its scale of 0.3 reset to 1.
    for (int i = 0; i < 9; ++i) f.Lend();
    ObjectPoolObj& last = f.pool.GetObj();
    EXPECT_EQ(&last, &obj);
    EXPECT_EQ(last.Rect().scale, (engine::Vec2{1.0f, 1.0f}));

    // Nothing is free now, so the pool grows. The object goes straight under the given parent, yet
    // BackTrans brings it home.
    ObjectPoolObj& moved = f.pool.GetObj(panel);
    EXPECT_EQ(moved.Parent(), &panel);
    moved.BackTrans();
    EXPECT_EQ(moved.Parent(), &f.home);
}

TEST(ObjectPool, AnObjectReturnedAfterThePoolIsGoneIsOnlyHidden) {
    auto root = std::make_shared<engine::Node>("Root");
    engine::Node& panel = root->AddChild<engine::Node>("Panel");
    ObjectPoolObj* survivor = nullptr;
    {
        engine::Node& home = root->AddChild<engine::Node>("Home");
        ObjectPool<ObjectPoolObj> pool(
            home, [](engine::Node& at) -> ObjectPoolObj& { return at.AddChild<ObjectPoolObj>("Obj"); });
        // Placed under the panel, the object stays in the node tree when the pool is destroyed at
        // the end of this block.
        survivor = &pool.GetObj(panel);
        survivor->SetActive(true);
    }
    survivor->BackTrans();
    EXPECT_FALSE(survivor->IsActive());
}
