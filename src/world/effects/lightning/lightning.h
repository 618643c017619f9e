#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace tavrik {

class Branch;
class LineRenderer;
class Light;
class LightningSource;
class Material;
class Segment;
class SoundClip;
class SoundSource;
class Sounds;
class Texture;

/// The fast square roots of the lightning: rough, and exact at 0.
namespace Calculator::Math {
/// A first guess from the bits of the number, without refinement.
float Sqrt(float z);
/// One step of Newton's method on the inverse root; within a fraction of a percent.
float Sqrt2(float z);
/// Divided by its Sqrt2 length, which `length` receives.
Vector3 Normalize(Vector3 v, float* length = nullptr);
}  // namespace Calculator::Math

/// One bolt of a strike chain: the segments from one target to the next, in order.
class Bolt : public Component {
public:
    static void Describe(Fields<Bolt>&) {}

    std::vector<Ref<Segment>> allSegmentsInBolt;

    /// Every segment back into its source's pool.
    void ClearSegments();
};

/// A piece of a bolt: a textured strip from its start joint to its end joint that jitters, streams and sprouts
/// branches.
class Segment : public Component {
public:
    static void Describe(Fields<Segment>& fields);

    Ref<Transform> point1, point2;
    Ref<Light> lamp;
    Ref<LightningSource> lightningSource;
    Vector3 chainPositioner;
    Vector3 endingPoint;
    Ref<Transform> target;
    bool fading = false;
    float fadeLengthMultiplier = 3;
    float branchingTime = 0;
    std::vector<Ref<Branch>> allBranchesInSegment;
    float endScale = 1;

    void Initialize(LightningSource& source);
    void InPool();
    void FromPoolInBolt(Bolt& bolt);
    void FromBoltInPool(Bolt& bolt);
    void Prepare();
    void LateLoop();
    void Positioning();
    void Coloring();
    void Drawing();
    void CheckColoring();
    void CheckDrawing();
    void Streaming();
    void Branching(float time);
    void CreateBranch(float time);
    /// With the fade, it dims over a while before it goes back to the pool.
    void Disappear(Bolt& bolt, bool fadeEffect);
    void EndFading();
    float FadeTime() const { return fadeTime; }

private:
    void Update() override;
    void Redraw();

    Ref<LineRenderer> strip;
    std::shared_ptr<Material> material;
    std::shared_ptr<Texture> textureStyle;
    float branchCreationCounter = 0;
    float segmentLength = 0;
    float fadeTime = 0;
    float fadeLeft = 0;
    bool fadeTextureDue = false;
    Color oldColor;
    bool oldThinStyle = false;
    bool oldDarkStyle = false;
};

/// A short fork off a segment, that lives a tenth of a second.
class Branch : public Component {
public:
    static void Describe(Fields<Branch>& fields);

    float fadeTime = 0.2f;
    float fadeTimeMax = 0.2f;
    Ref<Transform> sceleton;
    std::vector<Ref<Transform>> points;
    Ref<LightningSource> lightningSource;
    Ref<Segment> segment;
    float startOffsetY = 0;
    float w = 0.03f;

    void Initialize(LightningSource& source);
    void SceletonSetup();
    void InPool();
    void FromPoolInSegment(Segment& owner, float time);
    void FromSegmentInPool(Segment& owner);
    void Prepare();
    void LateLoop();
    void Whizz();
    void Disappear();

private:
    void Redraw();

    Ref<LineRenderer> strip;
    std::shared_ptr<Material> material;
};

/// The sounds of a source: an impact, flickers, and two streaming hums whose balance follows the branching.
class Sounds : public Component {
public:
    static void Describe(Fields<Sounds>& fields);

    std::shared_ptr<SoundClip> soundImpact;
    std::vector<std::shared_ptr<SoundClip>> soundsFlicker;
    Ref<SoundSource> soundStreamHigh;
    Ref<SoundSource> soundStreamLow;
    Ref<SoundSource> sound;

    void Init(SoundSource* oneShots);
    void PlaySound(const std::shared_ptr<SoundClip>& clip);
    void PlayRandomSound(const std::vector<std::shared_ptr<SoundClip>>& clips);
    static float PitchFlicker();
    void PlayStreamSound();
    void BalanceStreamSound(float branchAmount);
    void PitchStreamSound(float flickeringStrength);
    void StopStreamSound();
};

/// Draws electric bolts from its object along a chain of targets, continuously, once, or at random moments.
class LightningSource : public Component {
public:
    static void Describe(Fields<LightningSource>& fields);

    enum class Presets { cartoonEnergyStream, cartoonImpactBolt, cartoonFeralBolt, realisticLightning, CUSTOM };

    static constexpr int numberOfSegmentsInPool = 50;
    static constexpr int numberOfBranchesInPool = 50;
    static constexpr int minNumberOfSegments = 2;

    std::vector<Ref<Transform>> targets;
    std::vector<std::string> callMethodOnImpact;
    std::vector<bool> callMethodOnImpactBool;
    bool strike = false;
    bool strikeBool = false;
    bool strikeRandomly = false;
    int strikeRandomlyRate = 100;
    bool soundOn = true;
    Presets presets = Presets::CUSTOM;
    Color color = Color::White;
    bool thinStyle = false;
    bool darkStyle = false;
    bool fadeEffect = true;
    float segmentSize = 5;
    float flickeringStrength = 1;
    float streamingSpeed = 1;
    float branchAmount = 10;
    bool freezeShape = false;
    int framerate = 10;

    float impactTimeForOne = 0.1f;
    float branchCreationMoment = 10;

    void StrikeOnce();
    void Strike();
    void StrikeRandomly();
    void StrikeAction();
    void UpdateTargetsList();
    void GetPresetValues(Presets preset);
    Vector3 GetFlickerOffset() const;
    void LoadTextures();

    std::shared_ptr<Texture> textureNormal, textureFade, textureThin, textureDark;
    Ref<Transform> pool, poolBranches;
    std::vector<Ref<Segment>> allSegmentsInPool;
    std::vector<Ref<Branch>> allBranchesInPool;
    std::vector<Ref<Bolt>> allBolts;
    std::vector<Ref<Segment>> allSegmentsTogether;
    std::vector<Ref<Branch>> allBranchesTogether;
    bool IsStriking() const { return striking; }
    bool striking = false;
    Ref<Sounds> sounds;

private:
    struct Look {
        Color color;
        bool thinStyle, darkStyle, fadeEffect, freezeShape;
        float segmentSize, flickeringStrength, streamingSpeed, branchAmount;
    };

    void OnWake() override;
    void Update() override;
    void OnDestroy() override;
    Look CurrentLook() const;
    void Apply(const Look& look);
    void WatchPreset();
    void EndStrike();
    Ref<Bolt> MakeBolt(int index);

    Presets oldPreset = Presets::cartoonEnergyStream;
    Look saved{};
    bool watcherStarted = false;
    double nextWatch = 0;
    double endStrikeAt = -1;
    std::vector<Vector3> flickerOffsets;
};

}  // namespace tavrik
