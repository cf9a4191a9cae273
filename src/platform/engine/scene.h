#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/event.h"
#include "platform/engine/game_object.h"

namespace Engine {

// A scene owns its objects (roots and children alike); the transform tree only links them.
class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();
    const std::string& name() const { return name_; }
    std::vector<GameObject*> GetRootGameObjects() const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    // First object with this name, searched in creation order (roots and children).
    GameObject* Find(const std::string& objectName) const;

private:
    friend class GameObject;
    friend class World;
    friend class SceneManager;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
};

// A scene load in progress. Activation can be held back: the load then stops at progress 0.9
// until allowSceneActivation is set.
class AsyncOperation {
public:
    bool allowSceneActivation = true;
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    Event<> completed;

private:
    friend class SceneManager;
    std::string sceneName_;
    float progress_ = 0;
    bool done_ = false;
    long long requestFrame_ = 0;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    // Scenes are built in code by name; a builder creates the scene's objects.
    void Register(const std::string& name, Builder builder);
    bool IsRegistered(const std::string& name) const { return builders_.count(name) != 0; }

    // Loads on a later frame: the old scene's objects are destroyed, the builder runs.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    void LoadScene(const std::string& name) { LoadSceneAsync(name); }
    // Replaces the active scene at once (tests, start-up).
    void LoadSceneImmediate(const std::string& name);

    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }
    // Where GameObject::Create puts new roots.
    Scene& targetScene() { return *active_; }

    Event<const std::string&> sceneLoaded;

private:
    friend class World;
    SceneManager();
    void Advance(long long frame);  // called once a frame by the world
    void Activate(const std::string& name);

    std::map<std::string, Builder> builders_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::vector<std::shared_ptr<AsyncOperation>> pending_;
};

}  // namespace Engine
