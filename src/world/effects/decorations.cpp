/*
 * Dresses the scene with a glowing sign, a steady particle effect and two kinds of scattered
 * grass. The sign and the particle holder are refreshed in every update, while grass is sown on a
 * call, and for GrassPlacement also at the first frame. Both grass components keep a list of what
 * they made and clear it before a random sowing, so a second one replaces the first.
 */
#include "world/effects/decorations.h"

#include "core/diagnostics/logging.h"
#include "engine/math/random.h"
#include "engine/render/effects/particle_system.h"
#include "engine/render/light.h"
#include "engine/tasks/clock.h"
#include "engine/templates/fields.h"
#include "engine/templates/instantiate.h"

namespace tavrik {

TAVRIK_REGISTER(StartParticles);
TAVRIK_REGISTER(YRLightfont);
TAVRIK_REGISTER(GrassBatches);
TAVRIK_REGISTER(GrassPlacement);

void StartParticles::OnFirstFrame() {
    particles = GetComponentInChildren<ParticleSystem>();
    startPosition = particles->transform->LocalPosition();
}

void StartParticles::Update() {
    // Written back before the emission check, so a particle system that has drifted starts again
    // from its first local position.
    particles->transform->SetLocalPosition(startPosition);
    if (!particles->IsEmitting()) {
        particles->Play();
    }
}

void YRLightfont::Describe(Fields<YRLightfont>& fields) {
    fields.Required("font", &YRLightfont::font);
    fields.Required("Light", &YRLightfont::Light);
    fields.Add("fontBright", &YRLightfont::fontBright);
    fields.Add("lightBright", &YRLightfont::lightBright);
}

void YRLightfont::Update() {
    // PingPong runs from 0 up to 1 and back: at 0.5 s and at 1.5 s the glow is 0.5, at 1 s it is
    // 1. One value drives both colours, so letters and lamp stay in step.
    const float glow = PingPong(static_cast<float>(Clock::Now()), 1);
    font->overrides.Set("_EmissionColor", Lerp(Color::Black, fontBright, glow));
    Light->color = Lerp(Color::Black, lightBright, glow);
}

void GrassBatches::Describe(Fields<GrassBatches>& fields) {
    fields.Required("grassBatchTemplate", &GrassBatches::grassBatchTemplate);
    fields.Add("amount", &GrassBatches::amount);
    fields.Add("space", &GrassBatches::space);
}

void GrassBatches::PlaceGrassBatches(const std::vector<std::shared_ptr<Texture>>& textures) {
    constexpr float Height = 0.01f;
    Clear();
    // With no textures nothing is placed, as a patch must have one to choose.
    for (int count = 0; count < amount && !textures.empty(); ++count) {
        const Vector3 offset{Random::Range(-space, space), 0, Random::Range(-space, space)};
        const Ref<Renderer> batch =
            Instantiate(grassBatchTemplate, {transform, transform->Position().WithY(Height) + offset,
                                             Quaternion::Euler(0, Random::Range(0.f, 360.f), 0)});
        // Between 0.5 and 3, and used for x and z alike, so a patch keeps its proportions on the
        // ground.
        const float width = 1 + Random::Range(-0.5f, 2.f);
        batch->transform->SetLocalScale({width, 1, width});
        batch->overrides.Set("_MainTex", textures[Random::Range(0, static_cast<int>(textures.size()) - 1)]);
        allBatches.emplace_back(batch->sceneObject);
    }
}

void GrassBatches::Clear() {
    for (SceneObject* batch : std::exchange(allBatches, {})) {
        Destroy(batch);
    }
}

void GrassPlacement::Describe(Fields<GrassPlacement>& fields) {
    fields.Required("grassItems", &GrassPlacement::grassItems);
    fields.Add("bushelSize", &GrassPlacement::bushelSize);
    fields.Add("clusters", &GrassPlacement::clusters);
    fields.Add("clusterRange", &GrassPlacement::clusterRange);
    fields.Add("clusterRadius", &GrassPlacement::clusterRadius);
}

void GrassPlacement::RandomPlaceGrass() {
    constexpr int FewestBushels = 100;
    constexpr int MostBushels = 300;
    ClearGrass();
    for (int cluster = 0; cluster < clusters; ++cluster) {
        // A centre lies up to 30 from zero on x and z and a bushel up to 40 from its centre, so
        // with the defaults neither coordinate passes 70.
        const Vector2 center{Random::Range(-clusterRange, clusterRange), Random::Range(-clusterRange, clusterRange)};
        for (int count = 0; count < Random::Range(FewestBushels, MostBushels); ++count) {
            const Vector2 place = center + Random::InsideUnitCircle() * clusterRadius;
            PlaceBushel({place.x, 0, place.y});
        }
    }
}

void GrassPlacement::PlaceBushel(Vector3 position) {
    const float firstAngle = Random::Rotation().y;
    for (int blade = 0; blade < bushelSize; ++blade) {
        // Blades are spread evenly round the circle: five of them stand 72 degrees apart.
        const float angle = firstAngle + 360.f * static_cast<float>(blade) / static_cast<float>(bushelSize);
        // grassItems must not be empty here.
        const Ref<SceneObject> item = grassItems[Random::Range(0, static_cast<int>(grassItems.size()))];
        grassElements.push_back(Instantiate(item, {transform, position, Quaternion::Euler(0, angle, 0)}));
        grassElements.back()->transform->SetLocalScale(Vector3::One);
    }
}

void GrassPlacement::ReplaceGrass() {
    // Walks the tree breadth first by index, since the list grows during the loop. It is complete
    // before the first bushel is sown, so the new grass, which is also put below this object, is
    // not replaced in turn.
    std::vector<Transform*> places{transform};
    for (std::size_t index = 0; index < places.size(); ++index) {
        const std::vector<Transform*> children = places[index]->Children();
        places.insert(places.end(), children.begin(), children.end());
    }
    Logging::Log(std::to_string(places.size()));
    for (const Transform* place : places) {
        // Its own object stays, or the new grass would be hidden with it.
        if (place != transform && place->sceneObject->name != "Powers") {
            PlaceBushel(place->Position());
            place->sceneObject->SetActive(false);
        }
    }
}

void GrassPlacement::ClearGrass() {
    for (SceneObject* element : std::exchange(grassElements, {})) {
        DestroyNow(element);
    }
}

}  // namespace tavrik
