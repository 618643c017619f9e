/*
 * Checks shipped content by loading it. One test unpacks each bundle that the manifest lists and
 * loads its main asset from a resource set built on those files alone. The other builds a
 * character from a template, drives its animator with parameters and stepped time, and reads the
 * outcome off the bones.
 */
#include "engine/animation/animator.h"
#include "engine/animation/pose_mixer.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/zip.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/scene/transform.h"
#include "engine/templates/instantiate.h"
#include "engine/templates/resources.h"
#include "tests/support/test_world.h"

namespace tavrik {
namespace {

std::map<std::string, std::string> BakedBundleFiles(const std::string& name) {
    std::map<std::string, std::string> files;
    for (const ZipEntry& entry : ReadZip(ResourceSet::App().Read("bundles/" + name), name)) {
        // The whole archive is held in memory, keyed by entry name; if a name occurs twice, the
        // later entry wins.
        files[entry.name] = entry.bytes;
    }
    return files;
}

TEST(BakedLibrary, EveryBundleLoads) {
    const Json bundles = ParseJson(BakedBundleFiles("671").at("AssetBundleManifest.json")).at("bundles");
    // With an empty list the loop below would check nothing and still pass.
    ASSERT_FALSE(bundles.empty());
    for (const Json& bundle : bundles) {
        const std::string name = bundle.at("name");
        SCOPED_TRACE(name);
        const auto set = ResourceSet::FromFiles(name, BakedBundleFiles(name));
        const std::string main = ParseJson(set->Read("bundle.json")).at("main");
        // A texture bundle is done once its texture loads; the template and behaviour checks below
        // apply to the other bundles only.
        if (name.starts_with("textures/")) {
            EXPECT_NO_THROW(set->Load<Texture>(main));
            continue;
        }
        // A material is optional, but one that is there must load.
        if (set->Has(main + ".material")) {
            EXPECT_NO_THROW(set->Load<Material>(main));
        }
        EXPECT_NO_THROW(set->LoadTemplate(main));
        // The agent that runs an asset's behaviour graphs, on every asset.
        EXPECT_THAT(set->Read(main + ".xml"), testing::HasSubstr("<X_AIDesignerAgent"));
    }
}

TEST(BakedLibrary, ACharacterAimsAheadWhileStrafingAndFallsOnItsBack) {
    const Ref<SceneObject> knight = InstantiateXml(
        R"(<Object template="library/x_knight.glb"><Animator controller="assets/animators/character"/></Object>)");
    const auto animator = knight->GetComponent<Animator>();
    const auto bone = [&](const char* name) { return FindAnimated(*knight->transform, name); };
    constexpr float Pistol = 8;
    animator->SetFloat("WeaponType", Pistol);
    animator->SetFloat("PosX", 1);
    // The pose is read only after half a second, so that the animator has had time to move into
    // it.
    StepSeconds(0.5);
    EXPECT_LT(Angle(bone("RightGrip")->Rotation() * Vector3::Back, Vector3::Back), 5);
    EXPECT_LT(bone("RightGrip")->Position().x, 0);

    animator->SetTrigger("die");
    StepSeconds(2);
    EXPECT_EQ(animator->CurrentState(0).name, "Die");
    // Lying on the back is told by the head alone: below 0.4 in height and more than 0.5 along
    // positive z.
    EXPECT_LT(bone("Head")->Position().y, 0.4f);
    EXPECT_GT(bone("Head")->Position().z, 0.5f);
}

}  // namespace
}  // namespace tavrik
