/*
 * Draws lightning from a source through a list of targets, one bolt per target, out of segments
 * and side branches that are made once and then lent from two pools. LightningSource::Update
 * drives it: it watches the preset, ends or redraws the strike, then runs LateLoop on segments and
 * active branches. StrikeAction hands segments to bolts and sets their end points, which the
 * segments turn into lines. Fading runs in Segment::Update and ends with the segment back in the
 * pool. Initialize must come before any other use of a segment or branch, since it fills their
 * pool.
 */
#include "world/effects/lightning/lightning.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/audio/sound_clip.h"
#include "engine/audio/sound_source.h"
#include "engine/math/random.h"
#include "engine/render/effects/line_renderer.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/scene/transform.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "engine/templates/instantiate.h"

namespace tavrik {

namespace Calculator::Math {

// Halves the exponent by integer arithmetic on the float's bits, which gives a rough root: 4 gives
// exactly 2, but 2 gives 1.5 instead of 1.41. Zero is handled first, as its bits would yield a
// tiny positive number. z must not be negative.
float Sqrt(float z) {
    if (z == 0) {
        return 0;
    }
    auto i = std::bit_cast<std::int32_t>(z);
    i = ((i - 0x800000) >> 1) + 0x20000000;
    return std::bit_cast<float>(i);
}

// Estimates 1/sqrt(z) from the bits, sharpens it with one Newton step and multiplies by z: for 4
// that is about 0.5 * 4 = 2. The result is off by less than 0.2 percent, which is closer than
// Sqrt. z must not be negative.
float Sqrt2(float z) {
    if (z == 0) {
        return 0;
    }
    const float half = 0.5f * z;
    const std::int32_t i = 0x5F375A86 - (std::bit_cast<std::int32_t>(z) >> 1);
    float y = std::bit_cast<float>(i);
    y = y * (1.5f - half * y * y);
    return y * z;
}

Vector3 Normalize(Vector3 v, float* length) {
    const float size = Sqrt2(v.x * v.x + v.y * v.y + v.z * v.z);
    if (length) {
        *length = size;
    }
    // A zero vector stays zero instead of being divided by 0; other results have a length near 1,
    // not exactly 1, because of Sqrt2.
    return size > 0 ? v / size : Vector3::Zero;
}

}  // namespace Calculator::Math

TAVRIK_REGISTER(Bolt);
TAVRIK_REGISTER(Segment);
TAVRIK_REGISTER(Branch);
TAVRIK_REGISTER(Sounds);
TAVRIK_REGISTER(LightningSource);

namespace {

constexpr int PresetCount = 4;

struct PresetLook {
    Color color;
    bool thinStyle, darkStyle, fadeEffect, freezeShape;
    float segmentSize, flickeringStrength, streamingSpeed, branchAmount;
};

// The rows are picked by the value of Presets, so their order has to match that enum. CUSTOM has
// no row, and GetPresetValues returns before it would look one up.
constexpr PresetLook PresetLooks[PresetCount] = {
    {{1, 0, 1, 1}, false, false, true, false, 10, 1, 2, 10},
    {{1, 1, 1, 1}, false, false, true, false, 7, 1, 0, 10},
    {{0, 1, 1, 1}, false, true, true, false, 12, 1.5f, 10, 50},
    {{1, 1, 1, 1}, true, false, true, true, 8, 1.2f, 1, 30},
};

Quaternion LookWithYaw(Vector3 from, Vector3 to) {
    const Vector3 along = to - from;
    if (along.LengthSquared() < 1e-12f) {
        return {};
    }
    // Within about 8 degrees of the vertical, Up is nearly parallel to the line and would leave
    // the roll ill-defined, so Forward takes its place. The quarter turn after that lays the x
    // axis, not z, along the line.
    const Vector3 up = std::abs(along.Normalized().y) > 0.99f ? Vector3::Forward : Vector3::Up;
    return Quaternion::LookRotation(along, up) * Quaternion::Euler(0, 90, 0);
}

}  // namespace

void Bolt::ClearSegments() {
    // Loops over a copy, because FromBoltInPool erases from the bolt's own list. The clear at the
    // end drops entries whose segment no longer exists.
    for (const Ref<Segment>& segment : std::vector(allSegmentsInBolt)) {
        if (segment) {
            segment->FromBoltInPool(*this);
        }
    }
    allSegmentsInBolt.clear();
}

// Segment.

void Segment::Describe(Fields<Segment>& fields) {
    fields.Add("fadeLengthMultiplier", &Segment::fadeLengthMultiplier);
}

void Segment::Initialize(LightningSource& source) {
    lightningSource = &source;
    point1 = transform->Find("point1");
    point2 = point1 ? point1->Find("point2") : nullptr;
    lamp = GetComponentInChildren<Light>(Include::Inactive);
    strip = GetComponentInChildren<LineRenderer>(Include::Inactive);
    if (strip) {
        material = strip->OwnMaterial();
    }
    branchCreationCounter = Random::Range(0.0f, source.branchCreationMoment);
    Coloring();
    Drawing();
    InPool();
}

// Segments join the pool at the back and are taken from the front, so the one that has rested
// longest goes first. A segment in a bolt has to leave that bolt's list before this, as
// FromBoltInPool sees to.
void Segment::InPool() {
    if (const Ref<LightningSource> source = lightningSource) {
        transform->SetParent(source->pool);
        source->allSegmentsInPool.push_back(this);
    }
    sceneObject->SetActive(false);
}

void Segment::FromPoolInBolt(Bolt& bolt) {
    const Ref<LightningSource> source = lightningSource;
    std::erase(source->allSegmentsInPool, Ref<Segment>(this));
    transform->SetParent(bolt.transform);
    bolt.allSegmentsInBolt.push_back(this);
    sceneObject->SetActive(true);
    Prepare();
}

void Segment::FromBoltInPool(Bolt& bolt) {
    std::erase(bolt.allSegmentsInBolt, Ref<Segment>(this));
    fading = false;
    InPool();
}

// Clears what the last use left behind. The end points are still the old ones here; StrikeAction
// sets new ones in the same update, and LateLoop then places the segment again.
void Segment::Prepare() {
    branchingTime = 0.5f;
    fading = false;
    Coloring();
    Drawing();
    Positioning();
}

void Segment::Update() {
    if (fading) {
        if (fadeTextureDue && material && lightningSource) {
            fadeTextureDue = false;
            material->SetMainTexture(lightningSource->textureFade);
        }
        fadeLeft -= Clock::DeltaTime();
        if (material) {
            Color tint = lightningSource ? lightningSource->color : Color::White;
            // Alpha is the time left over 0.3 s, so 0.15 s left shows at half strength. The max
            // keeps the last step from going below 0.
            tint.a = std::max(fadeLeft, 0.0f) / 0.3f;
            material->SetMainColor(tint);
        }
        if (fadeLeft <= 0) {
            EndFading();
        }
    }
}

// Called from LightningSource::Update, for pooled segments too, so that these also follow changes
// of colour and style. A fading segment keeps its place and texture, but its branching time still
// runs down.
void Segment::LateLoop() {
    if (!fading) {
        Positioning();
        CheckColoring();
        CheckDrawing();
        Streaming();
        Branching(branchingTime);
    }
    branchingTime -= Clock::DeltaTime();
}

void Segment::Positioning() {
    // The segment moves first and point2 after it, as point2 hangs below it and would be carried
    // along.
    transform->SetPosition(chainPositioner);
    if (target) {
        transform->SetRotation(LookWithYaw(chainPositioner, endingPoint));
    }
    if (point2) {
        point2->SetPosition(endingPoint);
        point2->SetLocalEulerAngles(Vector3::Zero);
        point2->SetLocalScale(Vector3::One * endScale);
    }
    Redraw();
}

void Segment::Redraw() {
    if (!strip || !point1 || !point2) {
        return;
    }
    strip->inWorldSpace = true;
    strip->points = {point1->Position(), point2->Position()};
    strip->endWidth = strip->startWidth * endScale;
}

void Segment::Coloring() {
    const Ref<LightningSource> source = lightningSource;
    if (!source || !material) {
        return;
    }
    Color tint = source->color;
    tint.a = 1;
    material->SetMainColor(tint);
    if (lamp) {
        lamp->SetEnabled(false);
    }
}

void Segment::CheckColoring() {
    const Ref<LightningSource> source = lightningSource;
    if (!source) {
        return;
    }
    const Color now = source->color;
    const float difference = (now.r - oldColor.r) * (now.r - oldColor.r) + (now.g - oldColor.g) * (now.g - oldColor.g) +
                             (now.b - oldColor.b) * (now.b - oldColor.b) + (now.a - oldColor.a) * (now.a - oldColor.a);
    if (difference >= 1e-10f) {
        Coloring();
    }
    oldColor = now;
}

void Segment::Drawing() {
    const Ref<LightningSource> source = lightningSource;
    if (!source) {
        return;
    }
    textureStyle = source->thinStyle ? source->textureThin : source->textureNormal;
    // Dark wins over thin when both are set. textureStyle is kept for EndFading, which needs it to
    // replace the fade texture.
    if (source->darkStyle) {
        textureStyle = source->textureDark;
    }
    if (material && textureStyle) {
        material->SetMainTexture(textureStyle);
    }
}

void Segment::CheckDrawing() {
    const Ref<LightningSource> source = lightningSource;
    if (source && (source->thinStyle != oldThinStyle || source->darkStyle != oldDarkStyle)) {
        Drawing();
        oldThinStyle = source->thinStyle;
        oldDarkStyle = source->darkStyle;
    }
}

void Segment::Streaming() {
    if (material && lightningSource) {
        const Vector2 offset = material->TextureOffset();
        material->SetTextureOffset({offset.x + lightningSource->streamingSpeed * Clock::DeltaTime(), offset.y});
    }
}

void Segment::Branching(float time) {
    const Ref<LightningSource> source = lightningSource;
    if (time <= 0 || !source || !point1 || !point2) {
        return;
    }
    segmentLength = Distance(point1->Position(), point2->Position());
    // Longer segments branch more often: with branchAmount 10 and a length of 5 the counter gains
    // 50 a second, and reaches the threshold of 10 after 0.2 s. If the pool is empty then, the
    // counter starts over without a branch.
    branchCreationCounter += Clock::DeltaTime() * source->branchAmount * segmentLength;
    if (branchCreationCounter > source->branchCreationMoment) {
        branchCreationCounter = 0;
        if (!source->allBranchesInPool.empty()) {
            CreateBranch(time);
        }
    }
}

void Segment::CreateBranch(float time) {
    const Ref<LightningSource> source = lightningSource;
    const Ref<Branch> branch = source->allBranchesInPool.front();
    const Vector3 start = point1->Position(), end = point2->Position();
    const Vector3 at = Lerp(start, end, Random::Value());
    // This takes the branch out of the pool but leaves it parented to poolBranches, so switching
    // the segment off does not hide it.
    branch->FromPoolInSegment(*this, time);
    branch->transform->SetPosition(at);
    branch->transform->SetRotation(LookWithYaw(at, end) * Quaternion::Euler(Random::Range(-10.0f, 10.0f),
                                                                            Random::Range(-10.0f, 10.0f),
                                                                            Random::Range(-10.0f, 10.0f)));
}

void Segment::Disappear(Bolt& bolt, bool fadeEffect) {
    const Ref<LightningSource> source = lightningSource;
    fadeTime = fadeEffect && source ? source->impactTimeForOne * fadeLengthMultiplier : 0;
    if (!sceneObject->IsActiveInHierarchy() || !bolt.sceneObject->IsActiveInHierarchy()) {
        return;
    }
    // Without a fade the segment leaves the bolt at once, which changes allSegmentsInBolt, so a
    // caller must loop over a copy. With fadeEffect, an impactTimeForOne of 0.1 and a multiplier
    // of 3 give a fade of 0.3 s.
    if (fadeTime <= 0) {
        FromBoltInPool(bolt);
        return;
    }
    fading = true;
    fadeLeft = fadeTime;
    fadeTextureDue = true;
    if (lamp) {
        lamp->SetEnabled(false);
    }
}

void Segment::EndFading() {
    fading = false;
    if (material) {
        // The normal texture and full alpha are put back now, so that the next bolt does not get a
        // faded segment.
        material->SetMainTexture(textureStyle);
    }
    Coloring();
    if (const Ref<Bolt> bolt = transform->Parent() ? transform->Parent()->GetComponent<Bolt>() : nullptr) {
        FromBoltInPool(*bolt);
    } else {
        InPool();
    }
}

// Branch.

void Branch::Describe(Fields<Branch>& fields) {
    fields.Add("fadeTimeMax", &Branch::fadeTimeMax);
    fields.Add("w", &Branch::w);
}

void Branch::Initialize(LightningSource& source) {
    lightningSource = &source;
    strip = GetComponentInChildren<LineRenderer>(Include::Inactive);
    if (strip) {
        material = strip->OwnMaterial();
        startOffsetY = material->TextureOffset().y;
    }
    SceletonSetup();
    InPool();
}

void Branch::SceletonSetup() {
    sceleton = transform->Find("BranchModel/joint1/joint2");
    points.clear();
    if (const Ref<Transform> model = transform->Find("BranchModel")) {
        // Follows the first child down from BranchModel to the last joint. The shifts below are
        // made once per branch, so each keeps its own crooked shape, and a joint's shift also
        // moves the ones under it.
        for (Transform* point = model; point;) {
            points.push_back(point);
            point = point->ChildCount() > 0 ? point->Child(0).Get() : nullptr;
        }
    }
    for (const Ref<Transform>& point : points) {
        point->SetLocalPosition(point->LocalPosition() +
                                Vector3{Random::Range(-w, w), Random::Range(-w, w), Random::Range(-w, w)});
    }
}

void Branch::InPool() {
    if (const Ref<LightningSource> source = lightningSource) {
        transform->SetParent(source->poolBranches);
        source->allBranchesInPool.push_back(this);
    }
    sceneObject->SetActive(false);
}

void Branch::FromPoolInSegment(Segment& owner, float time) {
    const Ref<LightningSource> source = lightningSource;
    std::erase(source->allBranchesInPool, Ref<Branch>(this));
    segment = &owner;
    owner.allBranchesInSegment.push_back(this);
    fadeTime = std::min(fadeTimeMax, std::max(time, 0.0f) + fadeTimeMax);
    // Done while the branch is still inactive, so it is not shown with the colour and offset of
    // its last use.
    Prepare();
    sceneObject->SetActive(true);
}

void Branch::FromSegmentInPool(Segment& owner) {
    std::erase(owner.allBranchesInSegment, Ref<Branch>(this));
    segment = nullptr;
    InPool();
}

void Branch::Prepare() {
    fadeTime = fadeTimeMax;
    const Ref<LightningSource> source = lightningSource;
    if (material && source) {
        material->SetTextureOffset({source->freezeShape ? 1.0f : 0.5f, startOffsetY});
        material->SetMainColor(source->color);
    }
}

void Branch::LateLoop() {
    Whizz();
    Redraw();
}

// Time counts double, so a branch lasts half of fadeTimeMax. With fadeTimeMax 1 it lives 0.5 s,
// while the texture offset slides from 0.5 to about 0. A frozen shape starts at 1, holds still
// until half the count is left and ends near 0.75.
void Branch::Whizz() {
    fadeTime -= 2 * Clock::DeltaTime();
    const Ref<LightningSource> source = lightningSource;
    if (material && source && (!source->freezeShape || fadeTime < fadeTimeMax / 2)) {
        const Vector2 offset = material->TextureOffset();
        material->SetTextureOffset({offset.x - Clock::DeltaTime() / fadeTimeMax, offset.y});
    }
    if (fadeTime < 0) {
        fadeTime = fadeTimeMax;
        Disappear();
    }
}

void Branch::Redraw() {
    if (!strip) {
        return;
    }
    strip->inWorldSpace = true;
    strip->points.clear();
    for (const Ref<Transform>& point : points) {
        strip->points.push_back(point->Position());
    }
}

void Branch::Disappear() {
    // The owner may be gone by now; then there is no list to leave, and the branch goes directly
    // to the pool.
    if (const Ref<Segment> owner = segment) {
        FromSegmentInPool(*owner);
    } else {
        InPool();
    }
}

// Sounds.

void Sounds::Describe(Fields<Sounds>& fields) {
    fields.Add("soundImpact", &Sounds::soundImpact);
    fields.Add("soundsFlicker", &Sounds::soundsFlicker);
    fields.Add("soundStreamHigh", &Sounds::soundStreamHigh);
    fields.Add("soundStreamLow", &Sounds::soundStreamLow);
}

void Sounds::Init(SoundSource* oneShots) {
    sound = oneShots;
}

float Sounds::PitchFlicker() {
    return 1 + Random::Range(-0.2f, 0.2f);
}

void Sounds::PlaySound(const std::shared_ptr<SoundClip>& clip) {
    if (sound && clip) {
        sound->pitch = PitchFlicker();
        sound->PlayOnce(clip);
    }
}

void Sounds::PlayRandomSound(const std::vector<std::shared_ptr<SoundClip>>& clips) {
    if (clips.empty() || !sound || !sound->IsActiveAndEnabled()) {
        return;
    }
    sound->pitch = PitchFlicker();
    sound->PlayOnce(clips[Random::Range(0, static_cast<int>(clips.size()))]);
}

void Sounds::PlayStreamSound() {
    for (const Ref<SoundSource>& stream : {soundStreamHigh, soundStreamLow}) {
        if (stream && !stream->IsPlaying()) {
            stream->Play();
        }
    }
}

void Sounds::BalanceStreamSound(float branchAmount) {
    if (soundStreamLow) {
        // The two volumes add up to 1: a branchAmount of 10 gives low 0.8 and high 0.2, and 50
        // silences the low one. Amounts outside 0 to 50 give volumes outside 0 to 1.
        soundStreamLow->volume = 1 - branchAmount / 50;
    }
    if (soundStreamHigh) {
        soundStreamHigh->volume = branchAmount / 50;
    }
}

void Sounds::PitchStreamSound(float flickeringStrength) {
    for (const Ref<SoundSource>& stream : {soundStreamHigh, soundStreamLow}) {
        if (stream) {
            // A strength of 2.5 leaves the pitch at 1, and a strength of 1 gives 0.85.
            stream->pitch = (flickeringStrength - 2.5f) / 10 + 1;
        }
    }
}

void Sounds::StopStreamSound() {
    for (const Ref<SoundSource>& stream : {soundStreamHigh, soundStreamLow}) {
        if (stream) {
            stream->Stop();
        }
    }
}

// LightningSource.

void LightningSource::Describe(Fields<LightningSource>& fields) {
    fields.Add("targets", &LightningSource::targets);
    fields.Add("callMethodOnImpact", &LightningSource::callMethodOnImpact);
    fields.Add("callMethodOnImpactBool", &LightningSource::callMethodOnImpactBool);
    fields.Add("strike", &LightningSource::strike);
    fields.Add("strikeRandomly", &LightningSource::strikeRandomly);
    fields.Add("strikeRandomlyRate", &LightningSource::strikeRandomlyRate);
    fields.Add("soundOn", &LightningSource::soundOn);
    fields.Add("presets", &LightningSource::presets);
    fields.Add("color", &LightningSource::color);
    fields.Add("thinStyle", &LightningSource::thinStyle);
    fields.Add("darkStyle", &LightningSource::darkStyle);
    fields.Add("fadeEffect", &LightningSource::fadeEffect);
    fields.Add("segmentSize", &LightningSource::segmentSize);
    fields.Add("flickeringStrength", &LightningSource::flickeringStrength);
    fields.Add("streamingSpeed", &LightningSource::streamingSpeed);
    fields.Add("branchAmount", &LightningSource::branchAmount);
    fields.Add("freezeShape", &LightningSource::freezeShape);
    fields.Add("framerate", &LightningSource::framerate);
    fields.Method("StrikeOnce", &LightningSource::StrikeOnce);
    fields.Method("Strike", &LightningSource::Strike);
    fields.Method("StrikeRandomly", &LightningSource::StrikeRandomly);
}

void LightningSource::LoadTextures() {
    const auto load = [](const char* name) {
        return ResourceSet::App().Load<Texture>(std::string("X-LightningBolt/Textures/") + name);
    };
    textureNormal = load("Segment");
    textureFade = load("SegmentFade");
    textureThin = load("SegmentThin");
    textureDark = load("SegmentDark");
}

Ref<Bolt> LightningSource::MakeBolt(int index) {
    const Ref<SceneObject> object = Instantiate("X-LightningBolt/LightningBoltTemplate", transform);
    object->name = "BoltPart" + std::to_string(index);
    object->transform->SetLocalScale(Vector3::One);
    return object->GetOrAddComponent<Bolt>();
}

// The order matters: textures and pools come first, then the segments and branches are made and
// collected, and after that Initialize is run, which needs the former and switches each one off.
void LightningSource::OnWake() {
    impactTimeForOne = 0.1f;
    branchCreationMoment = 10;
    LoadTextures();
    pool = transform->Find("Pool");
    poolBranches = transform->Find("PoolBranches");
    if (!pool) {
        pool = SceneObject::Create("Pool", transform)->transform;
    }
    if (!poolBranches) {
        poolBranches = SceneObject::Create("PoolBranches", transform)->transform;
    }
    if (const Ref<Transform> soundObject = transform->Find("Sound")) {
        sounds = soundObject->GetComponent<Sounds>();
        if (sounds) {
            sounds->Init(soundObject->GetComponent<SoundSource>());
        }
    }
    for (int count = 0; count < numberOfSegmentsInPool; ++count) {
        Instantiate("X-LightningBolt/LightningSegmentTemplate", pool);
    }
    for (int count = 0; count < numberOfBranchesInPool; ++count) {
        Instantiate("X-LightningBolt/LightningBranchTemplate", poolBranches)
            ->transform->SetLocalScale(Vector3::One * 2.4f);
    }
    for (int index = 0; index < static_cast<int>(targets.size()); ++index) {
        allBolts.push_back(MakeBolt(index));
    }
    flickerOffsets.clear();
    for (Segment* segment : GetComponentsInChildren<Segment>()) {
        allSegmentsTogether.emplace_back(segment);
    }
    for (Branch* branch : GetComponentsInChildren<Branch>()) {
        allBranchesTogether.emplace_back(branch);
    }
    for (const Ref<Segment>& segment : allSegmentsTogether) {
        segment->Initialize(*this);
    }
    for (const Ref<Branch>& branch : allBranchesTogether) {
        branch->Initialize(*this);
    }
    GetPresetValues(presets);
}

void LightningSource::OnDestroy() {
    // The segments' and branches' own materials go with their renderers.
    allSegmentsInPool.clear();
    allBranchesInPool.clear();
}

// CurrentLook and Apply have to cover the same fields, or a custom look would lose some when
// WatchPreset saves and restores it.
LightningSource::Look LightningSource::CurrentLook() const {
    return {color,       thinStyle,          darkStyle,      fadeEffect,  freezeShape,
            segmentSize, flickeringStrength, streamingSpeed, branchAmount};
}

void LightningSource::Apply(const Look& look) {
    color = look.color;
    thinStyle = look.thinStyle;
    darkStyle = look.darkStyle;
    fadeEffect = look.fadeEffect;
    freezeShape = look.freezeShape;
    segmentSize = look.segmentSize;
    flickeringStrength = look.flickeringStrength;
    streamingSpeed = look.streamingSpeed;
    branchAmount = look.branchAmount;
}

void LightningSource::GetPresetValues(Presets preset) {
    if (preset == Presets::CUSTOM) {
        return;
    }
    const PresetLook& look = PresetLooks[static_cast<int>(preset)];
    Apply({look.color, look.thinStyle, look.darkStyle, look.fadeEffect, look.freezeShape, look.segmentSize,
           look.flickeringStrength, look.streamingSpeed, look.branchAmount});
}

// A preset is copied here when the choice changes, so a field altered under a preset keeps its
// value until then. saved holds the custom look meanwhile: it is taken on leaving CUSTOM and put
// back on returning. A framerate of 10 means a look every 0.1 s.
void LightningSource::WatchPreset() {
    if (!watcherStarted) {
        watcherStarted = true;
        saved = CurrentLook();
        nextWatch = Clock::Now();
    }
    // With no frame rate the watcher waits for ever after its first look.
    if (Clock::Now() < nextWatch) {
        return;
    }
    nextWatch = framerate > 0 ? Clock::Now() + 1.0 / framerate : std::numeric_limits<double>::infinity();
    if (presets != oldPreset) {
        if (presets == Presets::CUSTOM) {
            Apply(saved);
        } else {
            if (oldPreset == Presets::CUSTOM) {
                saved = CurrentLook();
            }
            GetPresetValues(presets);
        }
    }
    oldPreset = presets;
}

Vector3 LightningSource::GetFlickerOffset() const {
    return {Random::Range(-flickeringStrength, flickeringStrength),
            Random::Range(-flickeringStrength, flickeringStrength),
            Random::Range(-flickeringStrength, flickeringStrength)};
}

void LightningSource::StrikeOnce() {
    strike = true;
    // A further call during the strike puts off its end rather than starting a second one.
    endStrikeAt = Clock::Now() + impactTimeForOne;
    if (soundOn && sounds) {
        if (strikeRandomly) {
            sounds->PlayRandomSound(sounds->soundsFlicker);
        } else {
            sounds->PlaySound(sounds->soundImpact);
        }
    }
}

// Toggles a lasting strike and sets no end time. On switching off, Update notices that striking is
// still set and calls EndStrike.
void LightningSource::Strike() {
    strike = !strike;
    strikeBool = strike;
    if (strike && soundOn && sounds) {
        sounds->PlayStreamSound();
    }
}

void LightningSource::StrikeRandomly() {
    strikeRandomly = !strikeRandomly;
}

// Surplus bolts are emptied but kept, so that a bolt's index goes on matching its target's and it
// can be used again when targets grows.
void LightningSource::UpdateTargetsList() {
    while (allBolts.size() < targets.size()) {
        allBolts.push_back(MakeBolt(static_cast<int>(allBolts.size())));
    }
    for (std::size_t index = allBolts.size(); index > targets.size(); --index) {
        if (allBolts[index - 1]) {
            allBolts[index - 1]->ClearSegments();
        }
    }
}

void LightningSource::StrikeAction() {
    UpdateTargetsList();
    // Set before the early return, so Update can still end a strike that has no targets.
    striking = true;
    if (targets.empty()) {
        return;
    }
    Vector3 start = transform->Position();
    for (std::size_t index = 0; index < targets.size(); ++index) {
        const Ref<Transform> target = targets[index];
        const Ref<Bolt> bolt = allBolts[index];
        if (!bolt) {
            continue;
        }
        if (!target) {
            // start is not moved here, so the next bolt sets out from the last target that exists.
            bolt->ClearSegments();
            continue;
        }
        if (index < callMethodOnImpactBool.size() && callMethodOnImpactBool[index] &&
            index < callMethodOnImpact.size()) {
            // StrikeAction runs in every update of a strike, so the target is notified repeatedly,
            // not once.
            target->sceneObject->Notify(callMethodOnImpact[index]);
        }
        const Vector3 end = target->Position();
        const float distance = Calculator::Math::Sqrt2((end - start).LengthSquared());
        // Rounded to the nearest whole: a distance of 34 with a segmentSize of 10 gives 3, unless
        // minNumberOfSegments is higher. The lower bound of 0.01 prevents a division by 0.
        const int count =
            std::max(minNumberOfSegments, static_cast<int>(std::nearbyint(distance / std::max(segmentSize, 0.01f))));
        while (static_cast<int>(bolt->allSegmentsInBolt.size()) < count && !allSegmentsInPool.empty()) {
            allSegmentsInPool.front()->FromPoolInBolt(*bolt);
        }
        while (static_cast<int>(bolt->allSegmentsInBolt.size()) > count) {
            bolt->allSegmentsInBolt.front()->FromBoltInPool(*bolt);
        }
        // The pool may have run dry, so the real count is used and fewer segments stretch over the
        // whole distance. With n = 0 the loops below do nothing.
        const int n = static_cast<int>(bolt->allSegmentsInBolt.size());
        // There are n + 1 joints, and the first and last keep a zero offset so that the bolt meets
        // its two end points. The rest are drawn anew in each update, which makes the bolt
        // flicker; freezeShape keeps them while the count fits.
        if (!(freezeShape && static_cast<int>(flickerOffsets.size()) == n + 1)) {
            flickerOffsets.assign(n + 1, Vector3::Zero);
            for (int j = 1; j < n; ++j) {
                flickerOffsets[j] = GetFlickerOffset();
            }
        }
        for (int k = 0; k < n; ++k) {
            Segment& segment = *bolt->allSegmentsInBolt[k];
            // Joint k + 1 ends this segment and starts the next, so the chain has no gaps. With n
            // = 4, segment 1 runs from a quarter to half of the way, apart from the offsets.
            segment.chainPositioner = start + (end - start) * (static_cast<float>(k) / n) + flickerOffsets[k];
            segment.endingPoint = start + (end - start) * (static_cast<float>(k + 1) / n) + flickerOffsets[k + 1];
            segment.target = target;
            segment.endScale = 1;
        }
        start = end;
    }
    // Has to follow the loop, which sets endScale to 1; it gives the end of the last bolt a taper.
    if (const Ref<Bolt> last = allBolts.empty() ? nullptr : allBolts.back(); last && !last->allSegmentsInBolt.empty()) {
        last->allSegmentsInBolt.back()->endScale = 0.5f;
    }
}

void LightningSource::EndStrike() {
    endStrikeAt = -1;
    striking = strike = strikeBool = false;
    if (sounds) {
        sounds->StopStreamSound();
    }
    // Makes a frozen shape be drawn anew for the next strike.
    flickerOffsets.clear();
    for (const Ref<Bolt>& bolt : allBolts) {
        if (!bolt) {
            continue;
        }
        // A copy, as Disappear may erase from the list.
        for (const Ref<Segment>& segment : std::vector(bolt->allSegmentsInBolt)) {
            if (segment && segment->IsActiveAndEnabled()) {
                segment->Disappear(*bolt, fadeEffect);
            }
        }
    }
}

void LightningSource::Update() {
    WatchPreset();
    if (endStrikeAt >= 0 && Clock::Now() >= endStrikeAt) {
        EndStrike();
    }
    if (strike) {
        StrikeAction();
        if (sounds) {
            sounds->BalanceStreamSound(branchAmount);
            sounds->PitchStreamSound(flickeringStrength);
        }
    } else if (striking) {
        EndStrike();
    }
    // A larger strikeRandomlyRate makes strikes rarer; the max keeps the range valid for 0 or
    // less. A strike set here is taken up by the next update.
    if (strikeRandomly && Random::Range(0, std::max(strikeRandomlyRate, 1)) == 0) {
        if (soundOn && sounds) {
            sounds->PlayRandomSound(sounds->soundsFlicker);
        }
        StrikeOnce();
    }
    // Comes after StrikeAction, so the new end points show in the same frame, and before the
    // branches, so that a branch made here is drawn at once.
    for (const Ref<Segment>& segment : allSegmentsTogether) {
        if (segment) {
            segment->LateLoop();
        }
    }
    for (const Ref<Branch>& branch : allBranchesTogether) {
        if (branch && branch->sceneObject->IsActiveInHierarchy()) {
            branch->LateLoop();
        }
    }
}

}  // namespace tavrik
