#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/lifetime.h"

namespace Engine {

// Subscribers are called in subscription order. Subscribing or leaving while the event is
// being raised is safe: a subscriber added during a raise is first called on the next raise,
// one removed during a raise is not called again.
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Id = std::uint64_t;

    Id Subscribe(Handler fn) { return Subscribe(Lifetime{}, std::move(fn)); }
    Id Subscribe(Lifetime owner, Handler fn) {
        const Id id = ++lastId_;
        subs_.push_back({id, std::move(owner), std::move(fn), false});
        return id;
    }
    void Unsubscribe(Id id) {
        for (auto& s : subs_)
            if (s.id == id) s.removed = true;
        Compact();
    }
    void Clear() {
        for (auto& s : subs_) s.removed = true;
        Compact();
    }
    std::size_t Count() const {
        std::size_t n = 0;
        for (auto& s : subs_)
            if (!s.removed && s.owner.Alive()) ++n;
        return n;
    }
    void Raise(Args... args) {
        ++raising_;
        const std::size_t n = subs_.size();
        for (std::size_t i = 0; i < n && i < subs_.size(); ++i) {
            if (subs_[i].removed) continue;
            if (!subs_[i].owner.Alive()) {
                subs_[i].removed = true;
                continue;
            }
            Handler fn = subs_[i].fn;  // a copy: the handler may unsubscribe itself
            fn(args...);
        }
        --raising_;
        Compact();
    }
    void operator()(Args... args) { Raise(args...); }

private:
    struct Sub {
        Id id;
        Lifetime owner;
        Handler fn;
        bool removed;
    };
    void Compact() {
        if (raising_ > 0) return;
        std::erase_if(subs_, [](const Sub& s) { return s.removed || !s.owner.Alive(); });
    }
    std::vector<Sub> subs_;
    Id lastId_ = 0;
    int raising_ = 0;
};

}  // namespace Engine
