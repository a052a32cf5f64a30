/*
 * Builds a label on a rounded pill and prepares it for one gold entry. Setting leaves it fully
 * transparent and raised above its start; the presenter then moves and recolours it step by step.
 */
#include "presentation/GoldText.h"

#include "presentation/GoldUIManager.h"

#include <string>

GoldText::GoldText(std::string name) : engine::Node(std::move(name)) {
    SetRect(engine::RectTransform::Pinned({0.5f, 0.5f}, {0, 0}, {360, 90}));
    // Added before the text, so the amount draws over the pill.
    plate = &AddChild<engine::Image>("Plate");
    plate->SetRect(engine::RectTransform::Pinned({0.5f, 0.5f}, {0, 0}, {150, 76}));
    plate->SetRoundedFill(38);
    text = &AddChild<engine::Label>("Text");
    text->SetRect(engine::RectTransform::Stretched());
    text->Style().fontSize = kFontSize;
    text->Style().weight = engine::FontWeight::Bold;
    text->Style().wrap = false;
    text->Style().outlineWidth = 5.0f;
}

void GoldText::Setting(const UpGoldClass& _Class) {
    const std::string amount = std::to_string(_Class.Gold);
    text->SetText(std::string(GoldUIManager::SpriteCoinStr) + amount);
    // Wide enough for the coin and the digits.
    plate->Rect().sizeDelta.x = 96.0f + 34.0f * float(amount.size());
    SetColor(GoldUIManager::AlphaColor);
    SetPosition(engine::Vec2{_Class.StartPos.x, _Class.StartPos.y + GoldUIManager::Setting_Y_Pos});
    Rect().scale = {1.0f, 1.0f};
    SetActive(_Class.ShowFlag);
}

void GoldText::SetColor(engine::Color color) {
    text->SetColor(color);
    // Turns 0..255 into 0..1: an alpha of 51 gives 0.2 for the outline and 0.184 for the slightly
    // fainter pill.
    const float alpha = color.a / 255.0f;
    text->Style().outlineColor = GoldUIManager::kLabelOutline.WithAlpha(alpha);
    plate->SetColor(GoldUIManager::kLabelOutline.WithAlpha(alpha * 0.92f));
    plate->SetOutline(GoldUIManager::kPlateEdge.WithAlpha(alpha), 4.0f);
}
