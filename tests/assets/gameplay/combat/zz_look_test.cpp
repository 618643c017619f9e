/*
 * Takes pictures of weapons, explosions and fights for a person to look at; it checks nothing by
 * itself. The environment steers it: W lists slugs separated by blanks, VIEW is the index of the
 * control scheme and D a distance. The tests number their pictures from 00 in the same folder, so
 * a later test overwrites those of an earlier one.
 */
#include "engine/input/input_feed.h"
#include "engine/io/format.h"
#include "engine/platform/screen.h"
#include "tests/assets/gameplay/combat/arena.h"
namespace tavrik {
namespace {
using Look = Arena;
TEST_F(Look, Weapons) {
    view = atoi(getenv("VIEW"));
    std::vector<std::string> slugs;
    std::istringstream in(getenv("W"));
    for (std::string s; in >> s;) {
        slugs.push_back(s);
    }
    PutFighter({{"IsInvincible", "True"}});
    // D moves the target back: with D = 2 it stands at z = 3.6.
    PutDummy({0.3f, 0, 1.6f + atoi(getenv("D"))},
             {{"CustomMaxHitpoints", "600"}, {"CustomIsMovable", "False"}, {"CustomAdditionalLives", "2"}});
    Put("x_explodingbarrel", {-4, 0, 12});
    Put("x_heart", {3, 0, 6});
    Put("x_sword_pickup", {-3, 0, 4});
    auto load = slugs;
    // The fist is still photographed, but Begin would turn it into a pickup slug, x_fist_pickup.
    std::erase(load, "x_fist");
    Begin(load);
    Screen::SetWindowSize(1280, 720);
    int n = 0;
    for (auto& slug : slugs) {
        // Clears hand 1 of the shield that the sword's turn puts there.
        Wield("x_fist", 1);
        Wield(slug);
        if (slug == "x_sword") {
            Wield("x_shield", 1);
        }
        app.Wait(0.8);
        // Three pictures for each weapon, at rest, attacking and with the right button held, so
        // the third weapon in W has 06 to 08.
        app.Shot(Format("/tmp/combat_shots/{0:D2}.png", n++));
        InputFeed::Press(KeyCode::MouseLeft);
        app.Wait(Player().Attack->CurrentWeapon->Gun.IsAlive() ? 0.07 : 0.3);
        app.Shot(Format("/tmp/combat_shots/{0:D2}.png", n++));
        InputFeed::Release(KeyCode::MouseLeft);
        InputFeed::Press(KeyCode::MouseRight);
        app.Wait(Player().Attack->CurrentWeapon->Scope.IsAlive() ? 0.6 : 0.12);
        app.Shot(Format("/tmp/combat_shots/{0:D2}.png", n++));
        InputFeed::Release(KeyCode::MouseRight);
        app.Wait(0.8);
    }
}
TEST_F(Look, Boom) {
    PutFighter({{"CustomMaxHitpoints", "1000"}});
    game.assetsInScene.back().slug = "x_astronaut";
    int b = Put("x_explodingbarrel", {2, 0, 9}).id;
    PutDummy({4, 0, 9}, {{"CustomMaxHitpoints", "30"}});
    PutDummy({0, 0, 12});
    Put("x_crate", {3, 0, 7});
    int t = Put("x_turret", {-4, 0, 8}).id;
    Put("x_coin", {0, 0, 2.5f});
    Begin({"x_autorifle", "x_flashlight"});
    Screen::SetWindowSize(1280, 720);
    int n = 0;
    auto shot = [&](double w) {
        app.Wait(w);
        app.Shot(Format("/tmp/combat_shots/{0:D2}.png", n++));
    };
    shot(0.2);
    // Written directly, so no one deals this damage; the pictures that follow show what comes of
    // it.
    Hitpoints(b) = 0;
    shot(0.15);
    shot(0.4);
    Hitpoints(t) = 0;
    shot(0.3);
    MovePlayerTo({0, 0, 1.5f});
    shot(0.45);
    Attack(0.3);
    app.Key("R");
    shot(0.7);
    Wield("x_flashlight");
    InputFeed::Press(KeyCode::MouseRight);
    shot(1);
    Hitpoints(1) = 0;
    shot(1);
    shot(3);
}
TEST_F(Look, Fight) {
    // Without Begin the AI is not overridden, so these enemies do fight.
    PutPlayer({}, {{"CustomMaxHitpoints", "1000"}}).activeControlsIndex = 1;
    std::istringstream in(getenv("W"));
    float x = -3;
    for (std::string s; in >> s; x += 3) {
        Put(s, {x, 0, 9});
    }
    Play();
    Screen::SetWindowSize(1280, 720);
    for (int n = 0; n < 12; ++n) {
        app.Wait(0.9);
        // The first six pictures show the enemies coming on; from the seventh the player strikes
        // back.
        if (n > 5) {
            Attack();
        }
        app.Wait(0.25);
        std::cout << "HP " << Hitpoints(1) << "\n";
        // Setting NOSHOT to anything leaves just the printed hit points.
        if (!getenv("NOSHOT")) {
            app.Shot(Format("/tmp/combat_shots/{0:D2}.png", n));
        }
    }
}
}  // namespace
}  // namespace tavrik
