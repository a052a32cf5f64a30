/*
 * Builds the badge as a child of the given button, pinned to its top right corner, and returns it
 * so the caller can adjust it.
 */
#include "presentation/AdBadge.h"

#include "presentation/UiTheme.h"

engine::Image& AddAdBadge(engine::Node& button) {
    engine::Image& badge = button.AddChild<engine::Image>("AdBadge");
    badge.SetRect(engine::RectTransform::Pinned({1.0f, 1.0f}, {-30.0f, -6.0f}, {96, 56}));
    badge.Rect().pivot = {0.5f, 0.5f};
    badge.SetRoundedFill(28.0f);
    badge.SetColor(UiTheme::kDanger);
    badge.SetOutline(UiTheme::kPanelEdge, 4.0f);
    // Presses on the badge must reach the button beneath it.
    badge.SetRaycastTarget(false);
    UiTheme::AddText(badge, engine::RectTransform::Stretched(), "AD", 34.0f, UiTheme::kDangerText, true)
        .Style()
        .wrap = false;
    return badge;
}
