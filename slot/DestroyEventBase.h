#pragma once
// Base of every item destroy effect (the item's last words). Owned by the item record and
// shared by every instance; authored parameters only.

#include "catalogue/EffectObject.h"
#include "catalogue/Enums.h"

class DestroyEventBase : public EffectObject {
public:
    virtual DestroyEvent GetDestroyEvent() const = 0;
    // Whether the owned item's TurnIndex is shown as the turn counter on its slot.
    virtual bool GetShowTurnFlag() const { return false; }

    bool CheckSameDestroyEvent(DestroyEvent kind) const { return GetDestroyEvent() == kind; }
};
