/*
 * Checks three effects in a stepped world: pooled particle systems that are reused once they stop,
 * fence pieces that fly and then freeze, and a glitch effect that passes the picture through while
 * at rest.
 */
#include <algorithm>
#include <set>

#include "engine/io/picture.h"
#include "engine/physics/physics_body.h"
#include "engine/render/effects/particle_system.h"
#include "engine/render/graphics.h"
#include "engine/templates/instantiate.h"
#include "tests/support/test_world.h"
#include "world/effects/particle_system_pools.h"

namespace tavrik {
namespace {

TEST(ImpactPools, GrowOnDemandAndReuseWhatHasStopped) {
    const auto original =
        Instantiate("effects/asset_effects")->transform->Find("PunchHit")->GetComponent<ParticleSystem>();
    // Nothing is stepped between the sixteen requests, so no copy can stop and be handed out
    // twice. The two seconds afterwards let them all stop, which makes them free for the next
    // call.
    const auto playSixteen = [&] {
        std::set<Ref<ParticleSystem>> copies;
        for (int count = 0; count < 16; ++count) {
            (*copies.insert(ParticleSystemPools::GetPooledImpactParticleSystem(original)).first)->Play();
        }
        StepSeconds(2);
        return copies;
    };
    const auto first = playSixteen();
    EXPECT_EQ(first.size(), 16u);
    EXPECT_TRUE(playSixteen() == first);

    const Ref<ParticleSystem> inUse = ParticleSystemPools::GetPooledImpactParticleSystem(original);
    inUse->Play();
    // Cleared while one copy still plays: that one lives on until it stops and is then switched
    // off, and the rest of the sixteen are destroyed.
    ParticleSystemPools::ClearPools();
    StepSeconds(2);
    EXPECT_EQ(std::ranges::count_if(first, &RefBase::IsAlive), 1);
    EXPECT_FALSE(inUse->sceneObject->IsActiveSelf());
}

TEST(FenceBlast, PiecesFlyAndThenFreeze) {
    const auto piece = InstantiateXml(R"(<Object><FenceBlast rigidbodyActivateTime="0.5" RigidbodyResetTime="1"/>
        <Object position="1 0 0"><PhysicsBody usesGravity="false"/><BoxCollider/></Object></Object>)")
                           ->GetComponentInChildren<PhysicsBody>();
    // Release at 0.5 s plus a reset time of 1 s puts the freeze at 1.5 s; the checks at 1.4 and
    // 1.7 s stand on either side of it.
    StepSeconds(1.4);
    EXPECT_GT(piece->transform->Position().x, 1.05f);
    EXPECT_FALSE(piece->IsKinematic());
    StepSeconds(0.3);
    EXPECT_TRUE(piece->IsKinematic());
}

TEST(GlitchEffect, AtRestShowsTheCamerasPicture) {
    InstantiateXml(R"(<Object><Camera clear="Color" background="#0000FF"/><GlitchEffect/>
        <MeshRenderer name="Top" mesh="quad" material="materials/unlit" tint="#FF0000" position="0 5 5" scale="10"/></Object>)");
    StepFrames();
    const Picture picture = Graphics::DrawToPicture(64, 64);
    // The quad spans heights 0 to 10 and so fills the upper half of the view. Picture rows count
    // from the bottom, so row 56 is red and row 8 is background.
    EXPECT_EQ(picture.At(32, 56), (Color32{255, 0, 0}));
    EXPECT_EQ(picture.At(32, 8), (Color32{0, 0, 255}));
}

}  // namespace
}  // namespace tavrik
