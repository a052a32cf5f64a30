/*
 * Holds one newly gained item or treasure and passes it to the matching hook when its invisible
 * button is pressed. Each Setting() overload stores one id and resets the other to -1, so Press()
 * opens at most one panel.
 */
#include "presentation/ResultNew.h"

#include "catalogue/ItemManager.h"
#include "catalogue/TreasureManager.h"
#include "presentation/UiTheme.h"

ResultNew::ResultNew(std::string name) : Node(std::move(name)) {
    btn = &AddChild<engine::Button>("Button");
    btn->SetRect(engine::RectTransform::Stretched());
    btn->SetColor(engine::Color{0, 0, 0, 0});  // the look is the scene's; the button only listens
    btn->onClick.AddListener([this] { Press(); });
    Text = &UiTheme::AddText(*btn, engine::RectTransform::Stretched(), "", UiTheme::kSmallSize);
}

void ResultNew::Setting(Item item) {
    SelectedItem = ToInt(item);
    SelectedTreasure = -1;
    Text->SetText(ItemManager::Instance().GetItemData(item).GetNameStr());
    // Hidden until the owner activates it, so setting it early does not reveal it.
    SetActive(false);
}

void ResultNew::Setting(Treasure treasure) {
    SelectedTreasure = ToInt(treasure);
    SelectedItem = -1;
    Text->SetText(TreasureManager::Instance().GetTreasureData(treasure).GetNameStr());
    SetActive(false);
}

void ResultNew::Press() {
    // 0 counts as a valid id; only negative means none. A hook that was not set is skipped.
    if (SelectedItem >= 0 && OpenItemInfo) OpenItemInfo(static_cast<Item>(SelectedItem));
    if (SelectedTreasure >= 0 && OpenTreasureInfo) OpenTreasureInfo(static_cast<Treasure>(SelectedTreasure));
}
