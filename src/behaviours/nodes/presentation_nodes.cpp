/*
 * Turns texts, bubbles, dialogue, sounds, animations, camera changes and visibility into graph
 * nodes. Most of them do their work in OnStart: they resolve the referenced asset, check that it
 * has the needed part, act and succeed at once, even if what they started goes on longer. ShowText
 * and CameraLookAt instead run over many updates, count time in a timer and undo their effect when
 * they finish or are ended. Both write their timer to a record, and CameraLookAt adds the rotation
 * it has to give back. RegisterPresentationNodes registers the option enums and then the nodes.
 */
#include <cctype>
#include <optional>

#include "assets/gameplay/characters/in_game_template_catalogue.h"
#include "assets/gameplay/characters/x_character_asset.h"
#include "assets/gameplay/characters/x_controls.h"
#include "assets/model/x_asset.h"
#include "assets/model/x_assets.h"
#include "assets/parts/x_asset_animation.h"
#include "assets/parts/x_asset_dialogue.h"
#include "assets/parts/x_customizable_text.h"
#include "assets/parts/x_invisible_in_play.h"
#include "behaviours/graphs/tavrik_nodes.h"
#include "behaviours/nodes/behaviour_nodes.h"
#include "behaviours/player_speech_bubble_canvas.h"
#include "controls/cameras/cameras.h"
#include "controls/cameras/tavrik_camera.h"
#include "controls/controls.h"
#include "controls/schemes/controls_interface.h"
#include "controls/schemes/gameplay_controls.h"
#include "core/facades/tavrik_hud.h"
#include "core/sound/sound_manager.h"
#include "core/timing/routines.h"
#include "engine/io/enum_names.h"
#include "engine/io/json.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "ui/framework/notifications/show_text_on_screen_panel.h"
#include "ui/framework/ui_manager.h"

// What the player sees and hears: texts, bubbles, sounds, animations, the camera and visibility.
namespace tavrik::BehaviourNodes {
namespace {

// The names are data: PlaySound builds the name of the sound from them, so renaming an entry asks
// for a different sound. The values run from 0 to 31, and the range check in PlaySound must follow
// when entries are added.
enum class AmbientSoundsOptions {
    Alien,
    BarrenDungeon,
    Birds,
    Cave,
    City,
    Construction,
    Creepy_ambient_sound,
    Crowd,
    Danger,
    DraughtyHouse,
    EpicCombat,
    Farm,
    Field,
    Garden,
    Halloween_ambient_sound,
    Horror,
    HostileTerritory,
    Island,
    Meadow,
    Monsters,
    Parkour,
    PeacefulJourney,
    Playful,
    PrettyManor,
    River,
    Sea,
    Snow,
    Space,
    Spying,
    Swamp,
    Tension,
    Thunderstorm
};
// Each name is passed unchanged to the animator as a trigger, so the spelling matters. The values
// run from 0 to 17, the limit that PlayAnimation checks.
enum class TavrikAnimationOption {
    idle,
    jump,
    attack,
    take_damage,
    die,
    weapon_fist,
    weapon_sword,
    weapon_swordshield,
    weapon_twoswords,
    weapon_twohandedsword,
    weapon_rifle,
    weapon_pistol,
    weapon_bow,
    weapon_magicwand,
    weapon_magicwandshield,
    weapon_twomagicwands,
    weapon_twohandedmagicwand,
    weapon_shield
};
// The order matches the Schemes array in SetCamera, which is indexed by these values.
enum class CharacterCameraTypes { Firstperson, Thirdperson, Topdown };

// Opens the panel in the first update and closes it once the time is up. With 2 seconds and frames
// of 0.5, the first update opens it, the next three keep it and the fifth closes it.
class ShowText : public TavrikActionNode {
    // The enumerator is not called Text, because that would hide the inherited Text method used to
    // read the slot.
    enum Slots { TextSlot, Seconds };

public:
    NodeStatus OnStart() override {
        TavrikActionNode::OnStart();
        // Written as a negated comparison so that NaN is refused along with zero and negative
        // times. An empty text fails as well.
        return Text(TextSlot).empty() || !(Float(Seconds) > 0) ? NodeStatus::Failure : NodeStatus::Running;
    }
    NodeStatus OnUpdate() override {
        // Repeated on each update, because the text or the time may have changed since the start.
        if (Text(TextSlot).empty() || !(Float(Seconds) > 0)) {
            return NodeStatus::Failure;
        }
        // The opening update adds no time, so the count begins with the frame after it.
        if (!showing) {
            showing = true;
            timer = 0;
            UiManager::OpenPanel<ShowTextOnScreenPanel>(ShowTextOnScreenPanelData{.TextToShow = Text(TextSlot)},
                                                        UiLayer::BelowPopup);
            return NodeStatus::Running;
        }
        timer += DeltaTime();
        if (timer < Float(Seconds)) {
            return NodeStatus::Running;
        }
        Close();
        return NodeStatus::Success;
    }
    /// Ended early, it takes its text away.
    void OnEnd() override { Close(); }
    void WriteRecord(Json& record) const override {
        Node::WriteRecord(record);
        record["Record"] = "TimerNodeSaveData";
        record["Timer"] = timer;
    }
    void ApplyRecord(const Json& record) override {
        Node::ApplyRecord(record);
        const float saved = record.value("Timer", 0.f);
        timer = std::isfinite(saved) ? saved : 0;
    }

private:
    void Close() {
        // Only a node that opened the panel closes it, so ending a node that has not shown
        // anything leaves another's text alone. It also makes the second call, from OnEnd after a
        // normal finish, do nothing.
        if (showing) {
            // The panel may already have been closed elsewhere, in which case only the flag is
            // cleared.
            if (const Ref<ShowTextOnScreenPanel> panel = UiManager::GetPanel<ShowTextOnScreenPanel>()) {
                UiManager::ClosePanel(*panel);
            }
        }
        showing = false;
    }

