/*
 * Fills the health bar settings from a template and hands out one shared copy. The first call of
 * Instance loads it, and later calls return the same object, so its values are read from the
 * resource once per run.
 */
#include "ui/framework/styling/healthbar_config.h"

#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(HealthbarConfig);

// These names are the keys a template uses, so renaming one here breaks templates that set it. A
// new setting needs both a member and a line here.
void HealthbarConfig::Describe(Fields<HealthbarConfig>& fields) {
    fields.Add("AnimationSpeed", &HealthbarConfig::AnimationSpeed);
    fields.Add("DefaultDisplayScale", &HealthbarConfig::DefaultDisplayScale);
    fields.Add("DefaultColor", &HealthbarConfig::DefaultColor);
    fields.Add("DefaultBackColor", &HealthbarConfig::DefaultBackColor);
    fields.Add("DefaultMarginColor", &HealthbarConfig::DefaultMarginColor);
    fields.Add("TeammateColor", &HealthbarConfig::TeammateColor);
    fields.Add("TeammateBackColor", &HealthbarConfig::TeammateBackColor);
    fields.Add("TeammateMarginColor", &HealthbarConfig::TeammateMarginColor);
    fields.Add("NeutralColor", &HealthbarConfig::NeutralColor);
    fields.Add("NeutralBackColor", &HealthbarConfig::NeutralBackColor);
    fields.Add("NeutralMarginColor", &HealthbarConfig::NeutralMarginColor);
    fields.Add("DefendableTeammateColor", &HealthbarConfig::DefendableTeammateColor);
    fields.Add("DefendableTeammateBackColor", &HealthbarConfig::DefendableTeammateBackColor);
    fields.Add("DefendableTeammateMarginColor", &HealthbarConfig::DefendableTeammateMarginColor);
    fields.Add("DefendableTeammateDisplayScale", &HealthbarConfig::DefendableTeammateDisplayScale);
    fields.Add("DefendableEnemyColor", &HealthbarConfig::DefendableEnemyColor);
    fields.Add("DefendableEnemyBackColor", &HealthbarConfig::DefendableEnemyBackColor);
    fields.Add("DefendableEnemyMarginColor", &HealthbarConfig::DefendableEnemyMarginColor);
    fields.Add("DefendableEnemyDisplayScale", &HealthbarConfig::DefendableEnemyDisplayScale);
}

const HealthbarConfig& HealthbarConfig::Instance() {
    // A local static is initialised once, even if several threads call at the same time. Should
    // the load throw, it stays uninitialised and the next call tries again. Holding the pointer
    // here keeps the returned reference valid.
    static const auto instance = ResourceSet::App().Load<HealthbarConfig>("config/healthbar");
    return *instance;
}

}  // namespace tavrik
