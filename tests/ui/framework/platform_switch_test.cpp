/*
 * Builds the same screen under each edition and checks which boxes are active and which spacing
 * the row gets. The edition is set before the template is built, because the first checks already
 * depend on it.
 */
#include "ui/framework/layouts/platform_switch.h"

#include "core/config/launch_options.h"
#include "tests/support/test_world.h"

namespace tavrik {
namespace {

TEST(PlatformSwitch, EachEditionGetsItsObjectsAndItsLayout) {
    for (const Edition edition : {Edition::Phone, Edition::Studio}) {
        LaunchOptions::Current().edition = edition;
        const bool isStudio = edition == Edition::Studio;
        const Ref<SceneObject> screen = InstantiateXml(R"(
            <Overlay>
              <Box name="PhoneOnly"><PlatformSwitch DesktopUI="false"/></Box>
              <Box name="StudioOnly"><PlatformSwitch MobileUI="false"/></Box>
              <Row name="Both" spacing="8">
                <PlatformUILayout>
                  <desktopLayoutValues><layoutGroupValues LayoutGroup="#Both" Spacing="2"/></desktopLayoutValues>
                </PlatformUILayout>
              </Row>
            </Overlay>)");
        const auto child = [&](const char* name) { return screen->transform->Find(name)->sceneObject; };
        EXPECT_EQ(child("StudioOnly")->IsActiveSelf(), isStudio);
        // At this point the box is active in both editions; on Studio it goes only with the
        // UpdateAllUIForPlatform call below.
        EXPECT_TRUE(child("PhoneOnly")->IsActiveSelf());

        // Once hidden by code, the box must stay hidden on Studio too: the update may not switch
        // it back on.
        child("StudioOnly")->SetActive(false);
        PlatformSwitch::UpdateAllUIForPlatform();
        EXPECT_FALSE(child("StudioOnly")->IsActiveSelf());
        EXPECT_EQ(child("PhoneOnly")->IsActiveSelf(), !isStudio);
        // 8 is the row's own spacing, 2 the desktop value that replaces it.
        EXPECT_EQ(child("Both")->GetComponent<LineLayout>()->Spacing(), isStudio ? 2 : 8);
    }
}

}  // namespace
}  // namespace tavrik