    // Seconds shown so far, the sum of the frame times since the panel was opened.
    float timer = 0;
    bool showing = false;
};

class ChangeText : public TavrikActionNode {
    enum Slots { Target, Specific, TextSlot };

public:
    NodeStatus OnStart() override {
        TavrikActionNode::OnStart();
        X_Asset* asset = nullptr;
        if (!AssetIn(Target, asset)) {
            return NodeStatus::Failure;
        }
        if (!asset->CustomizableText) {
            Validator().ShowMissingPart(*this, Target, "please reference a Custom Text asset.");
            return NodeStatus::Failure;
        }
        // Read once and captured by reference below, so the callback has to run before OnStart
        // returns. An empty text is passed on, which lets the node blank an object, whereas
        // ShowText refuses one.
        const std::string text = Text(TextSlot);
        SpecificExecutionHelper::Execute(
            asset,
            [&text](X_Asset& each) {
                if (each.CustomizableText) {
                    each.CustomizableText->SetText(text, false);
                }
            },
            Bool(Specific));
        return NodeStatus::Success;
    }
};

// Starts the bubble as a routine and succeeds at once, so the graph moves on without waiting for
// the duration.
class ShowSpeechBubble : public TavrikActionNode {
    enum Slots { Character, TextSlot, Duration };

public:
    NodeStatus OnStart() override {
        TavrikActionNode::OnStart();
        X_Asset* asset = nullptr;
        if (!AssetIn(Character, asset) || !IsFinite(Duration)) {
            return NodeStatus::Failure;
        }
        // The bubble is made on first use and kept on the asset, so later texts for the same asset
        // reuse it.
        if (!asset->SpeechBubble) {
            const Ref<InGameTemplateCatalogue> catalogue = InGameTemplateCatalogue::Instance();
            if (!catalogue) {
                return NodeStatus::Failure;
            }
            asset->SpeechBubble = catalogue->CharacterGui.NewSpeechBubble(*asset);
        }
        // Covers a catalogue that returned no bubble.
        if (!asset->SpeechBubble) {
            return NodeStatus::Failure;
        }
        Routines::StartRoutine(asset->SpeechBubble->ShowSpeechBubble(Text(TextSlot), *asset, Float(Duration)));
        return NodeStatus::Success;
    }
};

// Succeeds as soon as the dialogue is started and does not wait for the conversation to end.
class StartDialogue : public TavrikActionNode {
    enum Slots { Target };

public:
    NodeStatus OnStart() override {
        TavrikActionNode::OnStart();
        X_Asset* asset = nullptr;
        if (!AssetIn(Target, asset)) {
            return NodeStatus::Failure;
        }
        if (!asset->Dialogue) {
            Validator().ShowMissingPart(*this, Target, "please reference another object.");
            return NodeStatus::Failure;
        }
        // A dialogue part can exist without any data, so that case is told apart with its own
        // message.
        if (!asset->Dialogue->DialogueData) {
            Validator().ShowMissingPart(*this, Target, "please reference an object that contains dialogue.");
            return NodeStatus::Failure;
        }
        TavrikHud::StartAssetDialogue(asset);
        return NodeStatus::Success;
    }
};

class PlaySound : public TavrikActionNode {
    enum Slots { SoundName, Target };

public:
    NodeStatus OnStart() override {
        TavrikActionNode::OnStart();
        X_Asset* asset = nullptr;
        const int option = Int(SoundName);
        // The number comes from a slot and is cast to the enum later, so it is limited to the 32
        // options first.
        if (!AssetIn(Target, asset) || option < 0 || option > 31) {
            return NodeStatus::Failure;
        }
        // Without a sound manager nothing is heard, yet the node still succeeds, so the graph is
        // not held up by absent audio.
        if (const Ref<SoundManager> sounds = SoundManager::Instance()) {
            sounds->PlayBackgroundSoundAtPosition(GetSoundName(option), asset->transform->Position());
        }
        return NodeStatus::Success;
    }

