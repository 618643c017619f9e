/*
 * Checks rays, swept volumes, overlaps, penetration depths and closest points against places
 * worked out by hand or against a slower way to the same answer. The tests place colliders through
 * the shared fixtures and mostly query at once, without a step, so a query itself has to catch up
 * with whatever was written before it. Results are compared in order where the order is part of
 * the promise: hits by distance, overlaps in the order in which the colliders were made.
 */
#include "tests/engine/physics/physics_fixtures.h"

#include <set>

namespace tavrik {
namespace {

using Physics::Volume;

// Starts at a height of 10, so a hit at height y has the distance 10 - y.
const Ray FromAbove{{0, 10, 0}, Vector3::Down};

// Each shape reaches 0.5 above its middle; scaled by 4 and placed at 1 its top is at 1 + 2 = 3.
// The capsule lies along x, so its radius counts here and not its height. The negative scale
// mirrors the shape, and the turn about the upright leaves the top where it is.
TEST(PhysicsQuery, EveryCastFindsEveryShapeAtItsScaledSurface) {
    for (const char* shape : {"<BoxCollider/>", "<SphereCollider/>", "<CapsuleCollider axis='0' height='3'/>",
                              "<MeshCollider mesh='cube'/>", "<MeshCollider mesh='cube' convex='true'/>"}) {
        SCOPED_TRACE(shape);
        const auto object = Put("position='0 1 0' rotation='0 30 0' scale='-4 4 4'", shape);
        // A swept volume's distance is what its lowest point travels down to 3. The sphere of
        // radius 1 starts with its bottom at 9 and moves 6, also when the direction is 5 long, so
        // distances do not depend on the direction's length. The capsule's lower end is at 8 - 1 =
        // 7, which gives 4. The box takes half sizes: turned by 90 degrees it stands 3 below its
        // middle, so it starts at 7 as well.
        const std::pair<std::optional<CastHit>, float> casts[] = {
            {Physics::Raycast(FromAbove), 7},
            {Physics::Raycast({{0, 2003, 0}, Vector3::Down}), 2000},
            {Physics::Linecast({0, 10, 0}, {0, 2.9f, 0}), 7},
            {object->GetComponent<Collider>()->Raycast(FromAbove), 7},
            {Physics::Cast(Volume::Sphere({0, 10, 0}, 1), Vector3::Down * 5), 6},
            {Physics::Cast(Volume::Sphere({0, 400, 0}, 300), Vector3::Down), 97},
            {Physics::Cast(Volume::Capsule({0, 10, 0}, {0, 8, 0}, 1), Vector3::Down), 4},
            {Physics::Cast(Volume::Box({0, 10, 0}, {3, 1, 1}, Quaternion::Euler(0, 0, 90)), Vector3::Down), 4}};
        for (const auto& [hit, distance] : casts) {
            ASSERT_TRUE(hit) << distance;
            EXPECT_NEAR(hit->distance, distance, 0.01);
            EXPECT_NEAR(hit->point.y, 3, 0.01);
            EXPECT_THAT(hit->normal, IsWithin(0.01, Vector3::Up));
        }
        // The surface is 7 away, just beyond this length.
        EXPECT_FALSE(Physics::Raycast(FromAbove, 6.9f));
        EXPECT_FALSE(Physics::Raycast({{0, 10, 0}, Vector3::Up}));
        EXPECT_FALSE(Physics::Raycast({{0, 1, 0}, Vector3::Down})) << "it starts inside";
        EXPECT_FALSE(Physics::Cast(Volume::Sphere({0, 3.5f, 0}, 1), Vector3::Down)) << "it starts inside";

        // The sphere's bottom is at 2.995, only 0.005 deep, which counts as touching: moving down
        // it hits at distance 0, and moving up it is free to go. Half a unit deep, as above, it
        // starts inside and finds nothing.
        const auto resting = Physics::Cast(Volume::Sphere({0, 3.995f, 0}, 1), Vector3::Down, 0.1f);
        ASSERT_TRUE(resting);
        EXPECT_EQ(resting->distance, 0);
        EXPECT_FALSE(Physics::Cast(Volume::Sphere({0, 3.995f, 0}, 1), Vector3::Up));
        // With half sizes of 1 the box's bottom is at 2.9 here and at 3.1 in the next line, on
        // either side of the top at 3.
        EXPECT_TRUE(Physics::OverlapsAny(Volume::Box({0, 3.9f, 0}, Vector3::One)));
        EXPECT_FALSE(Physics::OverlapsAny(Volume::Box({0, 4.1f, 0}, Vector3::One)));
        // The next shape takes the same place and must be the only one there.
        DestroyNow(object);
    }
}

// No step runs in this test, so each height shows that the query took in the write just before it.
TEST(PhysicsQuery, SeesWhatWasWrittenJustBefore) {
    const auto body = PutBody("", "<BoxCollider name='Child'/>");
    const auto box = body->GetComponentInChildren<BoxCollider>();
    // Gives the height of whatever the ray meets first, and -99 for nothing, a height that no case
    // here reaches.
    const auto top = [] {
        const auto hit = Physics::Raycast(FromAbove);
        return hit ? hit->point.y : -99;
    };
    EXPECT_EQ(top(), 0.5f);
    body->transform->SetPosition({0, 3, 0});
    EXPECT_EQ(top(), 3.5f);
    box->transform->SetLocalPosition({0, 1, 0});
    EXPECT_EQ(top(), 4.5f);
    // The scale acts on the child's offset as well as on its size: 3 + 2 * 1 + 2 * 0.5 = 6. With a
    // height of 3 the top then gets to 3 + 2 + 3 = 8.
    body->transform->SetLocalScale({2, 2, 2});
    EXPECT_EQ(top(), 6);
    box->SetSize({1, 3, 1});
    EXPECT_THAT(box->WorldBounds().Max(), IsWithin(1e-5, Vector3{1, 8, 1}));

    // Each way must undo itself fully, since the next one starts from the same top at 8; the last
    // therefore restores the scale of 2.
    const std::function<void(bool)> waysToHide[] = {
        [&](bool hidden) { box->SetEnabled(!hidden); }, [&](bool hidden) { body->sceneObject->SetActive(!hidden); },
        [&](bool hidden) { box->sceneObject->SetLayer(hidden ? LayerMask::IgnoreRaycastLayer : 0); },
        [&](bool hidden) { body->transform->SetLocalScale(Vector3::One * (hidden ? 0 : 2)); }};
    for (const auto& hide : waysToHide) {
        hide(true);
        EXPECT_EQ(top(), -99);
        hide(false);
        EXPECT_EQ(top(), 8);
    }
    // Destroys the body component and not its object, so the child and its place remain.
    DestroyNow(body);
    EXPECT_EQ(top(), 8) << "the collider is static now";
    DestroyNow(box);
    EXPECT_EQ(top(), -99);

    // A collider on its body's own object hears of its transform through the body, and by itself once the body goes.
    const auto crate = PutBody("", "<BoxCollider/>");
    const auto own = crate->GetComponent<BoxCollider>();
    // Half of the height of 4 puts the top at 2. The same number after the body goes shows that
    // the collider kept its scale, and the move to 1 that it still follows its transform.
    crate->transform->SetLocalScale({1, 4, 1});
    EXPECT_EQ(top(), 2);
    DestroyNow(crate);
    EXPECT_EQ(top(), 2);
    own->transform->SetPosition({0, 1, 0});
    EXPECT_EQ(top(), 3);
}

TEST(PhysicsQuery, ForgetsABodyWhoseMemoryWentBeforeItsWriteWasCaughtUpWith) {
    const auto body = PutBody("", "<BoxCollider/>");
    StepFixed();
    // The write is left waiting on purpose: a step or a query before the destruction would catch
    // up with it.
    body->transform->SetPosition({0, 1, 0});
    DestroyNow(body->sceneObject);
    // Too short for a fixed step: the frame frees the body before anything catches up with the write.
    FrameLoop::Step(0.001);
    EXPECT_FALSE(Physics::Raycast(FromAbove));
    // A body made after the other was freed must be found at its own place, 2 + 0.5.
    PutBody("position='0 2 0'", "<BoxCollider/>");
    EXPECT_NEAR(Physics::Raycast(FromAbove)->point.y, 2.5f, 1e-4);
}

// The water's top is at 3.5 and the floor's at 0, so the water comes first wherever both are
// found.
TEST(PhysicsQuery, FiltersByLayerAndTriggerAndSortsByDistance) {
    const auto floor = PutFloor()->GetComponent<Collider>();
    const auto water = Put("layer='Water' position='0 3 0'", "<BoxCollider trigger='true'/>")->GetComponent<Collider>();
    const auto found = [](Physics::Filter filter) {
        std::vector<Ref<Collider>> colliders;
        for (const CastHit& hit : Physics::RaycastAll(FromAbove, Infinity, filter)) {
            colliders.push_back(hit.collider);
        }
        return colliders;
    };
    EXPECT_EQ(found({}), std::vector({water, floor}));
    EXPECT_EQ(found(LayerMask::Named({"Water"})), std::vector({water}));
    EXPECT_EQ(found({LayerMask::All, Physics::Triggers::Ignore}), std::vector({floor}));
    // Changes what a filter that says nothing about triggers does; the overlap below asks for
    // triggers itself and still gets the water.
    Physics::SetQueriesHitTriggers(false);
    EXPECT_EQ(found({}), std::vector({floor}));
    // A radius of 0 asks for what holds this one point.
    EXPECT_EQ(Physics::Overlap(Volume::Sphere({0, 3, 0}, 0), {LayerMask::All, Physics::Triggers::Hit}),
              std::vector({water}));
}

TEST(PhysicsQuery, TheFirstHitThatCountsIsTheFirstOfAllHitsThatCount) {
    PutFloor();
    // A sphere that the ray starts inside, two boxes in one place, which the ray meets at the same distance, and one
    // below them.
    Put("name='Start' position='0 10 0'", "<SphereCollider/>");
    Put("name='Older' position='0 5 0'", "<BoxCollider/>");
    Put("name='Younger' position='0 5 0'", "<BoxCollider/>");
    Put("name='Lower' position='0 2 0'", "<BoxCollider/>");
    // The plain way to the answer: takes the full list, sorted by distance, and picks the first
    // hit that counts.
    const auto firstOfAll = [](const std::function<bool(const Collider&)>& counts) -> std::optional<CastHit> {
        for (const CastHit& hit : Physics::RaycastAll(FromAbove, 9.5f)) {
            if (counts(*hit.collider)) {
                return hit;
            }
        }
        return std::nullopt;
    };
    // The names are copied into the returned function, because it is used after this call has
    // ended.
    const auto named = [](std::set<std::string> names) {
        return [names](const Collider& collider) { return names.contains(collider.sceneObject->name); };
    };
    // At a length of 9.5 the ray ends at height 0.5, short of the floor. The two boxes at 5 are
    // met at 4.5 and the lower one at 7.5. The sets therefore cover a first hit that counts,
    // nearer hits to pass over, a sole candidate out of reach, and nothing that counts.
    for (const auto& counts : {named({"Start", "Older", "Younger", "Lower", "Floor"}), named({"Younger", "Lower"}),
                               named({"Lower", "Floor"}), named({"Floor"}), named({})}) {
        const auto expected = firstOfAll(counts);
        const auto first = Physics::RaycastFirst(FromAbove, 9.5f, {}, counts);
        ASSERT_EQ(first.has_value(), expected.has_value());
        if (first) {
            EXPECT_EQ(first->collider, expected->collider) << expected->collider->sceneObject->name;
            EXPECT_EQ(first->distance, expected->distance);
            EXPECT_EQ(first->normal, expected->normal);
        }
    }
    // At equal distances the box that was made first wins.
    EXPECT_EQ(Physics::RaycastFirst(FromAbove, 9.5f, {}, named({"Older", "Younger"}))->collider->sceneObject->name,
              "Older");
    EXPECT_FALSE(Physics::RaycastFirst(FromAbove, 9.5f, {}, named({"Floor"}))) << "beyond the length";
}

TEST(PhysicsQuery, ARayFindsEveryColliderOnItsWayInOrder) {
    const auto place = [](float x, float z) {
        return Put("position='" + std::to_string(x) + " 0 " + std::to_string(z) + "'", "<SphereCollider/>")
            ->GetComponent<Collider>();
    };
    // A hundred that the tree balances, then more that each join the branch of the one before, deeper and deeper.
    std::vector<Ref<Collider>> row;
    for (int index = 0; index < 100; ++index) {
        row.push_back(place(static_cast<float>(3 * index), 0));
    }
    // The query comes between the two batches so that the first hundred are in the tree before the
    // others join it.
    EXPECT_TRUE(Physics::Raycast({{-10, 0, 0}, Vector3::Right}));
    for (int index = 100; index < 164; ++index) {
        row.push_back(place(static_cast<float>(3 * index), 0));
    }
    // Stands 5 beside the fiftieth place of the row, at the same x of 150, for the ray that
    // crosses the row.
    const auto aside = place(150, 5);
    const auto hitColliders = [](const Ray& ray) {
        std::vector<Ref<Collider>> colliders;
        for (const CastHit& hit : Physics::RaycastAll(ray, Infinity)) {
            colliders.push_back(hit.collider);
        }
        return colliders;
    };
    // The spheres are 3 apart with radius 0.5, so the ray meets them one by one, in the order in
    // which they were made; from the far end it must give the exact reverse.
    EXPECT_EQ(hitColliders({{-10, 0, 0}, Vector3::Right}), row);
    EXPECT_EQ(hitColliders({{1000, 0, 0}, Vector3::Left}), std::vector(row.rbegin(), row.rend()));
    EXPECT_EQ(hitColliders({{-10, 0, 0.4f}, Vector3::Right}), row) << "off the middle";
    EXPECT_TRUE(hitColliders({{-10, 0, 2}, Vector3::Right}).empty()) << "beside the row";
    EXPECT_EQ(hitColliders({{150.2f, 0, -10}, Vector3::Forward}), std::vector({row[50], aside}));
    // The ray goes down in x and z alike from 460 and 10, so it crosses the row at x = 450, which
    // is index 150. The neighbours are about 2.1 away from it and are missed.
    EXPECT_EQ(hitColliders({{460, 0.2f, 10}, Vector3{-1, 0, -1}.Normalized()}), std::vector({row[150]}));
    // A limited and an unlimited ray must both give the nearest sphere, from whichever end they
    // come.
    EXPECT_EQ(Physics::Raycast({{-10, 0, 0}, Vector3::Right}, 300)->collider, row[0]);
    EXPECT_EQ(Physics::Raycast({{1000, 0, 0}, Vector3::Left})->collider, row.back());
}

TEST(PhysicsQuery, ARayFindsWhatEachColliderAloneSaysItMeets) {
    // A fixed seed gives the same scene and rays in each run, so a failing ray can be found again
    // by its index.
    std::uint32_t seed = 12345;
    const auto next = [&seed](float low, float high) {
        // Unsigned arithmetic wraps around by definition. The upper 24 bits fit a float exactly,
        // and divided by 2 to the 24th they give a fraction from 0 to just below 1.
        seed = seed * 1664525u + 1013904223u;
        return low + (high - low) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    const auto text = [](Vector3 value) {
        return std::to_string(value.x) + " " + std::to_string(value.y) + " " + std::to_string(value.z);
    };
    std::vector<Ref<Collider>> colliders;
    for (int index = 0; index < 300; ++index) {
        // Values in braces are worked out from left to right, so the draws come in a fixed order;
        // between the arguments of a function call that order would be open.
        const Vector3 place{next(-40, 40), next(-5, 5), next(-40, 40)};
        const Vector3 turn{next(0, 90), next(0, 90), 0};
        const char* shape = index % 2 == 0 ? "<BoxCollider/>" : "<SphereCollider/>";
        colliders.push_back(Put("position='" + text(place) + "' rotation='" + text(turn) + "' scale='" +
                                    text({next(0.2f, 3), next(0.2f, 3), next(0.2f, 3)}) + "'",
                                shape)
                                ->GetComponent<Collider>());
    }
    const Vector3 axes[] = {Vector3::Right, Vector3::Left, Vector3::Up, Vector3::Down, Vector3::Forward, Vector3::Back};
    for (int index = 0; index < 200; ++index) {
        // The first 60 rays run exactly along an axis, ten for each direction, so two parts of
        // their direction are 0. The others point anywhere.
        const Vector3 direction =
            index < 60 ? axes[index % 6] : Vector3{next(-1, 1), next(-1, 1), next(-1, 1)}.Normalized();
        const Ray ray{{next(-45, 45), next(-6, 6), next(-45, 45)}, direction};
        const float length = next(5, 100);
        std::vector<Ref<Collider>> alone;
        // Asks the colliders one at a time, which involves no search among them, and so gives the
        // set that the common query must find.
        for (const Ref<Collider>& collider : colliders) {
            if (collider->Raycast(ray, length)) {
                alone.push_back(collider);
            }
        }
        std::vector<Ref<Collider>> found;
        for (const CastHit& hit : Physics::RaycastAll(ray, length)) {
            found.push_back(hit.collider);
        }
        // One list is sorted by distance and the other by creation, so both are put in the order
        // of their ids and compared as sets.
        std::ranges::sort(found, {}, &RefBase::InstanceId);
        std::ranges::sort(alone, {}, &RefBase::InstanceId);
        ASSERT_EQ(found, alone) << "ray " << index;
    }
}

// The box reaches 10 along x. The sphere at 10.3 begins at 9.8 and crosses its end, while the one
// at 11 begins at 10.5 and is left out. Once the box is turned by 45 degrees, the sphere at 5 is
// about 3.5 from its long axis, well over the 1.5 that box and sphere cover together.
TEST(PhysicsQuery, OverlapOfABoxFindsWhatLiesWhollyOrPartlyInsideItOnly) {
    const auto place = [](Vector3 position) {
        const std::string at =
            std::to_string(position.x) + " " + std::to_string(position.y) + " " + std::to_string(position.z);
        return Put("position='" + at + "'", "<SphereCollider/>")->GetComponent<Collider>();
    };
    const Quaternion turn = Quaternion::Euler(0, 45, 0);
    const auto inside = place({5, 0, 0});
    const auto across = place({10.3f, 0, 0});
    const auto along = place(turn * Vector3{-6, 0, 0});
    place({11, 0, 0});
    EXPECT_EQ(Physics::Overlap(Volume::Box({}, {10, 1, 1})), std::vector({inside, across}));
    // Turned, the same box misses what the unturned one holds, though its bounds take that in.
    EXPECT_EQ(Physics::Overlap(Volume::Box({}, {10, 1, 1}, turn)), std::vector({along}));

    // Shapes that cross a side of the box far, or only just, or come near it, in each of its directions.
    const auto shape = [](const std::string& at, const std::string& shape) {
        return Put("position='" + at + "' rotation='0 30 20'", shape)->GetComponent<Collider>();
    };
    // Twenty below the spheres above, so none of them gets into this result.
    const Volume box = Volume::Box({0, -20, 0}, {3, 2, 4}, Quaternion::Euler(0, 0, 10));
    const std::vector<Ref<Collider>> crossing = {
        shape("3.5 -19.5 0", "<BoxCollider size='4 1 1'/>"),
        shape("0 -17.4 0.5", "<CapsuleCollider height='3'/>"),
        shape("-1 -20 4.45", "<SphereCollider/>"),
        shape("-0.5 -22.5 -1", "<BoxCollider size='1 1.5 1'/>"),
    };
    // Begins at z = 4.6, beyond the box's 4; its counterpart at 4.45 begins at 3.95 and is among
    // those found.
    shape("0 -20 5.1", "<SphereCollider/>");
    shape("-3.8 -20 0", "<BoxCollider size='1 1 1'/>");
    EXPECT_EQ(Physics::Overlap(box), crossing);
}

TEST(PhysicsQuery, OverlapOfABallFindsWhatLiesWhollyOrPartlyInsideItOnly) {
    const auto place = [](const std::string& at, const std::string& shape) {
        return Put("position='" + at + "'", shape)->GetComponent<Collider>();
    };
    const auto deep = place("0 0 0", "<CapsuleCollider height='2'/>");
    const auto inside = place("2 1 0", "<BoxCollider/>");
    // The near face is at -4.8, so the box lies across the ball's surface at 5.
    const auto across = place("0 0 -5.3", "<BoxCollider/>");
    // Within the ball's bounds, and beyond the ball.
    place("3.4 3.4 3.4", "<BoxCollider/>");
    // The middle is about 5.66 away, which leaves the sphere's surface at 5.16. The box above
    // comes closer, but its nearest corner, 2.9 along each axis, is still 5.02 away.
    place("-4 0 4", "<SphereCollider/>");
    EXPECT_EQ(Physics::Overlap(Volume::Sphere({}, 5)), std::vector({deep, inside, across}));
    EXPECT_EQ(Physics::Overlap(Volume::Sphere({0, 0, 8}, 1)), std::vector<Ref<Collider>>{});
    // This small ball touches no surface, so it is found only if the capsule counts as solid.
    EXPECT_EQ(Physics::Overlap(Volume::Sphere({0.1f, 0.3f, 0}, 0.2f)), std::vector({deep})) << "inside the capsule";
}

TEST(PhysicsQuery, AnOverlapThatCountsSomeFindsThoseOfAllOverlapsInTheirOrderAndStillTestsTheirShapes) {
    const auto place = [](float x, float z) {
        return Put("position='" + std::to_string(x) + " 0 " + std::to_string(z) + "'", "<SphereCollider/>")
            ->GetComponent<Collider>();
    };
    std::vector<Ref<Collider>> row;
    for (int index = 0; index < 5; ++index) {
        row.push_back(place(3 + 1.5f * static_cast<float>(index), 0));
    }
    const Quaternion turn = Quaternion::Euler(0, 45, 0);
    const Vector3 onTheTurn = turn * Vector3{-6, 0, 0};
    const auto along = place(onTheTurn.x, onTheTurn.z);
    place(20, 0);
    // Compares addresses, so a collider counts by identity. The list is copied into the returned
    // function, which may then outlive the argument.
    const auto of = [](std::vector<Ref<Collider>> wanted) {
        return [wanted](const Collider& collider) {
            return std::ranges::any_of(wanted, [&](const Ref<Collider>& one) { return one.Get() == &collider; });
        };
    };
    const Volume box = Volume::Box({}, {10, 1, 1});
    const Volume turned = Volume::Box({}, {10, 1, 1}, turn);
    ASSERT_EQ(Physics::Overlap(box), row);
    // The result follows the overlap's own order and not that of the wanted list. The collider
    // beside the box is wanted too, but being wanted does not put it inside.
    EXPECT_EQ(Physics::Overlap(box, {}, of({row[4], row[1], row[2], along})), std::vector({row[1], row[2], row[4]}));
    EXPECT_EQ(Physics::Overlap(box, {}, of({})), std::vector<Ref<Collider>>{});
    // The turned box's bounds take in the row, which its shape misses.
    std::vector<Ref<Collider>> all = row;
    all.push_back(along);
    EXPECT_EQ(Physics::Overlap(turned, {}, of(all)), std::vector({along}));
    // The layers still apply when a function says what counts: it accepts the whole row, yet
    // nothing is found on this layer.
    EXPECT_EQ(Physics::Overlap(box, LayerMask::Of(1), of(all)), std::vector<Ref<Collider>>{}) << "another layer";
}

TEST(PhysicsQuery, OverlapOnALayerOfFewCollidersFollowsTheirLayersAndTheirEnds) {
    const auto place = [](int x, const char* layer) {
        return Put("layer='" + std::string(layer) + "' position='" + std::to_string(x) + " 0 0'", "<SphereCollider/>")
            ->GetComponent<Collider>();
    };
    // Sixty on one layer against three on the other, so the second layer has few colliders to look
    // through.
    std::vector<Ref<Collider>> plain;
    for (int x = 0; x < 120; x += 2) {
        plain.push_back(place(x, "Default"));
    }
    const auto first = place(200, "Water");
    const auto second = place(202, "Water");
    const auto third = place(204, "Water");
    // Reaches from -10 to 210 along x and so holds everything placed here; the layer alone
    // decides.
    const Volume everywhere = Volume::Box({100, 0, 0}, {110, 1, 1});
    const auto onWater = [&] { return Physics::Overlap(everywhere, LayerMask::Named({"Water"})); };
    EXPECT_EQ(onWater(), std::vector({first, second, third}));

    DestroyNow(second->sceneObject);
    EXPECT_EQ(onWater(), std::vector({first, third}));
    // One collider joins the small layer and another leaves it. The one that joined was made
    // earlier and so comes first in the result, not last.
    plain[3]->sceneObject->SetLayer(LayerNamed("Water"));
    first->sceneObject->SetLayer(0);
    EXPECT_EQ(onWater(), std::vector({plain[3], third}));
    EXPECT_EQ(Physics::Overlap(Volume::Sphere({200, 0, 0}, 1), LayerMask::Of(0)), std::vector({first}));
    // One went and one came, so the count is 60 again.
    EXPECT_EQ(Physics::Overlap(everywhere, LayerMask::Of(0)).size(), plain.size());
}

// The scaled box reaches 1 from its middle and the other shapes 0.5 along x, so with the box put
// at 10 they touch at 11.5.
TEST(PhysicsQuery, FindsDepthAndClosestPoint) {
    const auto box = Put("scale='2'", "<BoxCollider/>")->GetComponent<Collider>();
    for (const char* shape :
         {"<BoxCollider/>", "<SphereCollider/>", "<CapsuleCollider/>", "<MeshCollider mesh='cube'/>"}) {
        SCOPED_TRACE(shape);
        const auto other = Put("position='50 0 0'", shape)->GetComponent<Collider>();
        for (const float depth : {0.3f, 0.9f}) {
            // The poses are arguments, so where the objects really stand does not matter, nor do
            // the shapes of earlier rounds that remain at 50. Direction times distance is the move
            // that brings the first shape out of the second.
            const auto separation = Physics::Penetration(*other, {11.5f - depth, 0, 0}, {}, *box, {10, 0, 0}, {});
            ASSERT_TRUE(separation);
            EXPECT_THAT(separation->direction * separation->distance, IsWithin(0.01, Vector3{depth, 0, 0}));
        }
        EXPECT_FALSE(Physics::Penetration(*other, {11.6f, 0, 0}, {}, *box, {10, 0, 0}, {}));
        EXPECT_THAT(other->ClosestPoint({60, 0, 0}), IsWithin(0.01, Vector3{50.5f, 0, 0}));
        // A point inside the collider is its own closest point, which is why this one is compared
        // exactly.
        EXPECT_EQ(other->ClosestPoint({50.1f, 0, 0}), (Vector3{50.1f, 0, 0}));
    }
}

TEST(PhysicsQuery, FollowsSculptedGroundAndNeverSlipsBetweenTriangles) {
    const auto chunk = PutChunk({}, [](float, float) { return 0; });
    const std::shared_ptr<Mesh> mesh = chunk->GetMesh();
    for (const float height : {0.0f, 25.0f, -3.0f}) {
        for (Vector3& position : mesh->positions) {
            // Worked out from x alone, so the slope does not add up over the rounds.
            position.y = height + position.x * 0.3f;
        }
        if (height < 0) {
            // Thirty indices are ten whole triangles, so the surface stays the same and just the
            // order of its triangles changes.
            std::rotate(mesh->indices.begin(), mesh->indices.begin() + 30, mesh->indices.end());
        }
        mesh->Commit();
        // The collider is handed the same mesh again after the commit, so a new round must replace
        // the shape taken from the old points.
        chunk->SetMesh(mesh);
        for (float x = 0; x <= 8; x += 0.25f) {
            // These rays keep x + z = 8, the line of the diagonals that split the chunk's cells,
            // so each one comes down exactly on an edge or a corner shared by triangles.
            const auto hit = Physics::Raycast({{x, 1000, 8 - x}, Vector3::Down});
            ASSERT_TRUE(hit) << x;
            EXPECT_NEAR(hit->point.y, height + x * 0.3f, 1e-4);
        }
    }
}

// The chunk is flat at 0 and covers 0 to 8 along x and z. The expected move is the ball's or
// capsule's radius less the distance from its middle to the nearest point of the ground, pointing
// away from that point. Over the edge that distance is the root of 0.04 + 0.01, about 0.2236; over
// the corner it is the root of 0.09 + 0.04 + 0.09, about 0.469.
TEST(PhysicsQuery, ARoundShapeMeetsTrianglesAtTheirFacesEdgesAndCorners) {
    const auto chunk = PutChunk({}, [](float, float) { return 0; });
    const auto ball = Put("position='50 0 0'", "<SphereCollider radius='0.5'/>")->GetComponent<Collider>();
    const auto pill =
        Put("position='60 0 0'", "<CapsuleCollider radius='0.3' height='1.6'/>")->GetComponent<Collider>();
    const struct {
        const char* where;
        Ref<Collider> shape;
        Vector3 at;
        Vector3 outwards;  ///< Times the depth.
    } overlaps[] = {
        {"a capsule sunk into a face", pill, {3.1f, 0.6f, 2.9f}, {0, 0.2f, 0}},
        {"a ball over an edge", ball, {-0.2f, 0.1f, 4}, Vector3{-0.2f, 0.1f, 0}.Normalized() * (0.5f - 0.2236068f)},
        {"a ball over a corner",
         ball,
         {-0.3f, 0.2f, -0.3f},
         Vector3{-0.3f, 0.2f, -0.3f}.Normalized() * (0.5f - 0.4690416f)},
    };
    for (const auto& overlap : overlaps) {
        SCOPED_TRACE(overlap.where);
        const auto separation = Physics::Penetration(*overlap.shape, overlap.at, {}, *chunk, {}, {});
        ASSERT_TRUE(separation);
        EXPECT_THAT(separation->direction * separation->distance, IsWithin(1e-4, overlap.outwards));
    }
    // Slightly higher over the same corner the distance is about 0.52, more than the radius of
    // 0.5. The ball's bounds still reach below the ground, so its roundness has to be taken into
    // account.
    EXPECT_FALSE(Physics::Penetration(*ball, {-0.3f, 0.3f, -0.3f}, {}, *chunk, {}, {}));

    // The sphere comes down within a face and the capsule with its lower end over a corner of the
    // grid. Both have their lowest point at 5 - 0.5 = 4.5, and on flat ground the normal must be
    // straight up even at a corner.
    for (const Volume& falling :
         {Volume::Sphere({3.1f, 5, 3.3f}, 0.5f), Volume::Capsule({2, 5, 3}, {4, 5.2f, 3}, 0.5f)}) {
        const auto hit = Physics::Cast(falling, Vector3::Down);
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit->distance, 4.5f, 1e-3);
        EXPECT_EQ(hit->normal, Vector3::Up);
    }
}

}  // namespace
}  // namespace tavrik
