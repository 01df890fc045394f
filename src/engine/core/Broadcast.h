// A list of parameterless callbacks that one raise calls in the order they were added. Each
// callback belongs to a component: once that component is gone its callback is skipped and
// dropped, so an event that outlives its listeners never calls into a removed object.
//
//     engine::Broadcast saveAll;
//     saveAll.Add(renderer, [&renderer] { renderer.SaveBlocks(); });
//     saveAll.Raise();
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Component;

class Broadcast {
public:
    using Id = unsigned;

    Id Add(const Component& listener, std::function<void()> callback);
    void Remove(Id id);
    void Raise();   // a callback may add or remove listeners; those added now wait for the next raise
    std::size_t size() const;   // listeners still alive

private:
    struct Listener {
        Id id;
        std::weak_ptr<const bool> life;
        std::function<void()> callback;
    };
    std::vector<Listener> listeners_;
    Id next_ = 1;
};

}  // namespace engine
