/*
 * Plays a looping demonstration on a row of picture slots, as one coroutine on the shared
 * scheduler. Setting copies the script in, and Play starts Run, which draws the first pictures and
 * then goes through the steps until Stop or a new Play ends it. Each step shakes up to two slots,
 * waits for both, and only then swaps their pictures. Slot numbers pass through ImageAt, so a bad
 * or empty slot is skipped.
 */
#include "presentation/IntroAnimationManager.h"

#include "catalogue/ItemManager.h"
#include "catalogue/TreasureManager.h"
#include "engine/core/TaskHandle.h"
#include "presentation/SceneStyle.h"
#include "presentation/SlotLook.h"

IntroAnimationManager::IntroAnimationManager(engine::Scheduler& scheduler,
                                             std::function<engine::Vec2()> canvasScale, std::string name)
    : engine::Node(std::move(name)), scheduler_(scheduler) {
    // The class gives these arrays no initial values, so a Play before Setting would otherwise
    // read indeterminate ones.
    First_ShowItms.fill(Item::Null);
    First_ShowTreasures.fill(Treasure::Null);
    Shake = &AddChild<ShakeEffect>(random_, std::move(canvasScale));
}

// Only stores the data: the first pictures reach the screen at the next Play.
void IntroAnimationManager::Setting(const IntroAnimationScript& script) {
    First_ShowItms = script.First_ShowItms;
    First_ShowTreasures = script.First_ShowTreasures;
    AnimationDatas = script.AnimationDatas;
}

void IntroAnimationManager::Play() {
    // Ends an earlier Run first, or two loops would change the same slots. The hold is left as it
    // was, so a held demonstration shows its first pictures and then waits.
    tasks_.StopAll();
    stepsTaken_ = 0;
    scheduler_.Start(tasks_, Run());
}

void IntroAnimationManager::Stop() {
    tasks_.StopAll();
}

engine::Image* IntroAnimationManager::ImageAt(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(kSlotCount)) return nullptr;
    return IntroImages[static_cast<size_t>(slot)];
}

// A slot without a picture yields null even if it has a tile. The ImageAt check also keeps the
// frame index in range.
engine::Image* IntroAnimationManager::ShakenAt(int slot) const {
    engine::Image* image = ImageAt(slot);
    if (!image) return nullptr;
    engine::Image* tile = IntroFrames[static_cast<size_t>(slot)].tile;
    return tile ? tile : image;
}

// Does not check `slot` itself; ShowPicture calls it only after ImageAt has accepted the number.
void IntroAnimationManager::DressFrame(int slot, bool treasure, ItemRare rare) {
    const IntroSlotFrame& frame = IntroFrames[static_cast<size_t>(slot)];
    if (frame.place) {
        frame.place->SetActive(treasure);
        frame.place->SetColor(palette::kPanel);
        frame.place->SetOutline(palette::kGoldDeep, 4);
    }
    if (frame.tile) {
        const float size = treasure ? kTreasureTileSize : kCellSize;
        frame.tile->Rect().sizeDelta = {size, size};
        frame.tile->SetColor(treasure ? palette::kCream : kItemCellColor);
        frame.tile->SetOutline(SlotLook::RareEdge(rare), treasure ? 5.0f : 0.0f);
    }
    // A picture without any frame keeps the size its scene gave it.
    if (engine::Image* image = ImageAt(slot); image && (frame.tile || frame.place)) {
        image->Rect().sizeDelta =
            treasure ? SlotLook::kSmallPictureSize : engine::Vec2{kItemPictureSize, kItemPictureSize};
    }
}

void IntroAnimationManager::ShowPicture(int slot, Item item, Treasure treasure) {
    engine::Image* image = ImageAt(slot);
    if (!image) return;
    std::string picture;
    if (item != Item::Null) {
        picture = ItemManager::Instance().GetItemData(item).Image.text;
        DressFrame(slot, false, ItemRare::Normal);
    } else if (treasure != Treasure::Null) {
        const TreasureData& record = TreasureManager::Instance().GetTreasureData(treasure);
        picture = record.Image.text;
        DressFrame(slot, true, record.Rare);
    } else {
        DressFrame(slot, false, ItemRare::Normal);
    }
    if (image->SpriteName() != picture) image->SetSprite(picture);
    // With neither an item nor a treasure the name is empty, which hides the picture.
    image->SetActive(!picture.empty());
}

void IntroAnimationManager::ChangePicture(int slot, Item item, Treasure treasure) {
    if (item == Item::Null && treasure == Treasure::Null) return;
    ShowPicture(slot, item, treasure);
}

engine::Task IntroAnimationManager::Run() {
    for (size_t i = 0; i < kSlotCount; ++i)
        ShowPicture(static_cast<int>(i), First_ShowItms[i], First_ShowTreasures[i]);
    co_await engine::Wait(kFirstRest);
    if (AnimationDatas.empty()) co_return;
    // Wraps round: three steps run 0, 1, 2, 0.
    for (size_t index = 0;; index = (index + 1) % AnimationDatas.size()) {
        if (held_) co_await engine::WaitUntil([this] { return !held_; });
        // A copy, because a reference would dangle if Setting replaced the list during the waits
        // below.
        const IntroAnimationData step = AnimationDatas[index];
        // Both shake at the same time; the pictures change once both are back in place.
        std::vector<engine::TaskHandle> shakes;
        for (const int slot : {step.SelftIndex, step.TargetIndex}) {
            if (engine::Image* shaken = ShakenAt(slot))
                shakes.push_back(engine::StartSibling(Shake->Effect_Event(shaken->Weak())));
        }
        for (engine::TaskHandle& shake : shakes) co_await shake;
        // With nothing to shake, this wait keeps the step as long as usual.
        if (shakes.empty()) co_await engine::Wait(Shake->GetEffectTime());
        ChangePicture(step.SelftIndex, step.SelfChangeItem, step.SelfChangeTreasure);
        // Applied second, so it wins when both indices name one slot.
        ChangePicture(step.TargetIndex, step.TargetChangeItem, step.TargetChangeTreasure);
        ++stepsTaken_;
        co_await engine::Wait(kStepRest);
    }
}