    /// "BarrenDungeon" plays "Barren Dungeon"; a name with an underscore stays as it is.
    static std::string GetSoundName(int option) {
        const std::string name = EnumName(static_cast<AmbientSoundsOptions>(option));
        if (name.find('_') != std::string::npos) {
            return name;
        }
        std::string spaced;
        for (std::size_t i = 0; i < name.size(); ++i) {
            // Skipping the first letter avoids a leading space: "EpicCombat" becomes "Epic
            // Combat", while "Cave" stays "Cave". The cast is needed because std::isupper is
            // undefined for negative char values.
            if (i > 0 && std::isupper(static_cast<unsigned char>(name[i]))) {
                spaced += ' ';
            }
            spaced += name[i];
        }
        return spaced;
    }
};

class PlayAnimation : public TavrikActionNode {
    enum Slots { Target, Specific, Animation };

public:
    NodeStatus OnStart() override {
        TavrikActionNode::OnStart();
        X_Asset* asset = nullptr;
        if (!AssetIn(Target, asset)) {
            return NodeStatus::Failure;
        }
        if (!asset->Anim) {
            Validator().ShowMissingPart(*this, Target, "please reference a character.");
            return NodeStatus::Failure;
        }
        const int option = Int(Animation);
        // Checked before the cast to the enum, so only numbers with an enumerator are turned into
        // a trigger.
        if (option < 0 || option > 17) {
            return NodeStatus::Failure;
        }
        const std::string trigger = GetAnimationName(option);
        SpecificExecutionHelper::Execute(
            asset,
            [&trigger](X_Asset& each) {
                // The check above covers only the referenced asset, so others handed to the
                // callback are skipped if they have no animation part.
                if (each.Anim) {
                    each.Anim->Play(trigger, false);
                }
            },
            Bool(Specific));
        return NodeStatus::Success;
    }

