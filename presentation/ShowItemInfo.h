#pragma once
// The information panel of one item or treasure: its picture and name, rarity in its colour,
// family, and the description. It opens while the player presses a picture and closes when the
// finger lifts within OpenLimitTime; held that long it stays (the fill along the panel shows the
// hold) until the next press. A press on a link of a stayed panel's description opens the linked
// item or treasure's panel; held long enough, that one takes over the chain, and closing the
// newest panel of a chain closes them all.
//
// Desktop habits: a right click opens a panel that stays at once (Open..., then Stay()); Escape
// closes the newest panel before any popup (CloseNewest, asked by UIManager's back key).
//
// Panels are pooled (ShowItemInfoPopup_ObjectPool, found through UIManager), and every opening
// starts afresh. Positions (`_pos`) are canvas units from the canvas centre, y up: the space of
// the panel's own anchored position, so a linked item panel can open at this panel's position.

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "presentation/ObjectPool.h"
#include "presentation/ObjectPoolObj.h"
#include "rulecore/Enums.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Application;
class Canvas;
}  // namespace engine
struct ItemData;
struct TreasureData;
class UIManager;

class ShowItemInfo : public ObjectPoolObj {
public:
    static constexpr float Move_X = 125.0f;
    static constexpr float OpenLimitTime = 1.0f;
    static constexpr float kWidth = 760.0f;
    static constexpr float kCanvasMargin = 50.0f;  // kept this far inside the canvas, in all
    static constexpr float kDescriptionIndent = 22.5f;

    explicit ShowItemInfo(engine::Application& app, std::string name = "ShowItemInfo");
    ~ShowItemInfo() override;

    engine::Node* Group = nullptr;  // this panel: its group alpha
    engine::Image* BG = nullptr;
    engine::Image* Fill = nullptr;
    engine::Image* KindImage = nullptr;
    engine::Label* KindText = nullptr;
    engine::Node* Box = nullptr;
    engine::Node* My = nullptr;
    engine::Label* NameText = nullptr;
    engine::Label* RareText = nullptr;
    engine::Label* DescriptionText = nullptr;

    float openTime = 0.0f;
    bool UpdateFlag = false;
    bool ClickFlag = false;
    std::vector<ShowItemInfo*> LinkShowItemInfos;
    ShowItemInfo* New_ItemInfo = nullptr;
    // Counts the openings of this pooled panel: who opened it can tell whether it still shows
    // their opening.
    uint64_t Openings() const { return openings_; }

    void Open(const ItemData& _data, engine::Vec2 _pos);
    void Open(const TreasureData& _data, engine::Vec2 _pos);
    void PointerUp();
    bool GetLockFlag() const { return openTime >= OpenLimitTime; }
    void BackTrans() override;
    // Held long enough at once (a right click).
    void Stay();

    // The panels open now, oldest first.
    static const std::vector<ShowItemInfo*>& OpenPanels();
    // Closes the newest panel that still reacts (and so its chain); false when none is open.
    static bool CloseNewest();
    // A press position (output pixels) in the panels' space of positions.
    static engine::Vec2 CanvasPoint(const engine::Canvas& canvas, engine::Vec2 screen);
    // A panel from the scene's pool (UIManager), opened at `_pos`; null without a pool or for Null.
    static ShowItemInfo* OpenFor(Item item, engine::Vec2 _pos);
    static ShowItemInfo* OpenFor(Treasure treasure, engine::Vec2 _pos);

    bool HandlesPress() const override { return true; }
    void OnPointerDown(const engine::PointerEvent& e) override;

protected:
    void Update(float dt) override;

private:
    void Begin();
    void Show(const std::string& sprite, const std::string& name, ItemRare rare, ItemKind kind,
              std::string description);
    void Place(engine::Vec2 _pos);
    void SetFill(float fraction);

    engine::Application& app_;
    engine::Vec2 boxSize_;
    uint64_t openings_ = 0;
};

// The pool of the scene's information panels, made under their own layer, which the scene keeps
// over everything else.
class ShowItemInfoPopup_ObjectPool : public ObjectPool<ShowItemInfo> {
public:
    ShowItemInfoPopup_ObjectPool(engine::Node& layer, engine::Application& app);

    // The scene's panels: a layer "ItemInfos" over everything `root` holds so far and its pool,
    // which `ui` hands out. The scene keeps the pool for as long as `ui`.
    static std::unique_ptr<ShowItemInfoPopup_ObjectPool> AddLayer(engine::Node& root,
                                                                  engine::Application& app, UIManager& ui);
};
