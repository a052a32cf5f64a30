/*
 * Lets the frame cycle count time and changes the sprite only when it reports a new frame.
 */
#include "presentation/AnimationObj.h"

#include "presentation/WidgetTime.h"

void AnimationObj::Setting(std::vector<std::string> frames) {
    Images = std::move(frames);
    cycle_.Restart();
    Show();
}

void AnimationObj::OnShown() {
    cycle_.Restart();
    Show();
}

void AnimationObj::Update(float dt) {
    if (cycle_.Advance(WidgetTime::Delta(dt, IgnoreTime), Ani_Time, Images.size(), Loop)) Show();
}

void AnimationObj::Show() const {
    // The bounds check also covers an empty frame list.
    if (image && cycle_.Index() < Images.size()) image->SetSprite(Images[cycle_.Index()]);
}
