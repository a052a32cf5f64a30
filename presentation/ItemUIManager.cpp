/*
 * Presents the items a spin produced, one group after another, by sliding pooled boxes in, holding
 * them and sliding them out. UpItemAsync groups the entries and awaits GroupAsync for each group,
 * so the same boxes serve each group in turn.
 */
#include "presentation/ItemUIManager.h"

#include <algorithm>

std::vector<std::vector<UpItemClass>> ItemUIManager::GroupByItem(const std::vector<UpItemClass>& upItems) {
    std::vector<std::vector<UpItemClass>> groups;
    for (const UpItemClass& entry : upItems) {
        // A linear search keeps the groups in order of first appearance: A, B, A becomes [A, A],
        // [B]. A group is created with its first entry, so front() is valid.
        auto found = std::find_if(groups.begin(), groups.end(), [&](const std::vector<UpItemClass>& g) {
            return g.front().item == entry.item;
        });
        if (found == groups.end()) {
            groups.push_back({entry});
        } else {
            found->push_back(entry);
        }
    }
    return groups;
}

ItemUIManager::ItemUIManager(std::string name) : engine::Node(std::move(name)) {
    SetRect(engine::RectTransform::Pinned({0.5f, 0.5f}, {0, 0}, {0, 0}));
}

engine::Task ItemUIManager::UpItemAsync(std::vector<UpItemClass> upItems) {
    if (upItems.empty()) {
        // An empty list still takes one frame before the task ends.
        co_await engine::NextFrame();
        co_return;
    }
    for (const std::vector<UpItemClass>& group : GroupByItem(upItems)) co_await GroupAsync(group);
}

engine::Task ItemUIManager::GroupAsync(std::vector<UpItemClass> group) {
    EnsureBoxes(group.size());
    for (size_t i = 0; i < Boxes.size(); ++i) {
        // The pool may be larger than this group, so boxes left from a bigger one are hidden.
        Boxes[i]->SetActive(i < group.size());
        if (i < group.size()) Boxes[i]->Setting(group[i].item);
    }
    // The boxes come in from AlphaColor's alpha to opaque and go out the same way.
    const auto place = [&](float t, engine::Vec2 offsetFrom, engine::Vec2 offsetTo, float alphaFrom,
                           float alphaTo) {
        for (size_t i = 0; i < group.size(); ++i) {
            const engine::Vec2 start{group[i].StartPos.x, group[i].StartPos.y};
            Boxes[i]->Rect().anchoredPosition = engine::Lerp(start + offsetFrom, start + offsetTo, t);
            Boxes[i]->SetAlpha(alphaFrom + (alphaTo - alphaFrom) * t);
        }
    };
    const engine::Vec2 above{0, Setting_Y_Pos};
    const engine::Vec2 below{0, -Setting_Y_Pos};
    const float faint = AlphaColor.a / 255.0f;
    // Puts the boxes at their start before the first wait, so they are not seen where the last
    // group left them.
    place(0.0f, above, {}, faint, 1.0f);
    for (float t = 0; t < 1.0f;) {
        // The flag is read again at each step, so hurrying in mid-slide jumps to the end without
        // another wait. Otherwise min() makes the last step land exactly on 1.
        t = hurry_ ? 1.0f : std::min(1.0f, t + (co_await engine::NextFixedStep()) * UpGoldSpeed);
        place(t, above, {}, faint, 1.0f);
    }
    if (!hurry_) co_await engine::Wait(kHoldSeconds);
    for (float t = 0; t < 1.0f;) {
        t = hurry_ ? 1.0f : std::min(1.0f, t + (co_await engine::NextFixedStep()) * UpGoldSpeed);
        place(t, {}, below, 1.0f, faint);
    }
    for (ItemBox* box : Boxes) box->SetActive(false);
}

void ItemUIManager::EnsureBoxes(size_t count) {
    // The pool grows to the largest group seen and does not shrink.
    while (Boxes.size() < count) {
        ItemBox& box = AddChild<ItemBox>("ItemBox");
        box.SetActive(false);
        Boxes.push_back(&box);
    }
}
