#include "presentation/GoldText.h"

#include "presentation/GoldUIManager.h"

#include <string>

GoldText::GoldText(std::string name) : engine::Node(std::move(name)) {
    SetRect(engine::RectTransform::Pinned({0.5f, 0.5f}, {0, 0}, {360, 90}));
    text = &AddChild<engine::Label>("Text");
    text->SetRect(engine::RectTransform::Stretched());
    text->Style().fontSize = kFontSize;
    text->Style().weight = engine::FontWeight::Bold;
    text->Style().wrap = false;
    text->Style().outlineWidth = 5.0f;
}

void GoldText::Setting(const UpGoldClass& _Class) {
    text->SetText(std::string(GoldUIManager::SpriteCoinStr) + std::to_string(_Class.Gold));
    SetColor(GoldUIManager::AlphaColor);
    SetPosition(engine::Vec2{_Class.StartPos.x, _Class.StartPos.y + GoldUIManager::Setting_Y_Pos});
    Rect().scale = {1.0f, 1.0f};
    SetActive(_Class.ShowFlag);
}

void GoldText::SetColor(engine::Color color) {
    text->SetColor(color);
    text->Style().outlineColor = GoldUIManager::kLabelOutline.WithAlpha(color.a / 255.0f);
}
