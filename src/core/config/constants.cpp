/*
 * Picks the characters category by AppConfig's environment; whatever is not production gets the
 * staging id.
 */
#include "core/config/constants.h"

#include "core/config/app_config.h"

namespace tavrik {

const char* TutorialCategoriesConstants::GetCharactersCategoryId() {
    return AppConfig::Instance().IsProduction() ? CharactersProductionCategoryId : CharactersStagingCategoryId;
}

}  // namespace tavrik
