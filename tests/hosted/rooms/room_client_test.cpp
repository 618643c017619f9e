/*
 * Drives RoomClient against a ScriptedRoom, or in offline mode, and checks which calls, streams
 * and changes of ownership take effect. A CallRecorder on a view's object notes the numbers that
 * reach it, and a test compares them with what was sent; calls that must be refused mostly carry
 * negative numbers. A view hands calls to its components only once it is open, so the recorder is
 * added first and the view opened after it. Stepping frames then drives the streams and the
 * message queue.
 */
#include <map>

#include "engine/scene/scene_object.h"
#include "hosted/rooms/remote_calls.h"
#include "tests/hosted/rooms/scripted_room.h"
#include "tests/support/test_world.h"

namespace tavrik {

namespace {

class CallRecorder : public RoomComponent {
public:
    std::vector<int> heard;
    // Goes out while this client controls the view and is replaced by a stream that comes in. A
    // read that gives null leaves it as it was.
    int streamed = 0;

    void Hear(int number) { heard.push_back(number); }
    void HearOf(RoomPlayer, int number) { heard.push_back(number); }
    void OnNetSerializeView(RoomStream& stream) override {
        if (stream.IsWriting()) {
            stream.Write(streamed);
        } else if (const int* number = stream.Read<int>()) {
            streamed = *number;
        }
    }
};

// Each sender rule has a name of its own on one of two handlers, so a test picks the rule by the
// name it calls. The two Named rules need the handler with a RoomPlayer in front, because the
// sender is held against that argument.
const RemoteCalls recorderCalls{
    {"FromAnyone", &CallRecorder::Hear},
    {"FromMaster", &CallRecorder::Hear, SentBy::Master},
    {"FromOwner", &CallRecorder::Hear, SentBy::Owner},
    {"FromNamed", &CallRecorder::HearOf, SentBy::NamedPlayer},
    {"FromSelf", &CallRecorder::HearOf, SentBy::NamedSelf},
    {"Fleeting", &CallRecorder::Hear, SentBy::Anyone, IfEarly::Drop},
};

Ref<RoomView> MakeOpeningView() {
    return RoomClient::InstantiateRoomObject("Net/Networking", {}, {})->GetComponent<RoomView>();
}

// The recorder is added before Open, so that calls kept for the view already find their handler
// when they are let through.
Ref<CallRecorder> OpenWithRecorder(RoomView& view) {
    const Ref<CallRecorder> recorder = view.sceneObject->AddComponent<CallRecorder>();
    view.Open();
    return recorder;
}

/// This client made the room, and two others have come.
class RoomOfThree : public testing::Test {
protected:
    // The room member is initialised before this body runs, so the scripted link is in place when
    // Connect is called. This client is actor 2, and Ann and Bob become 3 and 4.
    RoomOfThree() {
        RoomClient::Connect("1");
        RoomClient::CreateRoom({}, {});
        ann = room->Enter("Ann");
        bob = room->Enter("Bob");
        view = MakeOpeningView();
    }

