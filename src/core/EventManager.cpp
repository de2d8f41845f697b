#include "core/EventManager.h"

#include <algorithm>

#include "platform/engine/TypeName.h"
#include "platform/time/GameClock.h"

namespace volley {

void EventManager::RemoveAll() {
    for (auto& [key, wrapper] : delegateLookup) wrapper->registered = false;
    lastType_ = nullptr;
    lastChain_ = nullptr;
    delegates.clear();
    delegateLookup.clear();
    onceLookups.clear();
}

void EventManager::RemoveFromChain(std::type_index type, const EventDelegate<GEvent>* wrapper) {
    auto chain = delegates.find(type);
    if (chain == delegates.end()) return;
    auto& wrappers = chain->second;
    wrappers.erase(std::remove_if(wrappers.begin(), wrappers.end(),
                                  [&](const EventWrapper& w) { return w.get() == wrapper; }),
                   wrappers.end());
    if (!wrappers.empty()) return;
    if (lastChain_ == &wrappers) {
        lastType_ = nullptr;
        lastChain_ = nullptr;
    }
    delegates.erase(chain);
}

EventManager::Chain* EventManager::ChainOf(const std::type_info& type) {
    if (&type == lastType_) return lastChain_;
    auto chain = delegates.find(std::type_index(type));
    if (chain == delegates.end()) return nullptr;
    lastType_ = &type;
    lastChain_ = &chain->second;
    return lastChain_;
}

void EventManager::RemoveKey(std::type_index type, const ListenerKey& key) {
    auto found = delegateLookup.find(key);
    if (found == delegateLookup.end()) return;
    EventWrapper wrapper = found->second;
    wrapper->registered = false;
    RemoveFromChain(type, wrapper.get());
    delegateLookup.erase(found);
    onceLookups.erase(wrapper);
}

void EventManager::TriggerEvent(const GEvent& e) {
    const std::type_info& type = typeid(e);
    const Chain* chain = ChainOf(type);
    if (!chain) {
        platform::Log::Warning("Event: " + platform::UnqualifiedTypeName(std::type_index(type)) +
                               " has no listeners");
        return;
    }
    // A handler may add or remove listeners: call a snapshot, skipping those removed meanwhile.
    if (snapshots_.size() <= depth_) snapshots_.resize(depth_ + 1);
    // Taken out while its handlers run, so that a deeper delivery cannot reuse it.
    Chain snapshot = std::move(snapshots_[depth_]);
    snapshot.assign(chain->begin(), chain->end());
    ++depth_;
    for (const EventWrapper& wrapper : snapshot) {
        if (wrapper->registered) (*wrapper)(e);
    }
    --depth_;
    // Only the once-listeners of this delivery heard it; one added by a handler waits for the next.
    if (!onceLookups.empty()) EndOnceListeners(std::type_index(type), snapshot);
    snapshot.clear();
    snapshots_[depth_] = std::move(snapshot);
}

void EventManager::EndOnceListeners(std::type_index type, const Chain& heard) {
    for (const EventWrapper& wrapper : heard) {
        auto once = onceLookups.find(wrapper);
        if (once == onceLookups.end()) continue;
        // One removed during the delivery has already left its chain and the lookup.
        if (wrapper->registered) {
            wrapper->registered = false;
            RemoveFromChain(type, wrapper.get());
            delegateLookup.erase(once->second);
        }
        onceLookups.erase(once);
    }
}

bool EventManager::QueueEvent(std::unique_ptr<GEvent> evt) {
    if (!evt) return false;
    // typeid on a plain reference: clang warns when its operand is a call such as unique_ptr's *.
    const GEvent& event = *evt;
    if (!ChainOf(typeid(event))) {
        platform::Log::Warning("EventManager: QueueEvent failed due to no listeners for event: " +
                               platform::UnqualifiedTypeName(std::type_index(typeid(event))));
        return false;
    }
    m_eventQueue.push_back(std::move(evt));
    return true;
}

void EventManager::Frame() {
    float budget = 0.0f;
    // By index: a handler may queue more events, which are delivered in this step too.
    while (queueHead_ < m_eventQueue.size()) {
        if (LimitQueueProcesing && budget > QueueProcessTime) break;
        std::unique_ptr<GEvent> evt = std::move(m_eventQueue[queueHead_++]);
        TriggerEvent(*evt);
        KeepSpare(std::move(evt));
        if (LimitQueueProcesing) budget += Clock().FrameTime();
    }
    if (queueHead_ == m_eventQueue.size()) {
        m_eventQueue.clear();
    } else {
        m_eventQueue.erase(m_eventQueue.begin(),
                           m_eventQueue.begin() + static_cast<std::ptrdiff_t>(queueHead_));
    }
    queueHead_ = 0;
}

std::unique_ptr<GEvent> EventManager::TakeSpare(const std::type_info& type) {
    for (auto& [kind, rooms] : spares_) {
        if (*kind != type) continue;
        if (rooms.empty()) return nullptr;
        std::unique_ptr<GEvent> room = std::move(rooms.back());
        rooms.pop_back();
        return room;
    }
    return nullptr;
}

void EventManager::KeepSpare(std::unique_ptr<GEvent> event) {
    // A frame of a thousand balls queues a few hundred strikes; more than this is a burst that
    // should not stay in memory.
    constexpr std::size_t kMostSpares = 4096;
    const GEvent& e = *event;
    const std::type_info& type = typeid(e);
    for (auto& [kind, rooms] : spares_) {
        if (*kind != type) continue;
        if (rooms.size() < kMostSpares) rooms.push_back(std::move(event));
        return;
    }
    spares_.emplace_back(&type, std::vector<std::unique_ptr<GEvent>>{});
    spares_.back().second.push_back(std::move(event));
}

void EventManager::Quitting() {
    RemoveAll();
    m_eventQueue.clear();
    queueHead_ = 0;
    spares_.clear();
}

}  // namespace volley
