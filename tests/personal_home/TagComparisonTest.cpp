// Ordering friend-group objects by their tag id.
#include "personal_home/category/TagComparison.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(TagComparisonTest, TagIdsCompareAsIntegers)
{
    struct Case {
        QVariant mine;
        QVariant theirs;
        int expected;
    };
    const Case cases[] = {
        {2, 7, -1},
        {7, 2, 1},
        {5, 5, 0},
        {u"10"_s, 9, 1}, // a text id reads as its number, not by its characters
        {QVariant::fromValue<quint32>(4294967295U), 0, 1},
        {QVariant(), 0, 0},
    };
    for (const Case& c : cases) {
        const QVariantMap tag{{u"tagid"_s, c.mine}, {u"tagname"_s, u"a"_s}};
        const QVariantMap other{{u"tagid"_s, c.theirs}};
        EXPECT_EQ(compareTag(tag, other), c.expected) << c.mine.toString().toStdString() << " vs "
                                                      << c.theirs.toString().toStdString();
    }
}

} // namespace
