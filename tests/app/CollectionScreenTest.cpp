// The collection as a player meets it on the title screen, offscreen: the book button opens it on
// the common tab, a job's tab shows what a new player has not unlocked as silhouettes that open
// nothing, an unlocked cell explains itself, Escape closes the panel and then the collection, and
// it opens again on the common tab.
// With REELDEBT_SCREENSHOT_DIR set the job tab's frame goes to docs/screens.

#include "app/Game.h"
#include "controller/StageGameManager.h"
#include "presentation/IntroScene.h"
#include "presentation/Intro_InvenPopup.h"
#include "presentation/ShowItemInfo.h"
#include "presentation/UIManager.h"
#include "tests/app/FreshSaves.h"
#include "tests/app/ScreenClicks.h"

#include <gtest/gtest.h>

TEST(CollectionScreenTest, TheTitlesCollectionShowsLockedJobRecordsThatOpenNothing) {
    LaunchOptions options;
    options.offscreen = true;
    StageGameManager::AccessPlayerData().JobExperience.clear();  // a new player: every job at level 1
    auto game = CreateGame(FreshSaves::With(options));
    game->Run(30);
    auto* title = dynamic_cast<IntroScene*>(game->Scenes().Current());
    ASSERT_NE(title, nullptr);
    ASSERT_TRUE(title->Ui()->OpenPopups.empty());

    Click(*game, *title->Root().Find("CollectionButton"));
    Intro_InvenPopup* collection = title->Collection();
    ASSERT_NE(collection, nullptr);
    ASSERT_TRUE(collection->IsOpen());
    EXPECT_EQ(collection->ShownKind(), Intro_Inven_Kind::Common);

    Click(*game, *collection->Tabs->Btns[3]->btn);
    ASSERT_EQ(collection->ShownKind(), Intro_Inven_Kind::Magician);
    game->Run(10);
    MaybeSave(*game, "collection.png");

    Intro_InvenBox* locked = nullptr;
    Intro_InvenBox* open = nullptr;
    for (size_t i = 0; i < collection->Boxes.size(); ++i) {
        Intro_InvenBox& box = collection->BoxAt(i);
        if (!box.IsActive() || !box.ItemData) continue;
        if (box.Locked() && !locked) locked = &box;
        if (!box.Locked() && !open) open = &box;
    }
    ASSERT_NE(locked, nullptr);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(locked->NameText->Text(), "Lv." + std::to_string(locked->ItemData->JobLimit.Level));

    game->Inject({engine::InputEventType::PointerDown, CentreOf(*locked)});
    game->Run(3);
    EXPECT_TRUE(ShowItemInfo::OpenPanels().empty());
    game->Inject({engine::InputEventType::PointerUp, CentreOf(*locked)});
    game->RunFrame();

    // Held for a second and a bit, the panel stays after the finger lifts.
    game->Inject({engine::InputEventType::PointerDown, CentreOf(*open)});
    game->Run(75);
    game->Inject({engine::InputEventType::PointerUp, CentreOf(*open)});
    game->RunFrame();
    ASSERT_EQ(ShowItemInfo::OpenPanels().size(), 1u);
    EXPECT_NE(ShowItemInfo::OpenPanels().front()->NameText->Text().find(open->ItemData->Name),
              std::string::npos);

    game->Inject({engine::InputEventType::Back, {}});
    game->RunFrame();
    EXPECT_TRUE(ShowItemInfo::OpenPanels().empty());
    EXPECT_TRUE(collection->IsOpen());
    game->Inject({engine::InputEventType::Back, {}});
    game->RunFrame();
    EXPECT_FALSE(collection->IsOpen());
    EXPECT_TRUE(title->Ui()->OpenPopups.empty());

    // Opened again at once, while it still fades out: on the common tab again, not the last one.
    Click(*game, *title->Root().Find("CollectionButton"));
    EXPECT_TRUE(collection->IsOpen());
    EXPECT_EQ(collection->ShownKind(), Intro_Inven_Kind::Common);
    EXPECT_EQ(collection->BoxAt(1).ItemData->JobLimitFlag, false);
}
