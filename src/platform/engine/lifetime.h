#pragma once
#include <memory>

namespace Engine {

// A weak view of an owner's life. Callbacks that may run later (events, routines, tweens,
// service answers) carry one and are dropped once the owner is gone.
class Lifetime {
public:
    Lifetime() = default;  // unbound: never expires (for callers that live forever)
    bool Alive() const { return !bound_ || !token_.expired(); }
    bool Bound() const { return bound_; }

private:
    friend class LifetimeOwner;
    explicit Lifetime(std::weak_ptr<int> t) : token_(std::move(t)), bound_(true) {}
    std::weak_ptr<int> token_;
    bool bound_ = false;
};

class LifetimeOwner {
public:
    Lifetime GetLifetime() const { return Lifetime(token_); }
    void EndLifetime() { token_.reset(); }
    bool LifetimeEnded() const { return !token_; }

private:
    std::shared_ptr<int> token_ = std::make_shared<int>(0);
};

}  // namespace Engine
