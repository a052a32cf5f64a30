#pragma once
// A free list of reusable objects made from a template, ten at a time. Pools only grow: objects
// that have been made stay for the life of the pool, so a burst of effects costs its allocations
// once and never again.
//
//     ObjectPool<ChangeSprite> pool(homeNode, [](engine::Node& home) -> ChangeSprite& {
//         return home.AddChild<ChangeSprite>(frames);            // the "template"
//     });
//     ChangeSprite& spark = pool.GetObj();   // hidden, scale 1: the caller shows it
//     ...
//     spark.BackTrans();                     // hidden again, under homeNode, free
//
// The objects are nodes under `home`, which must stay alive while the pool is used (the pool holds
// it weakly: a pool owned by its own home node must not keep it alive). An object lent out and
// moved elsewhere in the tree may outlive the pool: its return then only hides it.

#include "engine/ui/Node.h"
#include "presentation/ObjectPoolObj.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

template <class T>
class ObjectPool {
public:
    static constexpr int kPlusCount = 10;
    // Makes one object from the template under `home` and returns it.
    using Factory = std::function<T&(engine::Node& home)>;

    ObjectPool(engine::Node& home, Factory make, int pluscount = kPlusCount)
        : home_(home.shared_from_this()),
          make_(std::move(make)),
          pluscount_(std::max(pluscount, 1)),
          free_(std::make_shared<std::vector<T*>>()) {
        MakeMore();
    }
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // The first free object that is not shown, at scale 1, taken off the free list. When every
    // free object is shown (someone showed one without taking it), ten more are made.
    T& GetObj() {
        T& obj = TakeFirstHidden();
        obj.Rect().scale = {1.0f, 1.0f};
        return obj;
    }
    // The same, moved under `_trans` (a panel that should scroll or fade with its new parent); its
    // return puts it back under the pool.
    T& GetObj(engine::Node& _trans) {
        T& obj = TakeFirstHidden();
        obj.SetParent(_trans);
        return obj;
    }

    // The free objects, in the order they are handed out.
    const std::vector<T*>& Objs() const { return *free_; }
    // Every object made so far (free or lent out).
    std::size_t CreatedCount() const { return created_; }
    int PlusCount() const { return pluscount_; }

private:
    T& TakeFirstHidden() {
        std::vector<T*>& objs = *free_;
        if (objs.empty()) MakeMore();
        std::size_t i = 0;
        while (true) {
            if (i == objs.size()) MakeMore();
            if (!objs[i]->IsActive()) break;
            ++i;
        }
        T* obj = objs[i];
        objs.erase(objs.begin() + static_cast<std::ptrdiff_t>(i));
        return *obj;
    }

    void MakeMore() {
        const std::shared_ptr<engine::Node> home = home_.lock();
        if (!home) throw std::logic_error("object pool used after its home node was destroyed");
        for (int i = 0; i < pluscount_; ++i) {
            T& obj = make_(*home);
            obj.SetActive(false);
            obj._parent = home_;  // held weakly by the object
            // The free list is shared with the return action, so an object that comes back after
            // the pool is gone finds nothing to return to; a second return of the same object
            // must not list it twice, or two callers would get it at once.
            obj.backact = [list = std::weak_ptr<std::vector<T*>>(free_), self = &obj] {
                const std::shared_ptr<std::vector<T*>> objs = list.lock();
                if (objs && std::find(objs->begin(), objs->end(), self) == objs->end()) objs->push_back(self);
            };
            free_->push_back(&obj);
            ++created_;
        }
    }

    std::weak_ptr<engine::Node> home_;
    Factory make_;
    int pluscount_;
    std::shared_ptr<std::vector<T*>> free_;
    std::size_t created_ = 0;
};
