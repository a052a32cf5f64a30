/*
 * Moves an opacity level up and down by scaled time and tints the graphic with it, whether picture
 * or text.
 */
#include "presentation/AlphaObj.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "presentation/WidgetTime.h"

#include <algorithm>

void AlphaObj::OnShown() {
    progress_ = Reverse ? 1.0f : 0.0f;
    rising_ = !Reverse;
    Apply();
}

void AlphaObj::Update(float dt) {
    const float step = WidgetTime::Delta(dt, Ignore) * speed;
    progress_ += rising_ ? step : -step;
    Apply();
    // The level may overshoot before turning: 0.95 plus 0.1 gives 1.05, drawn as 1, and the next
    // step falls.
    if (progress_ > 1.0f) rising_ = false;
    if (progress_ < 0.0f) rising_ = true;
}

void AlphaObj::Apply() const {
    const engine::Color tint = color.ScaledAlpha(std::clamp(progress_, 0.0f, 1.0f));
    if (auto* image = dynamic_cast<engine::Image*>(graphic)) image->SetColor(tint);
    if (auto* label = dynamic_cast<engine::Label*>(graphic)) label->SetColor(tint);
}
