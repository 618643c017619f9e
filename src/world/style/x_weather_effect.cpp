/*
 * Moves the weather to the current player's position at each update, or to the world's origin
 * while there is no player; its rotation is left as it was.
 */
#include "world/style/x_weather_effect.h"

#include "assets/gameplay/characters/x_faction_asset.h"
#include "assets/model/x_assets.h"
#include "engine/templates/fields.h"

namespace tavrik {

TAVRIK_REGISTER(X_WeatherEffect);

void X_WeatherEffect::Describe(Fields<X_WeatherEffect>& fields) {
    fields.Add("Name", &X_WeatherEffect::Name);
}

void X_WeatherEffect::Update() {
    const X_Asset* player = X_Assets::CurrentPlayerAsset;
    transform->SetPosition(player ? player->transform->Position() : Vector3::Zero);
}

}  // namespace tavrik
