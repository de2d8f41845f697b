#pragma once
// The event bus of a scene. Senders queue typed events; the bus delivers them in its frame step,
// in queue order, to the listeners of their exact type in registration order.

#include <cstddef>
#include <map>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/EventDelegate.h"
#include "core/GEvent.h"
#include "core/Singleton.h"

namespace volley {

class EventManager : public Singleton<EventManager> {
public:
    /// Bound the per-frame delivery by QueueProcessTime (frame durations in game time).
    bool LimitQueueProcesing = false;
    float QueueProcessTime = 0.0f;

    EventManager() = default;
    EventManager(const EventManager&) = delete;

    /// Registers `del` for events of type T; an already registered listener is ignored.
    template <class T>
    void AddListener(const EventDelegate<T>& del) {
        AddDelegate<T>(del);
    }
    /// As AddListener, and the registration goes after its first delivery.
    template <class T>
    void AddListenerOnce(const EventDelegate<T>& del) {
        if (EventWrapper w = AddDelegate<T>(del)) onceLookups[w] = del.Key();
    }
    template <class T>
    void RemoveListener(const EventDelegate<T>& del) {
        RemoveKey(std::type_index(typeid(T)), del.Key());
    }
    /// Whether `del` is registered (for any type).
    template <class T>
    bool HasListener(const EventDelegate<T>& del) const {
        return delegateLookup.count(del.Key()) > 0;
    }
    void RemoveAll();

    /// Delivers at once to the listeners of the event's exact type.
    void TriggerEvent(const GEvent& e);
    /// Queues the event for the next frame step; false (with a warning), and nothing queued, when no
    /// listener is registered for its type now.
    bool QueueEvent(std::unique_ptr<GEvent> evt);
    /// As above, in the room of an event of type T already delivered when there is one, so that a
    /// steady game queues its events without allocating.
    template <class T>
    bool QueueEvent(T evt) {
        std::unique_ptr<GEvent>* place = QueuePlace(typeid(T), TypeIndex<T>());
        if (!place) return false;
        if (*place) {
            *static_cast<T*>(place->get()) = std::move(evt);
        } else {
            *place = std::make_unique<T>(std::move(evt));
        }
        return true;
    }

    int QueuedCount() const { return static_cast<int>(m_eventQueue.size() - queueHead_); }

protected:
    void Frame() override;
    void Quitting() override;

private:
    template <class T>
    EventWrapper AddDelegate(const EventDelegate<T>& del) {
        if (delegateLookup.count(del.Key())) return nullptr;
        auto wrapper = std::make_shared<EventDelegate<GEvent>>(
            [del](const GEvent& e) { del(static_cast<const T&>(e)); });
        delegateLookup[del.Key()] = wrapper;
        delegates[std::type_index(typeid(T))].push_back(wrapper);
        return wrapper;
    }
    using Chain = std::vector<EventWrapper>;

    /// The number of the event type T, the same in every bus of the process. The spare rooms are
    /// found by it: a look-up by type_info compares the types' names, a hundred instructions for
    /// every block struck.
    template <class T>
    static std::size_t TypeIndex() {
        static const std::size_t index = IndexOfType(typeid(T));
        return index;
    }
    /// The number of `type`: the one it was given first, or the next free one (types compared
    /// as equal share one, even where a type has more than one type_info).
    static std::size_t IndexOfType(const std::type_info& type);
    /// Queues `evt`, whose exact type is `type` and that type's number `index`; false (with a
    /// warning) when no listener is registered for it.
    bool Enqueue(std::unique_ptr<GEvent> evt, const std::type_info& type, std::size_t index);
    /// A new place at the end of the queue for an event of exactly `type`, numbered `index`,
    /// holding a delivered event of that type to reuse when there is one, else empty; nullptr (with
    /// a warning), and nothing queued, when no listener is registered for the type. The caller
    /// fills it before anything else is queued; a place left empty is passed over.
    std::unique_ptr<GEvent>* QueuePlace(const std::type_info& type, std::size_t index);
    /// Whether `type` has listeners now; if not, warns that an event of it was not queued.
    bool HeardOrWarn(const std::type_info& type);
    void WarnNotQueued(const std::type_info& type);

    void RemoveKey(std::type_index type, const ListenerKey& key);
    void RemoveFromChain(std::type_index type, const EventDelegate<GEvent>* wrapper);
    /// The listeners of `type`, or nullptr. Most events of a frame are of one type (a block struck),
    /// so the last answer is kept: hashing a type hashes its name.
    Chain* ChainOf(const std::type_info& type);
    /// Keeps a delivered event's room for the next event of its type, numbered `index` (up to a
    /// bound per type).
    void KeepSpare(std::unique_ptr<GEvent> event, std::size_t index);
    /// Ends the once-listeners of `type` among `heard`, the listeners that a delivery called.
    void EndOnceListeners(std::type_index type, const Chain& heard);

    struct Queued {
        std::unique_ptr<GEvent> event;
        // The number of its exact type.
        std::size_t typeIndex = 0;
    };
    // In queue order from queueHead_ on; emptied (keeping its room) when all is delivered.
    std::vector<Queued> m_eventQueue;
    std::size_t queueHead_ = 0;
    // Delivered events by their type's number, each list a stack of rooms to reuse.
    std::vector<std::vector<std::unique_ptr<GEvent>>> spares_;
    std::unordered_map<std::type_index, Chain> delegates;
    // The last type asked for and its chain; a chain's node stays put until it is erased, which
    // forgets it here.
    const std::type_info* lastType_ = nullptr;
    Chain* lastChain_ = nullptr;
    // What each depth of delivery (a handler may trigger an event) calls, kept to reuse its room.
    std::vector<Chain> snapshots_;
    std::size_t depth_ = 0;
    std::map<ListenerKey, EventWrapper> delegateLookup;
    // Keyed by the wrapper itself, which keeps a stale entry's address from being reused.
    std::map<EventWrapper, ListenerKey> onceLookups;
};

}  // namespace volley
