// The interface of everything a tween set can play: the tweens made in code and the tween behaviours
// configured on scene nodes. Players and chainers hold tweens by TweenHandle, a weak reference that
// reads as none once the tween is gone; whoever made a tween owns it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Mirovan::Tween {

// Runs when a tween or a tween set completes.
using OnCompleteCallback = std::function<void()>;

class ITween;
class TweenBatch;

// Told when a tween it holds by raw pointer goes, so that it need not check the tween on every frame.
class ITweenWatcher {
public:
    virtual void TweenGone(ITween* tween) = 0;

protected:
    ~ITweenWatcher() = default;
};

class TweenHandle {
public:
    TweenHandle() = default;
    ITween* Get() const { return m_cell ? *m_cell : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }

private:
    friend class ITween;
    explicit TweenHandle(std::shared_ptr<ITween*> cell) : m_cell(std::move(cell)) {}
    std::shared_ptr<ITween*> m_cell;
};

class ITween {
public:
    ITween() : m_self(std::make_shared<ITween*>(this)) {}
    virtual ~ITween() {
        *m_self = nullptr;
        // A watcher may stop watching others from here, never this tween: the list is taken first.
        const std::vector<ITweenWatcher*> watchers = std::move(m_watchers);
        for (ITweenWatcher* watcher : watchers) watcher->TweenGone(this);
    }
    ITween(const ITween&) = delete;
    ITween& operator=(const ITween&) = delete;

    // The id tween sets select it by.
    virtual const std::string& TweenId() const = 0;
    virtual bool IsPlaying() const = 0;
    // One-time preparation after the scene is loaded.
    virtual void Setup() = 0;
    // Starts from the node's current value.
    virtual void Play() = 0;
    // Stops where it is.
    virtual void Stop() = 0;
    // Jumps to the final value and stops.
    virtual void FastForward() = 0;
    // Advances by dt seconds; true while still running.
    virtual bool UpdateTween(float dt) = 0;
    // Offers the running step to a player's batch slot (TweenBatch); false when this tween cannot be kept
    // there now, which is the answer of every tween but the plain ones that write a rectangle's position.
    virtual bool JoinBatch(TweenBatch& batch, uint32_t slot) {
        (void)batch;
        (void)slot;
        return false;
    }

    TweenHandle Handle() const { return TweenHandle(m_self); }

    // A watcher is told once when the tween goes; it is held once however often it asks.
    void Watch(ITweenWatcher* watcher) {
        for (ITweenWatcher* w : m_watchers)
            if (w == watcher) return;
        m_watchers.push_back(watcher);
    }
    void Unwatch(ITweenWatcher* watcher) {
        for (size_t i = 0; i < m_watchers.size(); ++i)
            if (m_watchers[i] == watcher) {
                m_watchers.erase(m_watchers.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
    }

private:
    std::shared_ptr<ITween*> m_self;
    std::vector<ITweenWatcher*> m_watchers;
};

}  // namespace Mirovan::Tween
