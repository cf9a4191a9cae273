/*
 * Holds the scene list and switches between scenes built in code. A load request waits in a queue
 * until Advance runs on a later frame; Activate then destroys the old roots, installs an empty
 * scene and lets the registered builder fill it. LoadSceneImmediate skips the queue and leaves
 * queued requests in place.
 */
#include "platform/engine/scene.h"

#include <stdexcept>

#include "platform/engine/world.h"

namespace Engine {

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (auto& o : objects_)
        if (!o->transform().parent() && !o->IsDestroyed()) roots.push_back(o.get());
    return roots;
}

GameObject* Scene::Find(const std::string& objectName) const {
    for (auto& o : objects_)
        if (o->name() == objectName && !o->IsDestroyed()) return o.get();
    return nullptr;
}

SceneManager::SceneManager()
    : active_(std::make_unique<Scene>("")), persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {}

void SceneManager::Register(const std::string& name, Builder builder) {
    builders_[name] = std::move(builder);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    if (!IsRegistered(name)) throw std::invalid_argument("no scene named '" + name + "'");
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName_ = name;
    op->requestFrame_ = World::Current().frameCount;
    pending_.push_back(op);
    return op;
}

void SceneManager::LoadSceneImmediate(const std::string& name) {
    if (!IsRegistered(name)) throw std::invalid_argument("no scene named '" + name + "'");
    Activate(name);
}

void SceneManager::Advance(long long frame) {
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        auto op = pending_[i];
        // A request made in frame 10 is skipped in frame 10 and can activate from frame 11 on.
        if (frame <= op->requestFrame_) continue;
        op->progress_ = 0.9f;
        if (!op->allowSceneActivation) continue;
        // Removed before activation, so a builder that queues another load cannot disturb this
        // index; the local op keeps the operation alive.
        pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
        Activate(op->sceneName_);
        op->progress_ = 1;
        op->done_ = true;
        op->completed.Raise();
        return;  // one activation per frame
    }
}

void SceneManager::Activate(const std::string& name) {
    World& world = World::Current();
    for (auto& o : active_->objects_)
        if (!o->transform().parent()) GameObject::Destroy(*o);
    world.FlushDestroyed();
    // The new scene is active before its builder runs, so activeScene() and targetScene() already
    // refer to it there.
    active_ = std::make_unique<Scene>(name);
    builders_.at(name)(*active_);
    sceneLoaded.Raise(name);
}

}  // namespace Engine
