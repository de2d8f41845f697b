// The event bus: registration order, once-listeners, the queue-time check, the two warnings, the
// delivery budget and events queued by handlers.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/EventManager.h"
#include "platform/engine/SceneObject.h"
#include "support/Harness.h"

namespace {

using testing_support::Harness;
using volley::EventDelegate;
using volley::EventManager;

struct Listener {
    std::string name;
    std::vector<std::string>* journal;
    EventManager* bus = nullptr;
    bool requeue = false;

    void OnGem(const volley::GemChangeEvent&) { journal->push_back(name + ":gem"); }
    void OnTurn(const volley::NewTurnEvent&) {
        journal->push_back(name + ":turn");
        if (requeue) {
            requeue = false;
            bus->QueueEvent(volley::GemChangeEvent{});
        }
    }
    // Delivers a gem event at once, from inside the turn's delivery.
    void OnTurnDeliverGem(const volley::NewTurnEvent&) {
        journal->push_back(name + ":turn");
        bus->TriggerEvent(volley::GemChangeEvent{});
    }
    // Takes `leaving`'s turn listener away while a turn may be in delivery.
    Listener* leaving = nullptr;
    void OnGemRemoveTurn(const volley::GemChangeEvent&) {
        journal->push_back(name + ":gem");
        bus->RemoveListener(EventDelegate<volley::NewTurnEvent>(leaving, &Listener::OnTurn));
    }
    // Registers `joining` as a once-listener of gems while a gem is in delivery.
    Listener* joining = nullptr;
    void OnGemAddOnce(const volley::GemChangeEvent&) {
        journal->push_back(name + ":gem");
        if (joining) bus->AddListenerOnce(EventDelegate<volley::GemChangeEvent>(joining, &Listener::OnGem));
        joining = nullptr;
    }
    void OnFinish(const volley::FinishLevel& e) {
        journal->push_back(name + ":finish" + std::to_string(e.starFinish));
    }
};

class EventBus : public ::testing::Test {
protected:
    void SetUp() override {
        h.Load("Game", [](platform::Scene&) {});
        bus = EventManager::Instance();
    }
    EventDelegate<volley::GemChangeEvent> Gem(Listener& l) { return {&l, &Listener::OnGem}; }
    EventDelegate<volley::NewTurnEvent> Turn(Listener& l) { return {&l, &Listener::OnTurn}; }

    std::vector<std::string> journal;
    Harness h;
    EventManager* bus = nullptr;
    Listener a{"A", &journal};
    Listener b{"B", &journal};
};

TEST_F(EventBus, QueueingWithoutAListenerFailsAtQueueTimeAndWarns) {
    EXPECT_FALSE(bus->QueueEvent(volley::GemChangeEvent{}));
    EXPECT_EQ(
        h.LogLines().Count("EventManager: QueueEvent failed due to no listeners for event: GemChangeEvent"),
        1);
    EXPECT_EQ(h.LogLines().Lines().back().level, platform::LogLevel::Warning);
    bus->AddListener(Gem(a));  // too late: the event was dropped when it was queued
    h.Step(2);
    EXPECT_TRUE(journal.empty());
}

TEST_F(EventBus, ListenersAreCalledInRegistrationOrderAndEventsInQueueOrder) {
    bus->AddListener(Gem(a));
    bus->AddListener(Turn(b));
    bus->AddListener(Gem(b));
    bus->AddListener(Turn(a));
    EXPECT_TRUE(bus->QueueEvent(volley::NewTurnEvent{}));
    EXPECT_TRUE(bus->QueueEvent(volley::GemChangeEvent{}));
    EXPECT_TRUE(journal.empty());  // nothing before the bus's frame step
    h.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"B:turn", "A:turn", "A:gem", "B:gem"}));
}

