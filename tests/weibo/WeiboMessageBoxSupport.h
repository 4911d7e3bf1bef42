#pragma once

#include "WeiboCardSupport.h"
#include "WeiboStoreServerTest.h"

#include "weibo/controller/messagebox/MessageBoxViewController.h"

#include "platform/NotificationCenter.h"
#include "testsupport/FakeReachability.h"

#include <QJsonObject>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

class MessageBoxListViewController;
class UINavigationController;

// The message box against a recording server: the user logged in with the unread counts the
// server answers, the box in a navigation stack on the virtual clock, and the "…CountChanged"
// notices the lists post recorded.
class WeiboMessageBoxTest : public WeiboStoreServerTest {
public:
    // The four lists; the box's mentions list is made first, on the tab the counts choose.
    enum class List { AtMyWeibo, AtMyReply, ReplyMy, PraiseMy };
    struct CountNotice {
        QString name;
        quint64 count;
        bool operator==(const CountNotice&) const = default;
    };

    // A list's name, the route of its newest page and the count notice it posts.
    struct ListFacts {
        QString name;
        QString path;
        QString countNotice;
    };
    static const ListFacts& factsOf(List list);
    static QString pathOf(List list) { return factsOf(list).path; }
    static QString countNoticeOf(List list) { return factsOf(list).countNotice; }
    // A page of `count` entries with the ids below `below`, newest first, as the list's route
    // answers; each entry's topic has the entry's id, or 0 for the ids in `topicless`.
    static QJsonObject pageOf(List list, qint64 below, int count, const QList<qint64>& topicless = {});

protected:
    WeiboMessageBoxTest() : WeiboStoreServerTest(weibo_cards::kMyUid) {}
    void SetUp() override;
    void TearDown() override;

    // Logs in; the poll answers these counts (praise, comments, mentions in microblogs and in
    // comments), which the module holds when this returns.
    void logInWithCounts(quint64 praise, quint64 comment, quint64 atWeibo, quint64 atReply);
    // The list's newest page of `first` entries below 1000 and the next of `next` below that.
    void servePages(List list, int first, int next = 0);
    void serveFailure(List list, int status, const QString& text);
    // The box made and shown; its first list has had its first answer.
    void openBox();
    // The box taken off the window and deleted, with its lists.
    void closeBox();
    // The list shown in the box, made by showing its tab.
    MessageBoxListViewController* show(List list);
    MessageBoxListViewController* listOf(List list) const;
    // Waits for the list's running request to be answered.
    bool waitAnswered(MessageBoxListViewController* list);
    void pullUp(MessageBoxListViewController* list);
    qsizetype requestsTo(const QString& path) const;
    void advance(std::chrono::milliseconds duration);
    bool advanceUntil(const std::function<bool()>& condition);

    std::unique_ptr<WeiboCardStage> stage;
    std::shared_ptr<testsupport::FakeReachability> reachability = std::make_shared<testsupport::FakeReachability>();
    MessageBoxViewController* box = nullptr;       // owned by the navigation controller
    UINavigationController* navigation = nullptr;  // owned by the window
    std::vector<CountNotice> countNotices;

private:
    std::vector<platform::ObserverToken> m_noticeTokens;
    bool m_loggedIn = false;
};