    /// The animator's trigger of an option.
    static std::string GetAnimationName(int option) { return EnumName(static_cast<TavrikAnimationOption>(option)); }
};

// Takes over the camera's rotation for a time and then gives it back. The rotation is saved in the
// first update that finds a camera, the camera is turned to the target in each update, and Restore
// ends it. With 1 second and frames of 0.25, four updates look at the target and the fifth
// restores.
class CameraLookAt : public TavrikActionNode {
    enum Slots { Target, Duration };

public:
    NodeStatus OnStart() override {
        TavrikActionNode::OnStart();
        timer = 0;
        // Drops a rotation left from an earlier run, so that the first update saves the current
        // one.
        startLocalRot.reset();
        return Validator().IsValidReference(*this, Target) && IsFinite(Duration) ? NodeStatus::Running
                                                                                 : NodeStatus::Failure;
    }
    NodeStatus OnUpdate() override {
        TavrikCamera* camera = Cameras::ActiveTavrikCamera.Get();
        if (!camera) {
            return NodeStatus::Failure;
        }
        // Must happen before LookAt turns the camera, and only once, or the rotation given back
        // would be the one this node had set. One restored from a record is kept for the same
        // reason.
        if (!startLocalRot) {
            startLocalRot = camera->transform->LocalRotation();
        }
        // Switched off while the node runs, and on again in Restore.
        camera->IsRotationEnabled = false;
        if (timer < Float(Duration)) {
            // Looked up on every update, so the camera follows a moving target and a reference
            // that has gone is noticed. The cast also gives null for an object that has no place
            // in the scene.
            const auto* target = dynamic_cast<SceneObject*>(ObjectIn(Target));
            if (!target) {
                // The target went away: the camera is given back.
                Restore();
                return NodeStatus::Failure;
            }
            camera->transform->LookAt(target->transform->Position());
            timer += DeltaTime();
            return NodeStatus::Running;
        }
        Restore();
        return NodeStatus::Success;
    }
    // After a normal finish this does nothing, because Restore has already cleared the saved
    // rotation.
    void OnEnd() override { Restore(); }
    void WriteRecord(Json& record) const override {
        Node::WriteRecord(record);
        record["Record"] = "CameraLookAtNodeSaveData";
        record["Timer"] = timer;
        // Written only once a rotation has been saved. A node recorded before its first update has
        // none, and saves one after loading.
        if (startLocalRot) {
            record["StartLocalRot"] = {startLocalRot->x, startLocalRot->y, startLocalRot->z, startLocalRot->w};
        }
    }
    void ApplyRecord(const Json& record) override {
        Node::ApplyRecord(record);
        const float saved = record.value("Timer", 0.f);
        timer = std::isfinite(saved) ? saved : 0;
        // Without the entry, or with one of another shape, the saved rotation is left as it was.
        // The four numbers are read in the order in which WriteRecord puts them: x, y, z, w.
        const Json rotation = record.value("StartLocalRot", Json());
        if (rotation.is_array() && rotation.size() == 4 && rotation[0].is_number()) {
            startLocalRot = Quaternion{rotation[0].get<float>(), rotation[1].get<float>(), rotation[2].get<float>(),
                                       rotation[3].get<float>()};
        }
    }

private:
    void Restore() {
        TavrikCamera* camera = Cameras::ActiveTavrikCamera.Get();
        // Acts only if a rotation was saved, so a node that has not touched the camera does not
        // switch its rotation on.
        if (camera && startLocalRot) {
            camera->IsRotationEnabled = true;
            camera->transform->SetLocalRotation(*startLocalRot);
        }
        // Cleared even when there is no camera, so an old rotation is not applied to a later one.
        startLocalRot.reset();
    }

