/*
 * Plays its sprites once over a target as a coroutine, then hands itself back through BackTrans.
 */
#include "presentation/ChangeSprite.h"

ChangeSprite::ChangeSprite(std::vector<std::string> frames, engine::Vec2 size, float changeSecond)
    : EffectBase("ChangeSprite"), Images(std::move(frames)), ChangeSecond(changeSecond) {
    Rect().sizeDelta = size;
    image = &AddChild<engine::Image>("Frame");
    image->SetRect(engine::RectTransform::Stretched());
    image->SetRaycastTarget(false);  // an effect never swallows a press meant for the game
}

engine::Task ChangeSprite::Effect_Event(std::weak_ptr<engine::Node> _Obj) {
    // Set before the object becomes active, so a reused one does not flash its previous last
    // frame. With an expired target it stays where it was.
    if (!Images.empty()) image->SetSprite(Images.front());
    if (const std::shared_ptr<engine::Node> target = _Obj.lock()) SetWorldPosition(target->WorldPosition());
    SetActive(true);
    for (const std::string& frame : Images) {
        image->SetSprite(frame);
        co_await engine::Wait(ChangeSecond);
    }
    BackTrans();
}