TEST_F(EventBus, AListenerRegisteredTwiceIsCalledOnceAndAFreshCopyIdentifiesIt) {
    bus->AddListener(Gem(a));
    bus->AddListener(Gem(a));
    bus->QueueEvent(volley::GemChangeEvent{});
    h.Step();
    EXPECT_EQ(journal.size(), 1u);
    EXPECT_TRUE(bus->HasListener(Gem(a)));
    EXPECT_FALSE(bus->HasListener(Gem(b)));
    bus->RemoveListener(Gem(a));  // built anew from the same receiver and handler
    EXPECT_FALSE(bus->HasListener(Gem(a)));
    EXPECT_FALSE(bus->QueueEvent(volley::GemChangeEvent{}));
}

TEST_F(EventBus, AOnceListenerHearsOnlyTheFirstEvent) {
    bus->AddListenerOnce(Gem(a));
    bus->AddListener(Gem(b));
    bus->QueueEvent(volley::GemChangeEvent{});
    bus->QueueEvent(volley::GemChangeEvent{});
    h.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"A:gem", "B:gem", "B:gem"}));
    EXPECT_FALSE(bus->HasListener(Gem(a)));
    EXPECT_TRUE(bus->HasListener(Gem(b)));
}

TEST_F(EventBus, AOnceListenerAddedDuringADeliveryOfItsTypeHearsTheNextEvent) {
    a.bus = bus;
    a.joining = &b;
    bus->AddListener(EventDelegate<volley::GemChangeEvent>(&a, &Listener::OnGemAddOnce));
    for (int i = 0; i < 3; ++i) bus->QueueEvent(volley::GemChangeEvent{});
    h.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"A:gem", "A:gem", "B:gem", "A:gem"}));
    EXPECT_FALSE(bus->HasListener(Gem(b)));
}

TEST_F(EventBus, AHandlerMayDeliverAnEventAtOnceWhoseHandlerRemovesAListenerStillToBeCalled) {
    // A's turn handler delivers a gem at once; B's gem handler takes B's turn listener away before
    // the turn reaches it, and C, after B, still hears the turn. A later turn, with B's listener
    // back, reaches all three.
    Listener c{"C", &journal};
    a.bus = b.bus = bus;
    b.leaving = &b;
    bus->AddListener(EventDelegate<volley::NewTurnEvent>(&a, &Listener::OnTurnDeliverGem));
    bus->AddListener(Turn(b));
    bus->AddListener(Turn(c));
    bus->AddListener(EventDelegate<volley::GemChangeEvent>(&b, &Listener::OnGemRemoveTurn));
    bus->QueueEvent(volley::NewTurnEvent{});
    h.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"A:turn", "B:gem", "C:turn"}));

    journal.clear();
    b.leaving = &a;  // this time the gem takes away a listener that is not there
    bus->AddListener(Turn(b));
    bus->QueueEvent(volley::NewTurnEvent{});
    h.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"A:turn", "B:gem", "C:turn", "B:turn"}));
}

TEST_F(EventBus, AListenerAlreadyRegisteredDoesNotBecomeAOnceListener) {
    bus->AddListener(Gem(a));
    bus->AddListenerOnce(Gem(a));
    bus->QueueEvent(volley::GemChangeEvent{});
    bus->QueueEvent(volley::GemChangeEvent{});
    h.Step();
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(EventBus, AnEventWhoseListenerWentBeforeDeliveryWarnsAtDelivery) {
    bus->AddListener(Gem(a));
    bus->QueueEvent(volley::GemChangeEvent{});
    bus->RemoveListener(Gem(a));
    h.Step();
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(h.LogLines().Count("Event: GemChangeEvent has no listeners"), 1);
}

TEST_F(EventBus, AnEventQueuedByAHandlerIsDeliveredInTheSameStep) {
    a.bus = bus;
    a.requeue = true;
    bus->AddListener(Turn(a));
    bus->AddListener(Gem(a));
    bus->QueueEvent(volley::NewTurnEvent{});
    h.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"A:turn", "A:gem"}));
}

TEST_F(EventBus, EventsAreDeliveredByExactTypeWithTheirPayload) {
    bus->AddListener(EventDelegate<volley::FinishLevel>(&a, &Listener::OnFinish));
    bus->QueueEvent(volley::FinishLevel(3));
    h.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"A:finish3"}));
}

