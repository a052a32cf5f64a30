#pragma once
// One daily quest as both quest popups draw it (the title's QuestPopup and the results'
// ResultQuestPopup): the name and the reward on the top line, the description with its item
// pictures below, and the progress bar with "count/target" along the bottom.

#include <cstdint>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

struct QuestData;

struct QuestFace {
    static constexpr float kBarHeight = 30.0f;
    static constexpr float kDescriptionPictureScale = 1.4f;  // the item pictures, times the text

    engine::Label* NameText = nullptr;
    engine::Label* DescriptionText = nullptr;
    engine::Label* PlusEXPText = nullptr;
    engine::Label* ProgressText = nullptr;
    engine::Image* Progress_Fill = nullptr;
    float fillWidth = 0.0f;

    // Lays the face out on `box`: the bar `fillWidth` long from the bottom left corner, the
    // progress label in `progressRect`. The description is made under `descriptionParent` (a
    // press area that takes its links, or the box itself), filling it.
    static QuestFace Build(engine::Node& box, engine::Node& descriptionParent, float fillWidth,
                           const engine::RectTransform& progressRect);

    // The record's name, "보상 " + PlusEXP + "exp", its description through the description
    // builder, and `count` of its target.
    void Show(const QuestData& record, int32_t count);
    // The bar filled to count ÷ target (empty for a target of 0) and "count/target".
    void ShowProgress(int32_t count, int32_t target);
};
