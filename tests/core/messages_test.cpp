/*
 * Tests the message broker's delivery rules with listeners that append a letter to one shared
 * string, so that order and repeats can be read off it. A second test covers the set of owners
 * that block a condition.
 */
#include "core/messages/messages.h"

#include "core/messages/conditions.h"
#include "tests/support/test_world.h"

namespace tavrik {
namespace {

struct KillListener : Object {
    KillListener(char letter, std::string& heard) : letter(letter), heard(heard) {}

    // Each call builds a new handler, so the broker has to recognise equal ones by object and
    // method, both to skip repeats and to unsubscribe.
    Handler<const KillEvent&> Subscription() { return {this, &KillListener::OnKill}; }
    void OnKill() {
        heard += letter;
        if (silences) {
            MessageBroker::Instance().Unsubscribe<KillEvent>(silences->Subscription());
        }
    }

    char letter;
    std::string& heard;
    KillListener* silences = nullptr;
};

TEST(MessageBrokerTest, EachHandlerHearsItsOwnTypeAtMostOnceNewestFirst) {
    MessageBroker& broker = MessageBroker::Instance();
    std::string heard;
    KillListener a('a', heard), b('b', heard), c('c', heard);
    for (KillListener* listener : {&a, &b, &c, &a}) {
        broker.Subscribe<KillEvent>(listener->Subscription());
    }
    broker.Publish(DeathEvent{});
    broker.Publish(KillEvent{});
    // The second subscription of a is ignored and does not make it the newest, which would have
    // given "acb".
    EXPECT_EQ(std::exchange(heard, {}), "cba");

    c.silences = &a;
    broker.Publish(KillEvent{});
    // Since c runs first and unsubscribes a, a is skipped within the same publish.
    EXPECT_EQ(heard, "cb");
}

TEST(ConditionSetTest, HoldsOnlyWhileNoOwnerBlocksIt) {
    ConditionSet& controls = ConditionHandler::Controls;
    controls.Block(1);
    controls.Block(2);
    controls.Block(2);
    controls.Allow(1);
    // Owners are kept as a set, not a count: one Allow(2) undoes both blocks by 2, and allowing 3,
    // which never blocked, changes nothing.
    controls.Allow(3);
    EXPECT_FALSE(controls.IsAllowed());
    controls.Allow(2);
    EXPECT_TRUE(controls.IsAllowed());
}

}  // namespace
}  // namespace tavrik
