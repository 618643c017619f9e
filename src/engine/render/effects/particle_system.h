#pragma once

#include "engine/animation/curve.h"
#include "engine/animation/tween.h"
#include "engine/render/geometry_buffer.h"
#include "engine/render/renderer.h"

namespace tavrik {

/// A number chosen anew for each particle. In a template: "2", or "1 3".
struct FloatRange {
    float min = 0;
    float max = min;

    float Pick() const;
};

template <>
struct FieldCodec<FloatRange> {
    static void Read(FloatRange& range, const FieldReader& reader);
};

/// Where particles start and which way they go. A cone and a box send them along +y, a circle outwards across it.
enum class EmitterShape { Cone, Sphere, Circle, Box };
/// A particle faces the camera, is drawn out along its velocity, or lies level.
enum class ParticleFacing { Camera, Velocity, Up };
enum class ParticleStopAction { None, Deactivate, Destroy };

struct Particle {
    Vector3 position;  ///< In the world, or in the object's space when the system's particles follow it.
    Vector3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;
    float rotation = 0;
    float spin = 0;
    Color color;
};

/// Sends out small pictures that move, change and vanish. Playing, stopping and clearing also reach the systems below
/// it. One without particles that is not playing costs nothing.
class ParticleSystem : public Renderer {
public:
    static void Describe(Fields<ParticleSystem>& fields);

    ParticleSystem() { castsShadows = receivesShadows = false; }

    bool playOnEnable = true;
    bool loop = true;
    bool prewarm = false;  ///< A loop starts as if it had long been playing.
    float duration = 1;
    float rate = 10;  ///< Particles a second.
    int burst = 0;    ///< Particles at the start of each round.
    int maxParticles = 500;
    float simulationSpeed = 1;
    TimeBase timeBase = TimeBase::Game;
    ParticleStopAction stopAction = ParticleStopAction::None;

    EmitterShape shape = EmitterShape::Cone;
    float radius = 0;
    float coneAngle = 25;  ///< From its axis.
    Vector3 boxSize = Vector3::One;
    bool followsObject = false;

    FloatRange startLifetime{1};
    FloatRange startSpeed{2};
    FloatRange startSize{0.3f};  ///< Times the object's scale.
    FloatRange startRotation;
    FloatRange spin;  ///< Degrees a second.
    Color startColor = Color::White;
    std::vector<Color> palette;  ///< Each particle takes one of these, times the start colour.

    float gravity = 0;  ///< Downwards, in metres a second squared.
    float drag = 0;     ///< The rate at which velocity dies away, a second.
    Vector3 wind;
    float flutter = 0;                  ///< The speed at which they sway, as snow does.
    std::optional<Curve> sizeOverLife;  ///< Over 0..1.
    std::vector<Color> colorOverLife{Color::White, Color::White, Color::White.WithAlpha(0)};  ///< Evenly spread.
    ParticleFacing facing = ParticleFacing::Camera;
    float stretch = 0.05f;  ///< The seconds of its path that a particle facing its velocity covers.

    /// It no longer plays, and its last particle and those of the systems below it are gone.
    Event<> stopped;

    /// Starts a round. A loop that is playing just goes on.
    void Play();
    /// Sends out no more; those in the air live on.
    void Stop();
    void Clear();
    void Emit(int count);
    bool IsEmitting() const { return isEmitting; }
    /// Emitting, or with particles left, here or below.
    bool IsPlaying() const;

    /// For whoever then draws them another way.
    void HideFromCameras();
    const Material& DrawnMaterial() const;
    std::vector<Particle>& Particles() { return particles; }
    float SizeOf(const Particle& particle) const;
    Color ColorOf(const Particle& particle) const;

    Bounds WorldBounds() const override;
    void Collect(DrawList& list) override;
    /// For the frame loop.
    static void SimulateAll();

protected:
    void OnEnable() override;
    void OnDisable() override;
    const std::shared_ptr<Material>& DefaultMaterial() const override;

private:
    void Start();
    void Wake();
    void Simulate(float seconds);
    void Move(float seconds);
    void EmitOverTime(float seconds);
    Particle MakeParticle() const;
    Ray PickLaunch() const;
    void Measure();
    void Finish();
    float Scale() const;

    std::vector<Particle> particles;
    GeometryBuffer geometry;
    Bounds reach;  ///< Around the particles, in their space.
    float roundTime = 0;
    float owedParticles = 0;
    bool isBurstDue = false;
    bool isEmitting = false;
    bool isSimulated = false;
    bool isHiddenFromCameras = false;
};

}  // namespace tavrik
