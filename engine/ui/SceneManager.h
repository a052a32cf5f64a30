#pragma once
// Scenes by name. Loading is a request carried out at the end of the frame, so the code that asks
// (a button's listener, in the middle of input handling) finishes on intact nodes. Nodes under
// Persistent() survive every change: the managers that live for the whole process.

#include "engine/ui/Scene.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class SceneManager {
public:
    using Factory = std::function<std::unique_ptr<Scene>()>;

    // `layer` is where scene roots go (drawn below the persistent layer).
    SceneManager(Node& sceneLayer, Node& persistentLayer);

    void Register(std::string name, Factory factory);
    bool IsRegistered(std::string_view name) const;

    // Asks for `name` at the end of this frame; a later request in the same frame wins. Unknown
    // names are reported and ignored. Reloading the current scene builds it anew.
    void Load(std::string name);
    bool HasPendingLoad() const { return !pending_.empty(); }

    Scene* Current() { return current_.get(); }
    const std::string& CurrentName() const { return currentName_; }
    Node& Persistent() { return persistent_; }

    // Done by the frame loop: unloads the current scene and loads the requested one. True when
    // a scene changed.
    bool ApplyPendingLoad(Application& app);

private:
    Node& layer_;
    Node& persistent_;
    std::map<std::string, Factory, std::less<>> factories_;
    std::unique_ptr<Scene> current_;
    std::string currentName_;
    std::string pending_;
};

}  // namespace engine
