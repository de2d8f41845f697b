#pragma once
// Records the events of one type that the scene's event bus delivers: how many, and the game time of
// each, for tests that count what a behaviour sends.

#include <vector>

#include "core/EventDelegate.h"
#include "core/EventManager.h"
#include "platform/engine/Engine.h"

namespace testing_support {

template <class T>
class EventRecorder {
public:
    /// Listens on the event bus of the active scene from now on.
    explicit EventRecorder(platform::Engine& engine) : engine_(engine) {
        volley::EventManager::Instance()->AddListener(volley::EventDelegate<T>(this, &EventRecorder::Record));
    }
    ~EventRecorder() {
        if (platform::Engine::Current() != nullptr) {
            volley::EventManager* bus = volley::EventManager::Instance();
            bus->RemoveListener(volley::EventDelegate<T>(this, &EventRecorder::Record));
        }
    }
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    int Count() const { return static_cast<int>(times_.size()); }
    const std::vector<double>& Times() const { return times_; }
    const std::vector<T>& Events() const { return events_; }
    void Clear() {
        times_.clear();
        events_.clear();
    }

private:
    void Record(const T& event) {
        times_.push_back(engine_.Clock().Now());
        events_.push_back(event);
    }

    platform::Engine& engine_;
    std::vector<double> times_;
    std::vector<T> events_;
};

}  // namespace testing_support
