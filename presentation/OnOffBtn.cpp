/*
 * The two Setting overloads are independent: the bool one only repaints and the function one only
 * rebinds clicks, so a press changes the look only if act does so.
 */
#include "presentation/OnOffBtn.h"

OnOffBtn::OnOffBtn(std::string name) : Node(std::move(name)) {
    btn = &AddChild<engine::Button>("Button");
    btn->SetRect(engine::RectTransform::Stretched());
    image = btn;
}

void OnOffBtn::Setting(bool _Flag) {
    if (!image) return;
    image->SetSprite(_Flag ? On : Off);
    image->SetColor(_Flag ? OnTint : OffTint);
}

void OnOffBtn::Setting(std::function<void(OnOffBtn&)> act) {
    btn->onClick.RemoveAllListeners();
    btn->onClick.AddListener([this, act = std::move(act)] {
        if (act) act(*this);
    });
}