// Two event types of this file, with payloads of different sizes: the bus first meets them here.
struct Scored : volley::GEvent {
    explicit Scored(int p = 0) : points(p) {}
    int points;
};
struct Named : volley::GEvent {
    explicit Named(std::string n = {}, double w = 0.0) : name(std::move(n)), weight(w) {}
    std::string name;
    double weight;
};

TEST_F(EventBus, ReusedRoomsCarryEachTypesOwnPayloadToItsOwnListeners) {
    // Delivered events leave their rooms for the next events of their exact type; a room of one
    // type given to another would deliver a wrong payload, or to the wrong listeners.
    struct Ear {
        std::vector<std::string> heard;
        void OnScored(const Scored& e) { heard.push_back("scored " + std::to_string(e.points)); }
        void OnNamed(const Named& e) { heard.push_back("named " + e.name); }
        void OnFinish(const volley::FinishLevel& e) {
            heard.push_back("finish " + std::to_string(e.starFinish));
        }
    } ear;
    std::vector<std::string>& heard = ear.heard;
    bus->AddListener(EventDelegate<Scored>(&ear, &Ear::OnScored));
    bus->AddListener(EventDelegate<Named>(&ear, &Ear::OnNamed));
    bus->AddListener(EventDelegate<volley::FinishLevel>(&ear, &Ear::OnFinish));
    struct Round {
        const char* name;
        std::vector<std::string> expected;
        std::function<void()> queue;
    };
    const std::vector<Round> rounds{
        {"first rooms of each type",
         {"scored 1", "named one", "finish 2"},
         [&] {
             bus->QueueEvent(Scored(1));
             bus->QueueEvent(Named("one", 1.5));
             bus->QueueEvent(volley::FinishLevel(2));
         }},
        {"rooms reused in another order, two of a type",
         {"finish 3", "named two", "scored 4", "scored 5"},
         [&] {
             bus->QueueEvent(volley::FinishLevel(3));
             bus->QueueEvent(Named("two", 2.5));
             bus->QueueEvent(Scored(4));
             bus->QueueEvent(Scored(5));
         }},
        {"events handed over whole, then by value into their rooms",
         {"named three", "scored 6", "scored 7", "named four"},
         [&] {
             std::unique_ptr<volley::GEvent> named = std::make_unique<Named>("three");
             bus->QueueEvent(std::move(named));
             std::unique_ptr<volley::GEvent> scored = std::make_unique<Scored>(6);
             bus->QueueEvent(std::move(scored));
             bus->QueueEvent(Scored(7));
             bus->QueueEvent(Named("four", 4.5));
         }},
    };
    for (const Round& round : rounds) {
        heard.clear();
        round.queue();
        h.Step();
        EXPECT_EQ(heard, round.expected) << round.name;
    }
}

TEST_F(EventBus, TheBudgetSpreadsDeliveryOverFramesExceptAtSpeedZero) {
    bus->LimitQueueProcesing = true;
    bus->QueueProcessTime = 0.0f;
    bus->AddListener(Gem(a));
    for (int i = 0; i < 3; ++i) bus->QueueEvent(volley::GemChangeEvent{});
    h.Step();
    EXPECT_EQ(journal.size(), 1u);
    h.Step();
    EXPECT_EQ(journal.size(), 2u);

    journal.clear();
    for (int i = 0; i < 3; ++i) bus->QueueEvent(volley::GemChangeEvent{});
    h.SetSpeed(0.0f);  // frames last 0 s of game time: the budget never runs out
    h.Step();
    EXPECT_EQ(journal.size(), 4u);  // the one left over and the three new ones
}

TEST_F(EventBus, QuittingForgetsListenersAndQueue) {
    bus->AddListener(Gem(a));
    bus->QueueEvent(volley::GemChangeEvent{});
    h.GetEngine().Quit();
    EXPECT_TRUE(journal.empty());
}

}  // namespace
