#pragma once
// "New!" on the result screen: remembers the item or treasure the run gained for the first time,
// shows its name, and opens its information panel when pressed. It hides itself when set; the
// result screen shows it when its turn comes.

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "rulecore/Enums.h"

#include <functional>
#include <string>

class ResultNew : public engine::Node {
public:
    explicit ResultNew(std::string name = "ResultNew");

    engine::Label* Text = nullptr;
    engine::Button* btn = nullptr;  // covers the whole object
    int SelectedItem = -1;          // -1 = none
    int SelectedTreasure = -1;

    // Set by the result screen: the information panel of a record.
    std::function<void(Item)> OpenItemInfo;
    std::function<void(Treasure)> OpenTreasureInfo;

    void Setting(Item item);
    void Setting(Treasure treasure);
    void Press();
};
