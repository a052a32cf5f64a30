#pragma once
// Base of the visual effects that item effects play on slots. An effect object is pooled: the
// manager takes one, reports its duration (the spin waits that long), then plays it on the target
// and the effect returns itself to its pool when it ends.

#include "engine/core/Task.h"
#include "engine/ui/Node.h"
#include "presentation/ObjectPool.h"
#include "presentation/ObjectPoolObj.h"

#include <memory>
#include <string>

class EffectBase : public ObjectPoolObj {
public:
    explicit EffectBase(std::string name) : ObjectPoolObj(std::move(name)) {}

    // Plays on `_Obj` (held weakly: the target may go while the effect runs) and returns to the pool.
    virtual engine::Task Effect_Event(std::weak_ptr<engine::Node> _Obj) = 0;
    // Seconds the effect lasts.
    virtual float GetEffectTime() const = 0;
};

using EffectObjectPool = ObjectPool<EffectBase>;
