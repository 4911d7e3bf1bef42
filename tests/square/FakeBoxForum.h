#pragma once

#include "forum_sdk/service/ForumMessageBoxServiceProtocol.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using MentionPage = ForumMsgBoxCommonList<ForumMyReceiveMention>;
using ReplyPage = ForumMsgBoxCommonList<ForumMyReceiveReply>;

// A forum box service that records each request and keeps its blocks for the test to answer.
class FakeBoxForum final : public ForumMessageBoxServiceProtocol {
public:
    template<typename T>
    struct Pending {
        ForumSuccessBlock<std::shared_ptr<T>> success;
        ForumFailureBlock failure;
    };
    // What was asked, in order: "counter", "mention 2", "reply 1", "praise latest", "praise 1500".
    QStringList requests;
    std::vector<Pending<ForumUnreadCounter>> counters;
    std::vector<Pending<MentionPage>> mentions;
    std::vector<Pending<ReplyPage>> replies;
    std::vector<Pending<ForumMyReceivePraiseList>> praises;

    void getUnreadCountWithSuccess(ForumSuccessBlock<std::shared_ptr<ForumUnreadCounter>> success,
                                   ForumFailureBlock failure) override
    {
        requests << QStringLiteral("counter");
        counters.push_back({std::move(success), std::move(failure)});
    }
    void getMyReceiveMentionListWithPage(quint64 page, quint64 size, ForumSuccessBlock<std::shared_ptr<MentionPage>> success,
                                         ForumFailureBlock failure) override
    {
        EXPECT_EQ(size, 10u);
        requests << QStringLiteral("mention %1").arg(page);
        mentions.push_back({std::move(success), std::move(failure)});
    }
    void getMyReceiveReplyListWithPage(quint64 page, quint64 size, ForumSuccessBlock<std::shared_ptr<ReplyPage>> success,
                                       ForumFailureBlock failure) override
    {
        EXPECT_EQ(size, 10u);
        requests << QStringLiteral("reply %1").arg(page);
        replies.push_back({std::move(success), std::move(failure)});
    }
    void getLatestMyReceivePraiseListWithsize(quint64 size, ForumSuccessBlock<std::shared_ptr<ForumMyReceivePraiseList>> success,
                                              ForumFailureBlock failure) override
    {
        EXPECT_EQ(size, 10u);
        requests << QStringLiteral("praise latest");
        praises.push_back({std::move(success), std::move(failure)});
    }
    void getMoreMyReceivePraiseListWithsize(quint64 size, quint64 earlierThan,
                                            ForumSuccessBlock<std::shared_ptr<ForumMyReceivePraiseList>> success,
                                            ForumFailureBlock failure) override
    {
        EXPECT_EQ(size, 10u);
        requests << QStringLiteral("praise %1").arg(earlierThan);
        praises.push_back({std::move(success), std::move(failure)});
    }
};
