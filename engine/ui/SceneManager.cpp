/*
 * Keeps scene factories by name and swaps scenes in two steps: Load only notes a registered name,
 * and ApplyPendingLoad later tears down the old scene and builds the new one.
 */
#include "engine/ui/SceneManager.h"

#include "engine/core/Log.h"

namespace engine {

SceneManager::SceneManager(Node& sceneLayer, Node& persistentLayer)
    : layer_(sceneLayer), persistent_(persistentLayer) {}

void SceneManager::Register(std::string name, Factory factory) {
    factories_[std::move(name)] = std::move(factory);
}

bool SceneManager::IsRegistered(std::string_view name) const {
    return factories_.find(name) != factories_.end();
}

void SceneManager::Load(std::string name) {
    if (!IsRegistered(name)) {
        LogWarning("scene \"" + name + "\" is not registered");
        return;
    }
    pending_ = std::move(name);
}

bool SceneManager::ApplyPendingLoad(Application& app) {
    if (pending_.empty()) return false;
    const std::string name = std::move(pending_);
    // Cleared before any scene code runs, so a Load made from within Unload or the new scene's
    // Load is kept for the next call.
    pending_.clear();
    if (current_) {
        current_->Unload(app);
        current_->root_->Destroy();
        current_.reset();
    }
    current_ = factories_.at(name)();
    current_->name_ = name;
    currentName_ = name;
    Node& root = layer_.AddChild<Node>(name);
    root.SetRect(RectTransform::Stretched());
    // The root must be set before Load, since Root() dereferences it.
    current_->root_ = root.shared_from_this();
    current_->Load(app);
    return true;
}

}  // namespace engine
