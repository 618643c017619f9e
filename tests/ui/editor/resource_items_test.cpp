/*
 * Runs the loot actions and the merging of repeated slugs on plain local vectors. In the first
 * test all actions share one repository over the same vector, so each expectation rests on the
 * amount and probability left by the steps before it.
 */
#include <gtest/gtest.h>

#include "ui/editor/properties/trade/resource_items.h"
#include "ui/editor/properties/trade/trade_menus.h"

namespace tavrik {
namespace {

GameElement Element(const std::string& slug) {
    GameElement element;
    element.slug = slug;
    return element;
}

TEST(ResourceItems, AmountsStopAtTheirBoundsAndADeletionUndoesWhole) {
    std::vector<LootResourceItemData> loot;
    // The callback hands out the address of the local vector, so direct writes to loot[0] below
    // are what the actions see next.
    const auto repository = std::make_shared<SelectedDropLootItemsRepository>([&] { return &loot; });
    AddSelectedResourceItemAction add(repository);
    IncrementSelectedResourceItemAction increment(repository);
    DecrementSelectedResourceItemAction decrement(repository);
    DeleteSelectedResourceItemAction remove(repository);
    Object listener;
    int added = 0;
    add.OnAddItem.Add(&listener, [&](const GameElement&) { ++added; });

    add.Execute(Element("x_potion"), 1);
    add.Execute(Element("x_potion"), 1);
    EXPECT_EQ(added, 1) << "A chosen slug is not added again";
    EXPECT_FALSE(decrement.Execute(Element("x_potion"))) << "1 is the least";
    loot[0].amount = 100;
    EXPECT_FALSE(increment.Execute(Element("x_potion"))) << "100 is the most";
    EXPECT_TRUE(decrement.Execute(Element("x_potion")));
    EXPECT_EQ(repository->Get("x_potion"), 99);

    ChangeLootProbabilityAction probability(repository);
    // Both values lie just outside the accepted range, and the 100 a new item starts with must
    // survive them.
    for (const int refused : {0, 101}) {
        probability.Execute(Element("x_potion"), refused);
        EXPECT_EQ(loot[0].probability, 100) << refused;
    }
    probability.Execute(Element("x_potion"), 40);
    EXPECT_EQ(loot[0].probability, 40);

    RemovedResourceItem removed;
    remove.OnDeleteItem.Add(&listener, [&](const RemovedResourceItem& item) { removed = item; });
    remove.Execute(Element("x_potion"));
    EXPECT_TRUE(loot.empty());
    // Undo works from the item the listener captured, so it brings back 99 and 40, not a new
    // item's 1 and 100.
    remove.Undo(removed);
    ASSERT_EQ(loot.size(), 1u);
    EXPECT_EQ(loot[0].amount, 99);
    EXPECT_EQ(loot[0].probability, 40);
}

TEST(ResourceItems, ASlugNamedTwiceIsOneItemOfAtMostAHundred) {
    std::vector<ResourceItemData> items{{"x_key", 2}, {"x_gem", 1}, {"x_key", 3}, {"x_gem", 100}};
    // x_key adds up to 2 + 3 = 5, x_gem's 1 + 100 stops at 100, and first appearances set the
    // order.
    MergeRepeatedSlugs(items);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].itemSlug, "x_key");
    EXPECT_EQ(items[0].amount, 5);
    EXPECT_EQ(items[1].amount, 100);
}

}  // namespace
}  // namespace tavrik
