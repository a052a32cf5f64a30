#pragma once
// Base of every pooled object (effect players, sound players, information panels). The pool lends
// it out; returning it hides it, puts it back under the pool's node and hands it back to the pool.

#include "engine/ui/Node.h"

#include <functional>
#include <memory>
#include <string>

class ObjectPoolObj : public engine::Node {
public:
    explicit ObjectPoolObj(std::string name = {}) : Node(std::move(name)) {}

    // Where the object goes back to (the pool's node); empty = stays where it is.
    std::weak_ptr<engine::Node> _parent;
    // Run on return; the pool's one adds the object back to its free list.
    std::function<void()> backact;

    virtual void BackTrans();
};
