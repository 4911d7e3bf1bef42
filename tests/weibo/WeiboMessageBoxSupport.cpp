#include "WeiboMessageBoxSupport.h"

#include "weibo/controller/messagebox/AtMyReplyViewController.h"
#include "weibo/controller/messagebox/AtMyWeiboViewController.h"
#include "weibo/controller/messagebox/PraiseMyViewController.h"
#include "weibo/controller/messagebox/ReplyMyViewController.h"
#include "weibo/service/MsgBoxInterface.h"

#include "platform/Services.h"
#include "uikit/UINavigationController.h"
#include "uikit/detail/ControllerReleasePool.h"

#include <QJsonArray>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

namespace {

QJsonObject boxUserJson(qint64 uid, const QString& name)
{
    return {{u"uid"_s, uid}, {u"nickname"_s, name}, {u"sysavatar"_s, 1}};
}

QJsonObject boxTopicJson(qint64 tid)
{
    return {{u"tid"_s, tid},
            {u"type"_s, u"first"_s},
            {u"category"_s, u"text"_s},
            {u"content"_s, u"提到 <M 1001>@我</M> 的第 %1 条微博"_s.arg(tid)},
            {u"post_time"_s, 1700000000},
            {u"user"_s, boxUserJson(7, u"李娜"_s)}};
}

QJsonObject boxEntryJson(WeiboMessageBoxTest::List list, qint64 id, qint64 tid)
{
    using List = WeiboMessageBoxTest::List;
    switch (list) {
    case List::AtMyWeibo:
        return {{u"id"_s, id}, {u"topic"_s, boxTopicJson(tid)}};
    case List::AtMyReply:
    case List::ReplyMy: {
        QJsonObject reply{{u"rid"_s, id},
                          {u"to_tid"_s, tid},
                          {u"content"_s, u"第 %1 条评论"_s.arg(id)},
                          {u"post_time"_s, 1700000000},
                          {u"uid"_s, 9},
                          {u"user"_s, boxUserJson(9, u"王芳"_s)}};
        if (tid != 0)
            reply.insert(u"to_topic"_s, QJsonObject{{u"exists"_s, 1}, {u"topic"_s, boxTopicJson(tid)}});
        return {{u"id"_s, id}, {u"reply"_s, reply}};
    }
    case List::PraiseMy:
        return {{u"id"_s, id},
                {u"praise_time"_s, 1700000000},
                {u"user"_s, boxUserJson(9, u"王芳"_s)},
                {u"topic"_s, boxTopicJson(tid)}};
    }
    return {};
}

} // namespace

const WeiboMessageBoxTest::ListFacts& WeiboMessageBoxTest::factsOf(List list)
{
    static const ListFacts facts[] = {
        {u"AtMyWeibo"_s, u"/topic_api/mentionme/page_size/20"_s, MsgBoxInterface::kAtWeiboCountChanged},
        {u"AtMyReply"_s, u"/reply_api/mentionme/page_size/20"_s, MsgBoxInterface::kAtReplyCountChanged},
        {u"ReplyMy"_s, u"/reply_api/replyme/page_size/20"_s, MsgBoxInterface::kCommentCountChanged},
        {u"PraiseMy"_s, u"/praise_api/tome/page_size/20"_s, MsgBoxInterface::kPraiseCountChanged},
    };
    return facts[int(list)];
}

QJsonObject WeiboMessageBoxTest::pageOf(List list, qint64 below, int count, const QList<qint64>& topicless)
{
    QJsonArray entries;
    for (qint64 id = below - 1; id >= below - count; --id)
        entries.append(boxEntryJson(list, id, topicless.contains(id) ? 0 : id));
    return {{list == List::AtMyReply || list == List::ReplyMy ? u"replylist"_s : u"topics"_s, entries}};
}

void WeiboMessageBoxTest::SetUp()
{
    WeiboStoreServerTest::SetUp();
    stage = std::make_unique<WeiboCardStage>();
    platform::Services::setReachability(reachability);
    for (const List list : {List::AtMyWeibo, List::AtMyReply, List::ReplyMy, List::PraiseMy}) {
        const QString name = countNoticeOf(list);
        m_noticeTokens.push_back(platform::NotificationCenter::defaultCenter().addObserver(
            name, [this, name](const platform::Notification& notice) {
                const auto* count = std::any_cast<quint64>(&notice.object);
                countNotices.push_back({name, count ? *count : quint64(9999)});
            }));
    }
}

void WeiboMessageBoxTest::TearDown()
{
    m_noticeTokens.clear();
    stage.reset();
    if (m_loggedIn) {
        const auto module = WeiboInterfaceInstance::singleton();
        module->handleNotifyWillLogout();
        module->handleNotifyDidLogout();
    }
    platform::Services::setReachability(nullptr);
    WeiboStoreServerTest::TearDown();
}

