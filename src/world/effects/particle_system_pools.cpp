/*
 * Hands out reusable copies of impact effects, from one pool for each original.
 * GetPooledImpactParticleSystem finds or builds the original's pool and takes an idle copy from
 * it; when that copy stops, its notifier switches its object off and puts it back in the pool's
 * list. The map of pools is shared by all callers and lasts until ClearPools, which destroys the
 * idle copies and then drops the pools themselves.
 */
#include "world/effects/particle_system_pools.h"

#include <map>

#include "core/components/particle_components.h"
#include "engine/object/immortal.h"
#include "engine/render/effects/particle_system.h"
#include "engine/templates/instantiate.h"

namespace tavrik {
namespace {

/// The idle copies of one effect.
class ParticleSystemPool : public Object {
public:
    explicit ParticleSystemPool(ParticleSystem* original) : original(original) {
        while (idle.size() < ParticleSystemPools::MAX_POOL_SIZE) {
            idle.push_back(InstantiateNewItem());
        }
    }

    Ref<ParticleSystem> GetPooledParticleSystem() {
        // Copies go with their scene.
        std::erase(idle, nullptr);
        if (idle.empty()) {
            // With the 15 starting copies all in use, a sixteenth is made here; it joins the list
            // when it stops, so the pool stays larger.
            idle.push_back(InstantiateNewItem());
        }
        const Ref<ParticleSystem> copy = idle.back();
        idle.pop_back();
        copy->sceneObject->SetActive(true);
        return copy;
    }

    void Clear() {
        for (ParticleSystem* copy : std::exchange(idle, {})) {
            Destroy(copy ? copy->sceneObject : nullptr);
        }
    }

private:
    Ref<ParticleSystem> InstantiateNewItem() {
        const Ref<ParticleSystem> copy = Instantiate(original, Placement{.active = false});
        const auto notifier = copy->sceneObject->AddComponent<ParticleStopActionNotifier>();
        notifier->Init(*copy);
        // This one also runs once the pool is gone.
        notifier->OnParticleSystemStoppedEvent.Add([](ParticleSystem* done) { done->sceneObject->SetActive(false); });
        notifier->OnParticleSystemStoppedEvent.Add(this, &ParticleSystemPool::ReturnParticlesToPool);
        return copy;
    }

    void ReturnParticlesToPool(ParticleSystem* copy) { idle.emplace_back(copy); }

    Ref<ParticleSystem> original;
    std::vector<Ref<ParticleSystem>> idle;
};

auto& ImpactPools() {
    return Immortal<std::map<Ref<ParticleSystem>, ParticleSystemPool>>();
}

}  // namespace

Ref<ParticleSystem> ParticleSystemPools::GetPooledImpactParticleSystem(ParticleSystem* particleSystem) {
    if (!particleSystem) {
        throw std::invalid_argument("ParticleSystemPool: the passed particleSystem parameter is null.");
    }
    // The pool is built inside its map node, which does not move when other pools are added, so
    // the address that its constructor registers with the copies stays valid.
    return ImpactPools().try_emplace(particleSystem, particleSystem).first->second.GetPooledParticleSystem();
}

void ParticleSystemPools::ClearPools() {
    for (auto& [original, pool] : ImpactPools()) {
        pool.Clear();
    }
    ImpactPools().clear();
}

}  // namespace tavrik
