#include "foundation/dispatch/ZqMainThreadArray.h"
#include "foundation/dispatch/ZqMainThreadCache.h"

#include <gtest/gtest.h>

TEST(ZqMainThreadArray, TheBackingListShowsLaterChanges)
{
    auto array = ZqMainThreadArray<QString>::arrayWithArray({QStringLiteral("b"), QStringLiteral("a")});
    QList<QString>& all = array.getAllObjects();
    array.addObject(QStringLiteral("c"));
    EXPECT_EQ(all.size(), 3);
    EXPECT_EQ(array.sortedArrayUsingSelector(), (QList<QString>{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    EXPECT_EQ(array.objectAtIndex(0), QStringLiteral("b")); // the sorted copy left the list alone
    array.sortUsingSelector();
    EXPECT_EQ(all.first(), QStringLiteral("a"));
    array.renewAllObjectsWithArray({});
    EXPECT_EQ(array.count(), 0);
    EXPECT_EQ(array.lastObject(), QString());
}

TEST(ZqMainThreadArray, EditsAndSearchesWithinRanges)
{
    auto array = ZqMainThreadArray<int>::arrayWithArray({1, 2, 1, 3, 1});
    EXPECT_EQ(array.indexOfObject(3), 3);
    EXPECT_EQ(array.indexOfObject(1, {1, 2}), 2);
    EXPECT_EQ(array.indexOfObject(3, {0, 3}), ZqMainThreadArray<int>::NotFound);
    array.removeObject(1, {1, 3}); // only the 1 at index 2
    EXPECT_EQ(array.getAllObjects(), (QList<int>{1, 2, 3, 1}));
    array.insertObject(9, 4);
    array.replaceObjectAtIndex(0, 7);
    array.removeObjectAtIndex(1);
    array.removeLastObject();
    EXPECT_EQ(array.getAllObjects(), (QList<int>{7, 3, 1}));
    array.removeObject(3);
    array.sortUsingSelector([](int a, int b) { return a > b; });
    EXPECT_EQ(array.getAllObjects(), (QList<int>{7, 1}));
    EXPECT_EQ(ZqMainThreadArray<int>::arrayWithObject(5).lastObject(), 5);
}

TEST(ZqMainThreadCache, KeepsObjectsUntilRemovedOrEvicted)
{
    ZqMainThreadCache<QString> cache(10);
    cache.setObject(std::make_shared<QString>(QStringLiteral("one")), QStringLiteral("1"));
    cache.setObject(std::make_shared<QString>(QStringLiteral("heavy")), QStringLiteral("2"), 8);
    ASSERT_TRUE(cache.objectForKey(QStringLiteral("1"))); // now used more recently than "2"
    cache.setObject(std::make_shared<QString>(QStringLiteral("heavier")), QStringLiteral("3"), 8);
    ASSERT_TRUE(cache.objectForKey(QStringLiteral("1")));
    EXPECT_EQ(*cache.objectForKey(QStringLiteral("1")), QStringLiteral("one"));
    EXPECT_FALSE(cache.objectForKey(QStringLiteral("2"))); // the least recently used went to stay within the cost
    EXPECT_TRUE(cache.objectForKey(QStringLiteral("3")));
    cache.removeObjectForKey(QStringLiteral("1"));
    EXPECT_FALSE(cache.objectForKey(QStringLiteral("1")));
    cache.removeAllObjects();
    EXPECT_FALSE(cache.objectForKey(QStringLiteral("3")));
}