void WeiboMessageBoxTest::logInWithCounts(quint64 praise, quint64 comment, quint64 atWeibo, quint64 atReply)
{
    recorder.route("GET", u"/user_api/unread"_s, [=](const HttpRequest&) {
        return HttpResponse::json(QJsonObject{{u"t_at"_s, qint64(atWeibo)},
                                              {u"cmt_at"_s, qint64(atReply)},
                                              {u"cmt"_s, qint64(comment)},
                                              {u"t_praised"_s, qint64(praise)}});
    });
    const auto module = WeiboInterfaceInstance::singleton();
    ASSERT_TRUE(module);
    module->handleNotifyDidLogin();
    m_loggedIn = true;
    module->triggerMessageBoxPollingCheck();
    ASSERT_TRUE(advanceUntil([&] {
        return module->newReceivedPraiseCount() == praise && module->newReceivedCommentCount() == comment
            && module->newReceivedAtWeiboCount() == atWeibo && module->newReceivedAtReplyCount() == atReply
            && requestsTo(u"/user_api/unread"_s) > 0;
    }));
}

void WeiboMessageBoxTest::servePages(List list, int first, int next)
{
    recorder.route("GET", pathOf(list), [list, first](const HttpRequest&) { return HttpResponse::json(pageOf(list, 1000, first)); });
    recorder.route("GET", pathOf(list) + u"/id_max/%1"_s.arg(1000 - first),
                   [list, first, next](const HttpRequest&) { return HttpResponse::json(pageOf(list, 1000 - first, next)); });
}

void WeiboMessageBoxTest::serveFailure(List list, int status, const QString& text)
{
    recorder.route("GET", pathOf(list), [status, text](const HttpRequest&) {
        return HttpResponse::json(QJsonObject{{u"msg"_s, text}}, status);
    });
}

void WeiboMessageBoxTest::openBox()
{
    box = ZqBaseViewController::create<MessageBoxViewController>();
    navigation = new UINavigationController(box);
    navigation->setNavigationBarHidden(true, false);
    stage->window->setRootViewController(navigation);
    advance(std::chrono::milliseconds(100));
    const qint64 tab = box->contentState();
    const List first = tab == MessageBoxViewController::kCommentMy ? List::ReplyMy
                     : tab == MessageBoxViewController::kPraiseMy ? List::PraiseMy
                     : box->contentAtMyState() == MessageBoxViewController::kAtMyReply ? List::AtMyReply
                                                                                        : List::AtMyWeibo;
    ASSERT_TRUE(listOf(first));
    ASSERT_TRUE(waitAnswered(listOf(first)));
}

void WeiboMessageBoxTest::closeBox()
{
    stage->window->setRootViewController(nullptr);
    detail::ControllerReleasePool::drain();
    box = nullptr;
    navigation = nullptr;
}

MessageBoxListViewController* WeiboMessageBoxTest::listOf(List list) const
{
    switch (list) {
    case List::AtMyWeibo:
        return box->atMyWeiboVC();
    case List::AtMyReply:
        return box->atMyReplyVC();
    case List::ReplyMy:
        return box->replyMyWeiboVC();
    case List::PraiseMy:
        return box->praiseMyWeiboVC();
    }
    return nullptr;
}

MessageBoxListViewController* WeiboMessageBoxTest::show(List list)
{
    // As a touch does: the control selects the segment, then tells the box.
    const qint64 segment = list == List::ReplyMy ? 1 : list == List::PraiseMy ? 2 : 0;
    if (box->segmentControl()->selectIndex() != segment) {
        box->segmentControl()->setSelectIndex(segment);
        box->changeToIndex(segment);
    }
    if (list == List::AtMyWeibo)
        box->showAtMyWeiboView(box->atMyWeiboBtn());
    else if (list == List::AtMyReply)
        box->showAtMyReplyView(box->atMyReplyBtn());
    return listOf(list);
}

bool WeiboMessageBoxTest::waitAnswered(MessageBoxListViewController* list)
{
    // The first page starts 0.1 s after the view loads; it is answered once the footer leaves
    // its loading state.
    return advanceUntil([list] {
        return !list->hoWeiboTopic() && list->footerView()->getFooterViewState() != RefreshFooterView::StateLoadingMore;
    });
}

void WeiboMessageBoxTest::pullUp(MessageBoxListViewController* list)
{
    list->refreshFooterView(RefreshFooterView::StateLoadingMore);
    ASSERT_TRUE(waitAnswered(list));
}

qsizetype WeiboMessageBoxTest::requestsTo(const QString& path) const
{
    qsizetype count = 0;
    for (const HttpRequest& request : recorder.requests())
        count += request.path() == path ? 1 : 0;
    return count;
}

void WeiboMessageBoxTest::advance(std::chrono::milliseconds duration)
{
    for (std::chrono::milliseconds done(0); done < duration; done += std::chrono::milliseconds(16))
        stage->clock->advance(std::chrono::milliseconds(16));
}

bool WeiboMessageBoxTest::advanceUntil(const std::function<bool()>& condition)
{
    return testsupport::waitAdvancing([this](std::chrono::milliseconds step) { advance(step); }, condition,
                                      testsupport::kBackendPatience);
}
