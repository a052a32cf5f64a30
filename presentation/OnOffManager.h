#pragma once
// A tab group: pressing one of its buttons marks it chosen (its On picture, the others their Off
// picture) and runs the action of the same index. Whenever the group is shown it starts on its
// first tab, so a reopened screen never shows a stale tab.
//
//     group.Btns = {&itemsTab, &treasuresTab};
//     group.Events = {[&] { ShowItems(); }, [&] { ShowTreasures(); }};
//     group.Initial();   // binds the buttons (and chooses the first tab when shown)

#include "presentation/OnOffBtn.h"

#include <functional>
#include <string>
#include <vector>

class OnOffManager : public engine::Node {
public:
    explicit OnOffManager(std::string name = "Tabs") : Node(std::move(name)) {}

    std::vector<OnOffBtn*> Btns;
    std::vector<std::function<void()>> Events;  // one per button, same order

    // Gives every button its action; call once the lists are filled.
    void Initial();
    // Marks `chosen` and runs its action.
    void Choose(std::size_t index);

protected:
    void OnShown() override;

private:
    void Mark(const OnOffBtn& chosen);

    bool bound_ = false;
};