    float timer = 0;
    // Also the mark that the camera has been taken over: empty before the first update and after
    // Restore.
    std::optional<Quaternion> startLocalRot;
};

class SetCamera : public TavrikActionNode {
    enum Slots { Character, Type };

public:
    NodeStatus OnStart() override {
        TavrikActionNode::OnStart();
        X_Asset* asset = nullptr;
        // The order matters, as each test guards the pointer used by the next. Only a character
        // that the local player is controlling right now can change its camera.
        if (!AssetIn(Character, asset) || !asset->CharacterAsset || !asset->FactionAsset ||
            !asset->FactionAsset->Controls || !asset->FactionAsset->Controls->IsCurrentlyPlayedByMe) {
            return NodeStatus::Failure;
        }
        // Indexed by CharacterCameraTypes, so Topdown, which is 2, selects the bird view scheme.
        static constexpr const char* Schemes[] = {"controlsinterfacefirstperson", "controlsinterfacethirdperson",
                                                  "controlsinterfacebirdview"};
        const int type = Int(Type);
        if (type < 0 || type > 2 || !Controls::GameplayControls) {
            return NodeStatus::Failure;
        }
        // The scheme is found first, so that a missing one leaves the controls running.
        ControlsInterface* scheme = nullptr;
        // Empty entries are skipped, and the first scheme with the wanted slug is used.
        for (const Ref<ControlsInterface>& each : Controls::GameplayControls->controlsInterfaces) {
            if (each && each->slug == Schemes[type]) {
                scheme = each.Get();
                break;
            }
        }
        if (!scheme) {
            return NodeStatus::Failure;
        }
        X_Controls& controls = *asset->FactionAsset->Controls;
        // The controls are stopped while the old scheme is still the active one. Setting the new
        // scheme first would make the stop act on the wrong one.
        controls.StopControls();
        controls.SetActiveControls(scheme);
        controls.StartControls();
        return NodeStatus::Success;
    }
};

// Passes on the state from the slot and does not flip the current one, so running the node twice
// asks for the same visibility both times.
class SetVisibility : public TavrikActionNode {
    enum Slots { Target, State };

public:
    NodeStatus OnStart() override {
        TavrikActionNode::OnStart();
        X_Asset* asset = nullptr;
        if (!AssetIn(Target, asset)) {
            return NodeStatus::Failure;
        }
        // Visibility is changed through this part, so an asset without it is refused with a
        // message.
        if (!asset->InvisibleInPlay) {
            Validator().ShowMissingPart(*this, Target, "please reference another object.");
            return NodeStatus::Failure;
        }
        asset->InvisibleInPlay->ForceVisibility(Bool(State));
        return NodeStatus::Success;
    }
};

}  // namespace

// As in the classes, slots are listed in the order of each Slots enum. PlaySound puts the sound
// before the target, so its list does too, and swapping the two would make the node read the wrong
// slot.
void RegisterPresentationNodes() {
    // These names are the ones the EnumSlot calls below refer to, so both sides must be changed
    // together.
    GraphEnums::Register<AmbientSoundsOptions>("AmbientSoundsOptions");
    GraphEnums::Register<TavrikAnimationOption>("TavrikAnimationOption");
    GraphEnums::Register<CharacterCameraTypes>("CharacterCameraTypes");
    // Here TextSlot is the function that describes a slot, not the enumerator of the same name
    // inside the classes.
    Add<ShowText>({"2bda9efc61fa4d9a74a069aae5f6df4c", "ShowText", "Text on Screen", "Action", "Icons/icon-text",
                   "Show a Text on the screen.", "Show text [text] on screen for [seconds] seconds"},
                  {TextSlot("Text"), FloatSlot("Seconds")});
    Add<ChangeText>(
        {"f72a5134c096da21119682557a64d71d", "ChangeText", "Text on Object", "Action", "Icons/icon-text",
         "Change Text of Custom Text object in the scene.", "Change text of [target] (specific [specific] ) to [text]"},
        {ObjectSlot("Target"), BoolSlot("Specific"), TextSlot("Text")});
    Add<ShowSpeechBubble>({"c98a520abd46b7f5971e7d656e8233b8", "ShowSpeechBubble", "Text Bubble", "Action",
                           "Icons/icon-bubble", "Show a speech bubble with Text above an object.",
                           "Show speech bubble for [Character] with text [text] and duration [Duration]"},
                          {ObjectSlot("Character"), TextSlot("Text"), FloatSlot("Duration")});
    Add<StartDialogue>({"b720e6a73b1182b103aab8c7879565b5", "StartDialogue", "Start Dialogue", "Action",
                        "Icons/icon-ondialog", "Starts a dialogue with an object.", "Start dialogue with [target]"},
                       {ObjectSlot("Target")});
    Add<PlaySound>({"4d356630ecddef95466c93a65ca465e1", "PlaySound", "Play Sound", "Action", "Icons/icon-sound",
                    "Play a sound on an object.", "Play [soundName] on object [target]"},
                   {EnumSlot("SoundName", "AmbientSoundsOptions"), ObjectSlot("Target")});
    Add<PlayAnimation>(
        {"a5f4e65948f8ee5a6ea4067bb1c1b12b", "PlayAnimation", "Play Animation", "Action", "Icons/icon-play",
         "Play an animation on a character object.", "Play [target] (specific [specific] ) [animation] animation"},
        {ObjectSlot("Target"), BoolSlot("Specific"), EnumSlot("Animation", "TavrikAnimationOption")});
    Add<CameraLookAt>(
        {"9beba7cf4aff50ea09d768e8b571585f", "CameraLookAt", "Camera look at", "Action", "Icons/icon-camera",
         "The Camera looks at an object.", "Camera look at [Target] for [duration] seconds"},
        {ObjectSlot("Target"), FloatSlot("Duration")});
    Add<SetCamera>({"fb3ae676a853f8be6791f004c43c2c5b", "SetCamera", "Change Camera", "Action", "Icons/icon-camera",
                    "Change the camera type of a playable object.", "Change [Character] camera to [type]"},
                   {ObjectSlot("Character"), EnumSlot("Type", "CharacterCameraTypes")});
    Add<SetVisibility>(
        {"62756199eb2a7f30cf27f45eaad9cff4", "SetVisibility", "Toggle Visibility", "Action", "Icons/icon-visibility",
         "Toggle the visibility of an object.", "Toggle [target] visibility to [state]"},
        {ObjectSlot("Target"), BoolSlot("State")});
}

}  // namespace tavrik::BehaviourNodes