    std::shared_ptr<ScriptedRoom> room = ScriptedRoom::Install();
    RoomPlayer ann;
    RoomPlayer bob;
    Ref<RoomView> view;
};

TEST(OfflineRoom, IsEnteredAtOnceAndLoopsCallsBackExceptThoseForOthers) {
    RoomClient::SetOfflineMode(true);
    RoomClient::CreateRoom("Room", {});
    const Ref<CallRecorder> recorder = OpenWithRecorder(*MakeOpeningView());

    recorder->Rpc("FromMaster", RpcTarget::All, 1);
    recorder->Rpc("FromMaster", RpcTarget::Others, 2);
    recorder->Rpc("FromMaster", RpcTarget::MasterClient, 3);
    recorder->Rpc("FromMaster", RpcTarget::AllViaServer, 4);
    recorder->Rpc("FromMaster", RoomClient::LocalPlayer(), 5);
    StepFrames(2);
    // Only 2 is missing, as offline there are no others to hear it. The rest loop back, and the
    // local player passes the master rule.
    EXPECT_EQ(recorder->heard, (std::vector{1, 3, 4, 5}));

    RoomClient::LeaveRoom();
    // Outside a room a call reaches nobody, not even its sender, so the count stays at four.
    recorder->Rpc("FromMaster", RpcTarget::All, 6);
    EXPECT_EQ(recorder->heard.size(), 4u);
    RoomClient::CreateRoom("Room", {});
    EXPECT_FALSE(recorder) << "An object of the former room is still there";
}

TEST_F(RoomOfThree, ACallIsObeyedOnlyFromWhoMaySendItAndWithFittingValues) {
    const Ref<CallRecorder> recorder = OpenWithRecorder(*view);
    const int id = view->ViewId();
    // With Ann as owner and this client still master, the owner rule and the master rule can be
    // told apart.
    view->TransferOwnership(ann);

    room->Call(ann, id, "FromAnyone", 1);
    room->Call(ann, id, "FromOwner", 2);
    room->Call(bob, id, "FromNamed", bob, 3);
    room->Call(ann, id, "FromMaster", -1);
    room->Call(bob, id, "FromOwner", -2);
    room->Call(bob, id, "FromNamed", ann, -3);
    // The sender may make this call, but the values don't fit: a text for an int, then one number
    // too many. The call after them goes to another view id.
    room->Call(ann, id, "FromAnyone", std::string("a text"));
    room->Call(ann, id, "FromAnyone", -4, -4);
    room->Call(ann, id + 1, "FromAnyone", -5);
    // Bob's calls are now judged as the master's. FromNamed for Ann, refused above as -3, is
    // obeyed as 5, while FromSelf still wants the sender's own name.
    RoomClient::SetMasterClient(bob);
    room->Call(bob, id, "FromMaster", 4);
    room->Call(bob, id, "FromNamed", ann, 5);
    room->Call(bob, id, "FromSelf", ann, -6);  // Not even the master votes for another.
    room->Call(bob, id, "FromSelf", bob, 6);

    EXPECT_EQ(recorder->heard, (std::vector{1, 2, 3, 4, 5, 6}));
}

TEST_F(RoomOfThree, APeerCannotMakeTakeOrDestroyObjects) {
    using enum RoomMessage::Kind;
    // Counted before the deliveries, so that an object made by Ann's Instantiate would show.
    const int objects = SceneObject::Count();
    room->Deliver(ann, {Instantiate, 7, "Net/Networking", {Vector3{}, Quaternion{}}});
    room->Deliver(ann, {SetOwner, view->ViewId(), {}, {ann}});
    room->Deliver(ann, {Destroy, view->ViewId()});

    EXPECT_EQ(SceneObject::Count(), objects);
    ASSERT_TRUE(view);
    // Ann isn't the master, so her SetOwner changed nothing and the room's object still has no
    // owner.
    EXPECT_FALSE(view->Owner());
}

TEST_F(RoomOfThree, EarlyCallsAreKeptInOrderButNotForgedOrFleetingOnes) {
    // The view isn't open yet, so calls wait for it. Ann isn't the master, which rules out -1, and
    // Fleeting is marked to be dropped when early; 1 and 2 are heard in the order they were sent.
    room->Call(ann, view->ViewId(), "FromAnyone", 1);
    room->Call(ann, view->ViewId(), "FromMaster", -1);
    room->Call(ann, view->ViewId(), "Fleeting", -2);
    room->Call(bob, view->ViewId(), "FromNamed", bob, 2);

    EXPECT_EQ(OpenWithRecorder(*view)->heard, (std::vector{1, 2}));
}

TEST_F(RoomOfThree, APausedQueueHoldsMessagesBack) {
    const Ref<CallRecorder> recorder = OpenWithRecorder(*view);
    RoomClient::SetMessageQueueRunning(false);
    room->Call(ann, view->ViewId(), "FromAnyone", 1);
    // A departure waits in the same queue as the calls, so Ann counts as present until the queue
    // runs again.
    RoomReports::PlayerLeft(ann);
    StepFrames(3);
    EXPECT_TRUE(recorder->heard.empty());
    EXPECT_TRUE(ann.IsInRoom());

    RoomClient::SetMessageQueueRunning(true);
    StepFrames();
    EXPECT_EQ(recorder->heard, std::vector{1});
    EXPECT_FALSE(ann.IsInRoom());
    // The nickname can still be asked for after the player has gone.
    EXPECT_EQ(ann.NickName(), "Ann");
}

TEST_F(RoomOfThree, OnlyTheControllerStreamsAndALeaversObjectsFallToTheMaster) {
    const Ref<CallRecorder> recorder = OpenWithRecorder(*view);
    // Empties the record first, so the count holds only what one second of frames sends.
    const auto streamsInASecond = [this] {
        room->sent.clear();
        StepSeconds(1);
        return static_cast<double>(room->sent.size());
    };
    EXPECT_NEAR(streamsInASecond(), RoomClient::SendRate(), 1);

    // Control goes to Ann, so this client falls silent. Of the two streams that come in, the
    // controller's 7 is taken and Bob's 8 is ignored.
    view->TransferOwnership(ann);
    EXPECT_EQ(streamsInASecond(), 0);
    room->Stream(ann, view->ViewId(), {7});
    room->Stream(bob, view->ViewId(), {8});
    EXPECT_EQ(recorder->streamed, 7);

    // Ann's object falls to this client as master, which streams on from the last value she sent,
    // hence the 7.
    RoomReports::PlayerLeft(ann);
    EXPECT_NEAR(streamsInASecond(), RoomClient::SendRate(), 1);
    EXPECT_EQ(room->LastStream(view->ViewId()), std::vector<RoomValue>{7});
}

TEST_F(RoomOfThree, EachObjectStreamsAtTheRateWhileTheyTakeTurnsOverTheFrames) {
    OpenWithRecorder(*view);
    for (int more = 0; more < 11; ++more) {
        OpenWithRecorder(*MakeOpeningView());
    }
    StepFrames();
    std::map<int, int> streamsOfEach;
    std::size_t mostInAFrame = 0;
    for (int frame = 0; frame < 60; ++frame) {
        room->sent.clear();
        StepFrames();
        mostInAFrame = std::max(mostInAFrame, room->sent.size());
        for (const RoomMessage& message : room->sent) {
            ++streamsOfEach[message.viewId];
        }
    }
    ASSERT_EQ(streamsOfEach.size(), 12u);
    for (const auto& [viewId, streams] : streamsOfEach) {
        EXPECT_NEAR(streams, RoomClient::SendRate(), 1) << viewId;
    }
    // A pass over the objects takes six frames, so twelve of them come to two a frame; the bound
    // leaves room for one more.
    EXPECT_LE(mostInAFrame, 3u);
}

TEST_F(RoomOfThree, ObjectsDestroyedAmongOthersLeaveThemTheirTurnsAndCalls) {
    std::vector<Ref<RoomView>> views{view};
    std::vector<Ref<CallRecorder>> recorders{OpenWithRecorder(*view)};
    for (int more = 1; more < 12; ++more) {
        views.push_back(MakeOpeningView());
        recorders.push_back(OpenWithRecorder(*views.back()));
    }
    StepFrames();
    std::vector<int> goneIds;
    // Takes out indexes 1, 4, 7 and 10, which leaves eight views with gaps among them.
    for (std::size_t each = 1; each < views.size(); each += 3) {
        // The id is noted before the view is destroyed, as the reference is empty afterwards.
        goneIds.push_back(views[each]->ViewId());
        RoomClient::DestroyForAll(*views[each]);
    }
    StepFrames();

    std::map<int, int> streamsOfEach;
    for (int frame = 0; frame < 60; ++frame) {
        room->sent.clear();
        StepFrames();
        for (const RoomMessage& message : room->sent) {
            ++streamsOfEach[message.viewId];
        }
    }
    for (const int id : goneIds) {
        // Uses count because operator[] would add an entry for the id and spoil the comparison of
        // sizes below.
        EXPECT_EQ(streamsOfEach.count(id), 0u) << id;
        room->Call(ann, id, "FromAnyone", -1);
    }
    EXPECT_EQ(streamsOfEach.size(), views.size() - goneIds.size());
    for (std::size_t each = 0; each < views.size(); ++each) {
        if (!views[each]) {
            continue;
        }
        EXPECT_NEAR(streamsOfEach[views[each]->ViewId()], RoomClient::SendRate(), 1) << each;
        // The index serves as the number, so a call that landed in another view's recorder would
        // show, as would a -1 meant for a destroyed one.
        room->Call(ann, views[each]->ViewId(), "FromAnyone", static_cast<int>(each));
        EXPECT_EQ(recorders[each]->heard, std::vector{static_cast<int>(each)});
    }
}

TEST_F(RoomOfThree, ObjectsMadeInARunOfTheAlikeShareTheFramesOfAPass) {
    // Half of 60 objects stream, made before the half that has nothing to stream: by id, three frames of a pass would
    // write ten streams each and the other three none.
    OpenWithRecorder(*view);
    for (int more = 1; more < 60; ++more) {
        const Ref<RoomView> next = MakeOpeningView();
        if (more < 30) {
            OpenWithRecorder(*next);
        } else {
            // Opened without a recorder, so this view has nothing to stream.
            next->Open();
        }
    }
    StepFrames();
    std::size_t fewest = 60;
    std::size_t most = 0;
    for (int frame = 0; frame < 60; ++frame) {
        room->sent.clear();
        StepFrames();
        fewest = std::min(fewest, room->sent.size());
        most = std::max(most, room->sent.size());
    }
    // Thirty streaming views over a pass of six frames make five a frame. The bounds of 3 and 7
    // allow for uneven turns but not for frames of ten and none.
    EXPECT_GE(fewest, 3u);
    EXPECT_LE(most, 7u);
}

}  // namespace

}  // namespace tavrik
