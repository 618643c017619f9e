#pragma once

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace tavrik {

class Light;
class ParticleSystem;
class Renderer;
class Texture;

/// Keeps the particle system below it in its place, and playing.
class StartParticles : public Component {
private:
    void OnFirstFrame() override;
    void Update() override;

    Ref<ParticleSystem> particles;
    Vector3 startPosition;
};

/// A neon sign, whose letters and lamp swell and fade every two seconds.
class YRLightfont : public Component {
public:
    static void Describe(Fields<YRLightfont>& fields);

    Ref<Renderer> font;
    Ref<tavrik::Light> Light;
    Color fontBright = Color::White;
    Color lightBright = Color::White;

private:
    void Update() override;
};

/// Scatters patches of grass over a square about its object.
class GrassBatches : public Component {
public:
    static void Describe(Fields<GrassBatches>& fields);

    Ref<Renderer> grassBatchTemplate;
    int amount = 400;
    float space = 100;  ///< Half the square's edge.

    void PlaceGrassBatches(const std::vector<std::shared_ptr<Texture>>& textures);
    void Clear();

private:
    std::vector<Ref<SceneObject>> allBatches;
};

/// Sows clusters of grass, in bushels of several blades.
class GrassPlacement : public Component {
public:
    static void Describe(Fields<GrassPlacement>& fields);

    std::vector<Ref<SceneObject>> grassItems;
    int bushelSize = 5;
    int clusters = 4;
    float clusterRange = 30;
    float clusterRadius = 40;

    void RandomPlaceGrass();
    /// Puts a bushel in the place of each object below it.
    void ReplaceGrass();
    void ClearGrass();

private:
    void OnFirstFrame() override { RandomPlaceGrass(); }
    void PlaceBushel(Vector3 position);

    std::vector<Ref<SceneObject>> grassElements;
};

}  // namespace tavrik
