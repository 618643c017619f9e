/*
 * Emits, moves and draws particles on the processor. Start and Emit put a system into a shared
 * list through Wake; SimulateAll then steps each listed system after LateUpdate, and keeps it
 * while it or a child plays, else finishes it. A step moves the particles, emits new ones and
 * measures the bounds that WorldBounds gives out. Positions and velocities are in the object's
 * space when followsObject is set and in the world otherwise, so code that touches them has to
 * tell the two apart.
 */
#include "engine/render/effects/particle_system.h"

#include <algorithm>

#include "engine/math/random.h"
#include "engine/object/immortal.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/scene/frame_loop.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"

namespace tavrik {
namespace {

using SimulatedSystems = std::vector<Ref<ParticleSystem>>;

const FrameSystem simulateParticles{FramePhase::AfterLateUpdate, "particles", &ParticleSystem::SimulateAll};

/// From a particle's middle to its right and upper edges.
struct ParticleAxes {
    Vector3 right;
    Vector3 up;
};

// Halved because corners lie at the middle plus or minus these axes. At 90 degrees right becomes
// minus up and up becomes right, so positive angles turn clockwise as seen by the camera.
ParticleAxes TurnedAxes(ParticleAxes axes, float degrees, float size) {
    const float cosine = std::cos(degrees * DegreesToRadians) * size / 2;
    const float sine = std::sin(degrees * DegreesToRadians) * size / 2;
    return {axes.right * cosine - axes.up * sine, axes.right * sine + axes.up * cosine};
}

// The quad runs along the path and turns its width across the line of sight. A path of length 3
// with size 1 gives a half length of 2, so 4 in all. A particle at rest has no direction to
// normalize, and stands upright as a square.
ParticleAxes StretchedAxes(Vector3 path, Vector3 sight, float size) {
    const Vector3 along = path == Vector3::Zero ? Vector3::Up : path.Normalized();
    return {Cross(along, sight).Normalized() * (size / 2), (path + along * size) / 2};
}

}  // namespace

float FloatRange::Pick() const {
    // A fixed range takes no number from the random sequence.
    return min == max ? min : Random::Range(min, max);
}

void FieldCodec<FloatRange>::Read(FloatRange& range, const FieldReader& reader) {
    const std::vector<float> numbers = reader.Numbers(1, 2);
    // A single number serves as both ends, since front and back are then the same element.
    range = {numbers.front(), numbers.back()};
}

TAVRIK_REGISTER(ParticleSystem);

void ParticleSystem::Describe(Fields<ParticleSystem>& fields) {
    fields.Base<Renderer>();
    fields.Add("playOnEnable", &ParticleSystem::playOnEnable);
    fields.Add("loop", &ParticleSystem::loop);
    fields.Add("prewarm", &ParticleSystem::prewarm);
    fields.Add("duration", &ParticleSystem::duration);
    fields.Add("rate", &ParticleSystem::rate);
    fields.Add("burst", &ParticleSystem::burst);
    fields.Add("maxParticles", &ParticleSystem::maxParticles);
    fields.Add("simulationSpeed", &ParticleSystem::simulationSpeed);
    fields.Add("timeBase", &ParticleSystem::timeBase);
    fields.Add("stopAction", &ParticleSystem::stopAction);
    fields.Add("shape", &ParticleSystem::shape);
    fields.Add("radius", &ParticleSystem::radius);
    fields.Add("coneAngle", &ParticleSystem::coneAngle);
    fields.Add("boxSize", &ParticleSystem::boxSize);
    fields.Add("followsObject", &ParticleSystem::followsObject);
    fields.Add("startLifetime", &ParticleSystem::startLifetime);
    fields.Add("startSpeed", &ParticleSystem::startSpeed);
    fields.Add("startSize", &ParticleSystem::startSize);
    fields.Add("startRotation", &ParticleSystem::startRotation);
    fields.Add("spin", &ParticleSystem::spin);
    fields.Add("startColor", &ParticleSystem::startColor);
    fields.Add("palette", &ParticleSystem::palette);
    fields.Add("gravity", &ParticleSystem::gravity);
    fields.Add("drag", &ParticleSystem::drag);
    fields.Add("wind", &ParticleSystem::wind);
    fields.Add("flutter", &ParticleSystem::flutter);
    fields.Add("sizeOverLife", &ParticleSystem::sizeOverLife);
    fields.Add("colorOverLife", &ParticleSystem::colorOverLife);
    fields.Add("facing", &ParticleSystem::facing);
    fields.Add("stretch", &ParticleSystem::stretch);
    fields.Add("onStopped", &ParticleSystem::stopped);
    fields.Method("Play", &ParticleSystem::Play);
    fields.Method("Stop", &ParticleSystem::Stop);
    fields.Method("Emit", &ParticleSystem::Emit);
}

const std::shared_ptr<Material>& ParticleSystem::DefaultMaterial() const {
    static const auto soft = ResourceSet::App().Load<Material>("materials/particle");
    return soft;
}

void ParticleSystem::OnEnable() {
    // The flag outlasts disabling, so a hidden system stays hidden when it is enabled again, yet
    // can still start.
    if (!isHiddenFromCameras) {
        Renderer::OnEnable();
    }
    if (playOnEnable) {
        Start();
    }
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    // The system may still be in the shared list; a later SimulateAll takes it out through Finish,
    // which runs no stop action while the system is disabled.
    isEmitting = false;
    particles.clear();
}

void ParticleSystem::HideFromCameras() {
    isHiddenFromCameras = true;
    Renderer::OnDisable();
}

const Material& ParticleSystem::DrawnMaterial() const {
    // Asks MakeItem, so the answer is the material that Collect draws with; the bounds are left
    // empty because nothing here reads them.
    return *MakeItem({}).material;
}

void ParticleSystem::Play() {
    for (const Ref<ParticleSystem>& system : GetComponentsInChildren<ParticleSystem>()) {
        system->Start();
    }
}

void ParticleSystem::Stop() {
    for (const Ref<ParticleSystem>& system : GetComponentsInChildren<ParticleSystem>()) {
        // Living particles age out by themselves, so IsPlaying stays true until the last is gone.
        // Clear does the reverse: it removes particles but lets emission go on.
        system->isEmitting = false;
    }
}

void ParticleSystem::Clear() {
    for (const Ref<ParticleSystem>& system : GetComponentsInChildren<ParticleSystem>()) {
        system->particles.clear();
    }
}

bool ParticleSystem::IsPlaying() const {
    const auto plays = [](const ParticleSystem* system) { return system->isEmitting || !system->particles.empty(); };
    // Children count too, so a parent's stop action, which may destroy the whole object, waits for
    // their last particles.
    return plays(this) || std::ranges::any_of(GetComponentsInChildren<ParticleSystem>(), plays);
}

void ParticleSystem::Start() {
    // A loop that already emits keeps its place in the round. A system without loop starts its
    // round over, and its living particles stay.
    if (!IsActiveAndEnabled() || (isEmitting && loop)) {
        return;
    }
    isEmitting = true;
    isBurstDue = true;
    roundTime = 0;
    owedParticles = 0;
    Wake();
    constexpr int PrewarmSteps = 30;
    // Runs one longest lifetime ahead, so that the system appears already filled: a lifetime of 3
    // seconds makes 30 steps of 0.1.
    for (int step = 0; prewarm && loop && step < PrewarmSteps; ++step) {
        Simulate(startLifetime.max / PrewarmSteps);
    }
}

void ParticleSystem::Wake() {
    // The flag keeps a system in the list once, however often it is started; a second entry would
    // simulate it at double speed.
    if (!std::exchange(isSimulated, true)) {
        Immortal<SimulatedSystems>().emplace_back(this);
    }
}

void ParticleSystem::Emit(int count) {
    if (!IsActiveAndEnabled() || count <= 0) {
        return;
    }
    // What exceeds the limit is dropped, not owed: with 98 of 100 alive, a call for 5 adds 2.
    for (; count > 0 && std::ssize(particles) < maxParticles; --count) {
        particles.push_back(MakeParticle());
    }
    Wake();
}

void ParticleSystem::SimulateAll() {
    SimulatedSystems& simulated = Immortal<SimulatedSystems>();
    // Walks the old list while the shared one fills anew. A handler that wakes another system
    // during the walk thus appends to the new list without disturbing the loop. Empty references
    // are not carried over.
    for (const Ref<ParticleSystem>& system : std::exchange(simulated, {})) {
        if (!system) {
            continue;
        }
        // A negative speed counts as standing still, since ages must not run backwards.
        system->Simulate(DeltaTimeOf(system->timeBase) * std::max(system->simulationSpeed, 0.f));
        if (system->IsPlaying()) {
            simulated.push_back(system);
        } else {
            system->Finish();
        }
    }
}

void ParticleSystem::Finish() {
    // Reset before the stop action and the handlers, so that a Play from within them can enter the
    // list again.
    isSimulated = false;
    particles = {};
    if (!IsActiveAndEnabled()) {
        return;
    }
    if (stopAction == ParticleStopAction::Destroy) {
        Destroy(sceneObject);
    } else if (stopAction == ParticleStopAction::Deactivate) {
        sceneObject->SetActive(false);
    }
    stopped();
}

void ParticleSystem::Simulate(float seconds) {
    // Moving comes first, so that new particles are first seen at their launch point with age 0.
    // Measuring comes last, to take in both the moved and the new.
    Move(seconds);
    if (isEmitting) {
        EmitOverTime(seconds);
    }
    Measure();
}

void ParticleSystem::Move(float seconds) {
    const Vector3 fall = Vector3::Down * (gravity * seconds);
    // Gravity points down in the world, so it has to be turned into the object's space when
    // velocities are kept there.
    const Vector3 push = followsObject ? transform->InverseTransformDirection(fall) : fall;
    // Exponential decay does not depend on the step length: at drag 1, two steps of 0.5 seconds
    // keep the same 37% as one step of a second.
    const float kept = std::exp(-drag * seconds);
    for (Particle& particle : particles) {
        particle.age += seconds;
        particle.velocity = particle.velocity * kept + push;
        particle.position += (particle.velocity + wind) * seconds;
        particle.rotation += particle.spin * seconds;
        if (flutter != 0) {
            // Its lifetime and size give each particle a phase of its own.
            const float phase = particle.age * 2 + (particle.lifetime + particle.size) * 997;
            particle.position += Vector3{std::sin(phase), 0, std::cos(phase * 0.7f)} * (flutter * seconds);
        }
    }
    std::erase_if(particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

void ParticleSystem::EmitOverTime(float seconds) {
    // Fractions carry over: a rate of 10 with steps of 0.016 seconds owes 0.16 each time, so the
    // first particle comes at the seventh step and leaves 0.12. Without loop, time past the
    // duration earns nothing: 0.95 into a round of 1, a step of 0.1 counts as 0.05.
    owedParticles += rate * (loop ? seconds : Clamp(duration - roundTime, 0, seconds));
    const int due = FloorToInt(owedParticles);
    owedParticles -= static_cast<float>(due);
    Emit(due);
    Emit(std::exchange(isBurstDue, false) ? burst : 0);

    roundTime += seconds;
    if (roundTime >= duration) {
        // In a loop, 1.05 seconds of a 1 second round wrap to 0.05 and the next burst falls due. A
        // duration of 0 ends a round at every step, and is kept away from the division in
        // wrapping.
        roundTime = duration > 0 ? Repeat(roundTime, duration) : 0;
        isEmitting = isBurstDue = loop;
    }
}

Ray ParticleSystem::PickLaunch() const {
    const float turn = Random::Range(0.f, 2 * Pi);
    const Vector3 outwards{std::cos(turn), 0, std::sin(turn)};
    switch (shape) {
        case EmitterShape::Sphere: {
            const Vector3 direction = Random::OnUnitSphere();
            // The cube root fills the ball evenly: half the radius holds an eighth of the volume,
            // and the root of 1/8 is 0.5.
            return {direction * (radius * std::cbrt(Random::Value())), direction};
        }
        case EmitterShape::Circle:
            return {outwards * radius, outwards};
        case EmitterShape::Box:
            return {boxSize * (Vector3{Random::Value(), Random::Value(), Random::Value()} - Vector3::One / 2),
                    Vector3::Up};
        default: {
            // The square root spreads launches evenly over the disc. The same share sets the tilt,
            // so the middle goes straight up and the rim leans by the full coneAngle; at a share
            // of 0.5, 30 degrees become 15.
            const float share = std::sqrt(Random::Value());
            const float tilt = coneAngle * share * DegreesToRadians;
            return {outwards * (radius * share), (outwards * std::sin(tilt)).WithY(std::cos(tilt))};
        }
    }
}

float ParticleSystem::Scale() const {
    const Vector3 scale = Abs(transform->WorldScale());
    // Size is a single number, so the three axes are averaged: 1, 2 and 3 give 2. Absolute values
    // keep a mirrored object from shrinking it.
    return (scale.x + scale.y + scale.z) / 3;
}

Particle ParticleSystem::MakeParticle() const {
    const Ray launch = PickLaunch();
    const Vector3 velocity = launch.direction * startSpeed.Pick();
    // Particles in the world take on the object's place, turn and scale at birth and ignore its
    // later moves. Followers stay unscaled here because Collect applies the object's scale to
    // them.
    return {.position = followsObject ? launch.origin : transform->TransformPoint(launch.origin),
            .velocity = followsObject ? velocity : transform->LocalToWorld().TransformVector(velocity),
            .lifetime = startLifetime.Pick(),
            .size = startSize.Pick() * (followsObject ? 1 : Scale()),
            .rotation = startRotation.Pick(),
            .spin = spin.Pick(),
            .color = palette.empty() ? startColor
                                     : startColor * palette[Random::Range(0, static_cast<int>(palette.size()))]};
}

float ParticleSystem::SizeOf(const Particle& particle) const {
    return particle.size * (sizeOverLife ? sizeOverLife->Evaluate(InverseLerp(0, particle.lifetime, particle.age)) : 1);
}

Color ParticleSystem::ColorOf(const Particle& particle) const {
    if (colorOverLife.empty()) {
        return particle.color;
    }
    const int last = static_cast<int>(colorOverLife.size()) - 1;
    // With 3 colors, three quarters of a life gives place 1.5: halfway from the second to the
    // third. At the very end, the limit on stop + 1 keeps the index inside the list.
    const float place = InverseLerp(0, particle.lifetime, particle.age) * static_cast<float>(last);
    const int stop = std::clamp(FloorToInt(place), 0, last);
    return particle.color *
           Lerp(colorOverLife[stop], colorOverLife[std::min(stop + 1, last)], place - static_cast<float>(stop));
}

void ParticleSystem::Measure() {
    // Starts at a real particle, so that the box does not stretch to the origin for no reason.
    Vector3 lowest = particles.empty() ? Vector3::Zero : particles.front().position;
    Vector3 highest = lowest;
    float largest = 0;
    for (const Particle& particle : particles) {
        lowest = Min(lowest, particle.position);
        highest = Max(highest, particle.position);
        largest = std::max(largest, particle.size);
    }
    // Takes the curve's highest point, whatever the particles' ages, and never less than the
    // starting size. Without a curve the span is empty.
    float growth = 1;
    for (const Vector2 point : sizeOverLife ? std::span(sizeOverLife->points) : std::span<Vector2>()) {
        growth = std::max(growth, point.y);
    }
    reach = Bounds::FromCorners(lowest, highest);
    // A square's corner is about 0.71 of its size from the middle, so a margin of one full size
    // covers every rotation. Stretched particles get more, reckoned from the fastest launch.
    reach.extents +=
        Vector3::One * (largest * growth + (facing == ParticleFacing::Velocity ? startSpeed.max * stretch : 0));
}

Bounds ParticleSystem::WorldBounds() const {
    if (particles.empty()) {
        return {transform->Position()};
    }
    return followsObject ? reach.Transformed(transform->LocalToWorld()) : reach;
}

void ParticleSystem::Collect(DrawList& list) {
    if (particles.empty()) {
        return;
    }
    const Transform& eye = *list.camera.transform;
    // Particles facing up lie flat in the world's x-z plane. The others share the camera's own
    // axes, so they are parallel to its picture and not turned towards its position one by one.
    const ParticleAxes flat = facing == ParticleFacing::Up ? ParticleAxes{Vector3::Right, Vector3::Forward}
                                                           : ParticleAxes{eye.Right(), eye.Up()};
    const Matrix4 toWorld = followsObject ? transform->LocalToWorld() : Matrix4();
    const float scale = followsObject ? Scale() : 1;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    for (const Particle& particle : particles) {
        const Vector3 middle = toWorld.TransformPoint(particle.position);
        const float size = SizeOf(particle) * scale;
        // Particles that face their velocity take their direction from the path, wind included,
        // and ignore their rotation.
        const auto [right, up] = facing == ParticleFacing::Velocity
                                     ? StretchedAxes(toWorld.TransformVector(particle.velocity + wind) * stretch,
                                                     middle - eye.Position(), size)
                                     : TurnedAxes(flat, particle.rotation, size);
        const Color32 color = ColorOf(particle).ToBytes();
        const auto first = static_cast<std::uint32_t>(vertices.size());
        // The corners run lower left, upper left, upper right, lower right, and uv * 2 - 1 turns
        // 0..1 into -1..1 along the axes. The two triangles share the diagonal from the first
        // corner to the third.
        for (const Vector2 uv : {Vector2{0, 0}, {0, 1}, {1, 1}, {1, 0}}) {
            vertices.push_back(
                {.position = middle + right * (uv.x * 2 - 1) + up * (uv.y * 2 - 1), .color = color, .uv = uv});
        }
        indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    geometry.Set(vertices, indices);
    DrawItem item = MakeItem(WorldBounds());
    item.geometry = &geometry;
    list.Add(item);
}

}  // namespace tavrik
