#include "foundation/category/BlockExt.h"
#include "foundation/category/CollectionExt.h"
#include "foundation/category/NumberUrlExt.h"

#include "testsupport/VirtualClockTest.h"

#include <gtest/gtest.h>

TEST(CollectionExt, RandomizedArrayKeepsTheElements)
{
    EXPECT_EQ(randomizedArray(QList<int>{7}), QList<int>{7});
    EXPECT_TRUE(randomizedArray(QList<int>{}).isEmpty());
    QList<int> shuffled = randomizedArray(QList<int>{1, 2, 3, 4, 5, 6});
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, (QList<int>{1, 2, 3, 4, 5, 6}));
}

TEST(CollectionExt, AddExcludeAndReverse)
{
    QList<QString> list{QStringLiteral("a")};
    addObjectExclude(list, QStringLiteral("a"));
    addObjectExclude(list, QStringLiteral("b"));
    EXPECT_EQ(list, (QList<QString>{QStringLiteral("a"), QStringLiteral("b")}));
    reverse(list);
    EXPECT_EQ(list, (QList<QString>{QStringLiteral("b"), QStringLiteral("a")}));
    QList<int> odd{1, 2, 3};
    reverse(odd);
    EXPECT_EQ(odd, (QList<int>{3, 2, 1}));
    EXPECT_TRUE(makesureDictionary(QVariantMap()));
    EXPECT_FALSE(makesureDictionary(QVariantList()));
}

TEST(NumberUrlExt, FileSizeTexts)
{
    struct Row {
        double bytes;
        const char* text;
    };
    const Row rows[] = {
        {0, "0B"}, {-5, "0B"}, {1, "1.0B"}, {1023, "1023.0B"}, {1024, "1.0KB"}, {1536, "1.5KB"},
        {1048524, "1023.9KB"}, {1048525, "1.0MB"}, {5.0 * 1048576, "5.0MB"}, {3.0 * 1073741824.0, "3072.0MB"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(fileSizeString(row.bytes), QString::fromLatin1(row.text)) << row.bytes;
}

TEST(NumberUrlExt, FilePathAndSchemeFix)
{
    EXPECT_EQ(filePath(QUrl(QStringLiteral("file:///tmp/a%20b.amr"))), QStringLiteral("///tmp/a b.amr"));
    EXPECT_TRUE(filePath(QUrl(QStringLiteral("https://a/b"))).isNull());
    EXPECT_EQ(zq_URLWithFixableSchema(QUrl(QStringLiteral("portal.example.edu/x"))),
              QUrl(QStringLiteral("https://portal.example.edu/x")));
    EXPECT_EQ(zq_URLWithFixableSchema(QUrl(QStringLiteral("http://a/b"))), QUrl(QStringLiteral("http://a/b")));
}

class PerformBlock : public testsupport::VirtualClockTest {};

TEST_F(PerformBlock, RunsAfterTheDelayOnTheCallersQueue)
{
    int runs = 0;
    performBlockAfterDelay([&] { ++runs; }, 1.5);
    clock->advance(std::chrono::milliseconds(1499));
    EXPECT_EQ(runs, 0);
    clock->advance(std::chrono::milliseconds(1));
    EXPECT_EQ(runs, 1);
}
