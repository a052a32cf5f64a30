#pragma once
// What makes a picture of an item or treasure explain itself: a transparent press area laid over
// it that opens the information panel (ShowItemInfo) of what the picture shows right now, at the
// press. A press opens it for as long as it is held (it stays after a second); a right click opens
// one that stays at once.
//
//     AddItemInfoPress(box.Picture(), [&box] { return InfoSubject::Of(box.ShownItem()); });
//
// Nothing opens while the scene has no panel pool (UIManager::ShowItemInfo_ObjectPool) or the
// picture shows nothing (an empty InfoSubject).

#include "engine/ui/Canvas.h"
#include "engine/ui/PressTrigger.h"
#include "rulecore/Enums.h"

#include <functional>

class ShowItemInfo;

struct InfoSubject {
    Item item = Item::Null;
    Treasure treasure = Treasure::Null;

    static InfoSubject Of(Item item) { return {item, Treasure::Null}; }
    static InfoSubject Of(Treasure treasure) { return {Item::Null, treasure}; }
    bool Empty() const { return item == Item::Null && treasure == Treasure::Null; }
};

// Opens the panel of `shown` at a press at `screen` (output pixels); null when nothing opened.
ShowItemInfo* OpenItemInfo(const InfoSubject& shown, engine::Vec2 screen);

class ItemInfoPress : public engine::PressTrigger {
public:
    explicit ItemInfoPress(std::function<InfoSubject()> shown, std::string name = "InfoPress");

    void OnSecondaryPress(const engine::PointerEvent& e) override;
    // The press became a drag (a list scrolling under the finger): the panel it opened was not
    // asked for and goes, unless it already stays.
    void OnPointerCancel() override;

private:
    std::function<InfoSubject()> shown_;
    ShowItemInfo* opened_ = nullptr;
    uint64_t opening_ = 0;
};

// Lays an ItemInfoPress over the whole of `picture` (its last child, so on top of it).
ItemInfoPress& AddItemInfoPress(engine::Node& picture, std::function<InfoSubject()> shown);
