#include "presentation/OnOffManager.h"

void OnOffManager::Initial() {
    for (std::size_t i = 0; i < Btns.size(); ++i) Btns[i]->Setting([this, i](OnOffBtn&) { Choose(i); });
    bound_ = true;
    if (IsActiveInTree()) Choose(0);
}

void OnOffManager::Choose(std::size_t index) {
    if (index >= Btns.size()) return;
    Mark(*Btns[index]);
    // A button without an action of its own (lists of different length) only marks itself.
    if (index < Events.size() && Events[index]) Events[index]();
}

void OnOffManager::OnShown() {
    if (bound_) Choose(0);
}

void OnOffManager::Mark(const OnOffBtn& chosen) {
    for (OnOffBtn* button : Btns) button->Setting(button == &chosen);
}
