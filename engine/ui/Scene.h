#pragma once
// One screen of the game ("IntroScene", "MainScene"...). The scene manager gives it a fresh root
// node stretched over the canvas, calls Load to build it, Update every frame, and Unload before
// its nodes go away. Tasks started on Tasks() stop when the scene goes.

#include "engine/core/TaskOwner.h"
#include "engine/ui/Node.h"

#include <memory>
#include <string>

namespace engine {

class Application;

class Scene {
public:
    virtual ~Scene() = default;

    virtual void Load(Application& app) = 0;
    virtual void Update(Application&, float) {}
    virtual void Unload(Application&) {}
    // The player closed the window (or the platform asks the game to end). Return false to quit
    // at the end of this frame; true when the scene quits itself a little later (it finishes
    // what must not be cut off, then calls Application::Quit).
    virtual bool HoldQuit(Application&) { return false; }

    Node& Root() { return *root_; }
    const std::string& Name() const { return name_; }
    TaskOwner& Tasks() { return tasks_; }

private:
    friend class SceneManager;
    std::shared_ptr<Node> root_;
    TaskOwner tasks_;
    std::string name_;
};

}  // namespace engine
