// Display lists of chat screens: time rows and merged group bubbles.
#include "MessageTestEnvironment.h"

#include "message/MsgBaseUtil.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class MsgBaseUtilTest : public MessageTestEnvironment {
protected:
    void SetUp() override
    {
        MessageTestEnvironment::SetUp();
        clock->setWallTime(shanghai(2026, 3, 18, 10, 30));
    }

    static MsgBasePtr record(quint32 time, quint64 fromUid = kFriend)
    {
        auto message = std::make_shared<ChatMsg>();
        message->setTime(time);
        message->fromUid = fromUid;
        return message;
    }

    // The list as "T" for a time row and the record's time otherwise.
    static QStringList shape(const MsgDisplayList& list)
    {
        QStringList items;
        for (const MsgDisplayItem& item : list) {
            if (std::holds_alternative<QString>(item))
                items.append(QStringLiteral("T"));
            else
                items.append(QString::number(std::get<MsgBasePtr>(item)->time()));
        }
        return items;
    }

    static QList<MsgBasePtr> newestFirst(QList<MsgBasePtr> oldestFirst)
    {
        std::reverse(oldestFirst.begin(), oldestFirst.end());
        return oldestFirst;
    }
};

TEST_F(MsgBaseUtilTest, ATimeRowComesAfterAGapOfMoreThan300SecondsOrBeforeAnOlderRecord)
{
    const quint32 start = static_cast<quint32>(shanghai(2025, 12, 1, 9, 0).toSecsSinceEpoch());
    const struct {
        const char* name;
        quint32 second;
        QStringList expected;
    } cases[] = {
        {"300 s apart share a row", start + 300, {u"T"_s, QString::number(start), QString::number(start + 300)}},
        {"301 s apart get two", start + 301, {u"T"_s, QString::number(start), u"T"_s, QString::number(start + 301)}},
        {"an older record starts a row", start - 10, {u"T"_s, QString::number(start), u"T"_s, QString::number(start - 10)}},
    };
    for (const auto& c : cases) {
        const MsgDisplayList list = MsgBaseUtil::splitChatArray(newestFirst({record(start), record(c.second)}));
        EXPECT_EQ(shape(list), c.expected) << c.name;
    }
    const MsgDisplayList list = MsgBaseUtil::splitChatArray({record(start)});
    EXPECT_EQ(std::get<QString>(list.first()), u"2025-12-01  09:00"_s) << "the row's text is the chat time in UTC+8";
    EXPECT_TRUE(MsgBaseUtil::splitChatArray({}).isEmpty());
    EXPECT_TRUE(MsgBaseUtil::splitGroupChatArray({}).isEmpty());
}

TEST_F(MsgBaseUtilTest, RunsOfOneSenderMergeAtMostFiveBubbles)
{
    QList<MsgBasePtr> oldestFirst;
    for (int i = 0; i < 7; ++i)
        oldestFirst.append(record(1000000 + 10 * i));
    const MsgDisplayList list = MsgBaseUtil::splitGroupChatArray(newestFirst(oldestFirst));
    EXPECT_EQ(list.size(), 8) << "one time row, seven records";
    const quint64 merges[] = {1, 2, 3, 4, 5, 1, 2};
    const bool next[] = {true, true, true, true, false, true, false};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(oldestFirst[i]->judgeMerge, merges[i]) << i;
        EXPECT_EQ(oldestFirst[i]->isHaveNext, next[i]) << i;
    }
}

TEST_F(MsgBaseUtilTest, AnotherSenderOrATimeRowEndsARun)
{
    const QList<MsgBasePtr> oldestFirst = {record(1000000), record(1000010), record(1000020, kMe), record(1000030),
                                           record(1000400)};
    MsgBaseUtil::splitGroupChatArray(newestFirst(oldestFirst));
    const quint64 merges[] = {1, 2, 0, 0, 0};
    const bool next[] = {true, false, false, false, false};
    for (int i = 0; i < oldestFirst.size(); ++i) {
        EXPECT_EQ(oldestFirst[i]->judgeMerge, merges[i]) << i;
        EXPECT_EQ(oldestFirst[i]->isHaveNext, next[i]) << i;
    }
}

TEST_F(MsgBaseUtilTest, ReSortingAMarkedListGivesAFreshSplit)
{
    QList<MsgBasePtr> oldestFirst;
    for (int i = 0; i < 9; ++i)
        oldestFirst.append(record(1000000 + 100 * i, i == 6 ? kMe : kFriend));
    MsgDisplayList marked = MsgBaseUtil::splitGroupChatArray(newestFirst(oldestFirst));
    // A record inserted in the middle, as a screen does before it re-splits.
    const MsgBasePtr inserted = record(1000250);
    marked.insert(4, inserted);

    const MsgDisplayList again = MsgBaseUtil::reSortGroupChatArray(marked);

    QList<MsgBasePtr> freshOldestFirst;
    for (const MsgBasePtr& r : oldestFirst) {
        freshOldestFirst.append(record(r->time(), r->fromUid));
        if (r->time() == 1000200)
            freshOldestFirst.append(record(1000250));
    }
    const MsgDisplayList expected = MsgBaseUtil::splitGroupChatArray(newestFirst(freshOldestFirst));
    EXPECT_EQ(shape(again), shape(expected));
    for (const MsgDisplayItem& item : marked)
        EXPECT_TRUE(std::holds_alternative<MsgBasePtr>(item)) << "the argument lost its time rows";
    int at = 0;
    for (const MsgBasePtr& r : freshOldestFirst) {
        const MsgBasePtr& mine = r->time() == 1000250 ? inserted : oldestFirst[at++];
        EXPECT_EQ(mine->judgeMerge, r->judgeMerge) << r->time();
        EXPECT_EQ(mine->isHaveNext, r->isHaveNext) << r->time();
    }
}

} // namespace
