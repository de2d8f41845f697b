#include "core/EventManager.h"

#include <algorithm>
#include <mutex>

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

std::size_t EventManager::IndexOfType(const std::type_info& type) {
    // Asked once for each type queued by its own type, and for every event queued as a GEvent.
    static std::mutex guard;
    static std::vector<const std::type_info*> types;
    const std::lock_guard<std::mutex> lock(guard);
    for (std::size_t index = 0; index < types.size(); ++index) {
        if (*types[index] == type) return index;
    }
    types.push_back(&type);
    return types.size() - 1;
}

bool EventManager::QueueEvent(std::unique_ptr<GEvent> evt) {
    if (!evt) return false;
    // typeid on a plain reference: clang warns when its operand is a call such as unique_ptr's *.
    const GEvent& event = *evt;
    const std::type_info& type = typeid(event);
    return Enqueue(std::move(evt), type, IndexOfType(type));
}

bool EventManager::Enqueue(std::unique_ptr<GEvent> evt, const std::type_info& type, std::size_t index) {
    if (!HeardOrWarn(type)) return false;
    m_eventQueue.push_back({std::move(evt), index});
    return true;
}

std::unique_ptr<GEvent>* EventManager::QueuePlace(const std::type_info& type, std::size_t index) {
    if (!HeardOrWarn(type)) return nullptr;
    Queued& place = m_eventQueue.emplace_back();
    place.typeIndex = index;
    if (index < spares_.size() && !spares_[index].empty()) {
        place.event = std::move(spares_[index].back());
        spares_[index].pop_back();
    }
    return &place.event;
}

bool EventManager::HeardOrWarn(const std::type_info& type) {
    // The type asked for last (nearly always, late in a game) is answered without a call.
    if (&type == lastType_ || ChainOf(type)) return true;
    WarnNotQueued(type);
    return false;
}

void EventManager::WarnNotQueued(const std::type_info& type) {
    platform::Log::Warning("EventManager: QueueEvent failed due to no listeners for event: " +
                           platform::UnqualifiedTypeName(std::type_index(type)));
}

void EventManager::Frame() {
    float budget = 0.0f;
    // By index: a handler may queue more events, which are delivered in this step too.
    while (queueHead_ < m_eventQueue.size()) {
        if (LimitQueueProcesing && budget > QueueProcessTime) break;
        Queued next = std::move(m_eventQueue[queueHead_++]);
        // Left empty only when making the event threw.
        if (!next.event) continue;
        TriggerEvent(*next.event);
        KeepSpare(std::move(next.event), next.typeIndex);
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

void EventManager::KeepSpare(std::unique_ptr<GEvent> event, std::size_t index) {
    // A frame of a thousand balls queues a few hundred strikes; more than this is a burst that
    // should not stay in memory.
    constexpr std::size_t kMostSpares = 4096;
    if (index >= spares_.size()) spares_.resize(index + 1);
    if (spares_[index].size() < kMostSpares) spares_[index].push_back(std::move(event));
}

void EventManager::Quitting() {
    RemoveAll();
    m_eventQueue.clear();
    queueHead_ = 0;
    spares_.clear();
}

}  // namespace volley
