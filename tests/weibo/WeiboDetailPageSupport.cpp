#include "WeiboDetailPageSupport.h"

#include "platform/Services.h"
#include "testsupport/Wait.h"
#include "uikit/UINavigationController.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;
using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

namespace {

QJsonObject userJson(qint64 uid, const QString& name)
{
    return {{u"uid"_s, uid}, {u"nickname"_s, name}, {u"sysavatar"_s, 1}};
}

// One entry of a list, its id `id`.
QJsonObject entryJson(const QString& list, qint64 id, bool mine)
{
    const QJsonObject author = mine ? userJson(qint64(weibo_cards::kMyUid), u"我"_s) : userJson(7, u"李娜"_s);
    if (list == u"replylist")
        return {{u"id"_s, id},
                {u"reply"_s, QJsonObject{{u"rid"_s, id}, {u"to_tid"_s, 11}, {u"content"_s, u"评论 %1"_s.arg(id)},
                                         {u"post_time"_s, 1700000000}, {u"uid"_s, author.value(u"uid"_s)},
                                         {u"user"_s, author}}}};
    if (list == u"topics")
        return {{u"id"_s, id},
                {u"topic"_s, QJsonObject{{u"tid"_s, id}, {u"type"_s, u"forward"_s}, {u"content"_s, u"转发 %1"_s.arg(id)},
                                         {u"post_time"_s, 1700000000}, {u"user"_s, author}}}};
    return {{u"id"_s, id}, {u"user"_s, userJson(id, u"赞过的人 %1"_s.arg(id))}};
}

// A page of `total` entries counting down from the newest, below `idMax` (0: from the newest).
QJsonObject listPage(const QString& list, int total, qint64 idMax, bool firstIsMine)
{
    QJsonArray entries;
    const qint64 oldest = WeiboDetailPageTest::kNewestId - total + 1;
    qint64 id = idMax == 0 ? WeiboDetailPageTest::kNewestId : idMax - 1;
    for (; id >= oldest && entries.size() < WeiboDetailViewController::kPageSize; --id)
        entries.append(entryJson(list, id, firstIsMine && id == WeiboDetailPageTest::kNewestId));
    return {{list, entries}, {u"total"_s, total}};
}

HttpResponse answer(const WeiboDetailPageTest::Served& served, const HttpRequest& request)
{
    static const QRegularExpression kList(
        u"^/(reply_api/replylist|topic_api/repolist|praise_api/praisors)/tid/11/page_size/20(?:/id_max/(\\d+))?$"_s);
    const auto failure = [&](int status) { return HttpResponse::json(QJsonObject{{u"msg"_s, served.failureText}}, status); };
    if (const auto match = kList.match(request.path()); match.hasMatch()) {
        const QString route = match.captured(1);
        const qint64 idMax = match.captured(2).toLongLong();
        if (route.startsWith(u"reply_api"))
            return HttpResponse::json(listPage(u"replylist"_s, served.comments, idMax, served.firstCommentIsMine))
                .setDelay(served.commentDelay);
        if (route.startsWith(u"topic_api"))
            return HttpResponse::json(listPage(u"topics"_s, served.forwards, idMax, false));
        return HttpResponse::json(listPage(u"praisors"_s, served.praisers, idMax, false));
    }
    if (request.path() == u"/topic_api/topic/tid/11") {
        if (request.method() == "DELETE")
            return HttpResponse::json(QJsonObject{});
        if (served.detailStatus != 200)
            return failure(served.detailStatus);
        return HttpResponse::json(QJsonObject{{u"tid"_s, 11}, {u"type"_s, u"first"_s}, {u"content"_s, u"你好"_s},
                                              {u"forwards"_s, served.forwards}, {u"replys"_s, served.comments},
                                              {u"praises"_s, served.praisers}});
    }
    if (request.path() == u"/topic_api/tallys/tids/11")
        return HttpResponse::json(served.tallys);
    if (request.path() == u"/praise_api/praise/tid/11" && served.praiseStatus != 200)
        return failure(served.praiseStatus);
    return HttpResponse::json(QJsonObject{});
}

} // namespace

void WeiboDetailPageTest::SetUp()
{
    WeiboStoreServerTest::SetUp();
    stage = std::make_unique<WeiboCardStage>();
    platform::Services::setReachability(reachability);
    const std::shared_ptr<const Served> shared = served;
    recorder.setFallback([shared](const HttpRequest& request) { return answer(*shared, request); });
}

void WeiboDetailPageTest::TearDown()
{
    stage.reset();
    platform::Services::setReachability(nullptr);
    WeiboStoreServerTest::TearDown();
}

YbQXEntpWeiboV2TopicPtr WeiboDetailPageTest::listedTopic(const QVariantMap& fields) const
{
    QVariantMap all{{u"forwards"_s, served->forwards}, {u"replys"_s, served->comments}, {u"praises"_s, served->praisers},
                    {u"glances"_s, 0}};
    for (auto field = fields.cbegin(); field != fields.cend(); ++field)
        all.insert(field.key(), field.value());
    return weibo_cards::topic(all);
}

void WeiboDetailPageTest::openPage(const YbQXEntpWeiboV2TopicPtr& topic, bool rollToComments)
{
    // Counted before the page asks, which it may do as soon as it is pushed.
    const int detailsBefore = requestsTo(u"/topic_api/topic/tid/11"_s, "GET");
    below = ZqBaseViewController::create<ZqBaseViewController>();
    navigation = new UINavigationController(below);
    navigation->setNavigationBarHidden(true, false);
    stage->window->setRootViewController(navigation);
    page = rollToComments ? WeiboDetailViewController::initWithWeiboTopicThenRolltoComment(topic)
                          : WeiboDetailViewController::initWithWeiboTopic(topic);
    navigation->pushViewController(page, false);
    ASSERT_TRUE(advanceUntil([&] {
        return page && page->haveLoaded(WeiboDetailViewController::Comments)
            && requestsTo(u"/topic_api/topic/tid/11"_s, "GET") > detailsBefore
            && page->weiboTopic()->forwards == served->forwards;
    }));
    advance(std::chrono::milliseconds(100));
}

void WeiboDetailPageTest::advance(std::chrono::milliseconds duration)
{
    for (std::chrono::milliseconds done(0); done < duration; done += std::chrono::milliseconds(16))
        stage->clock->advance(std::chrono::milliseconds(16));
}

bool WeiboDetailPageTest::advanceUntil(const std::function<bool()>& condition)
{
    return testsupport::waitAdvancing([this](std::chrono::milliseconds step) { advance(step); }, condition,
                                      std::chrono::seconds(60));
}

int WeiboDetailPageTest::requestsTo(const QString& path, const QByteArray& method) const
{
    int count = 0;
    for (const HttpRequest& request : recorder.requests())
        count += request.path() == path && (method.isEmpty() || request.method() == method) ? 1 : 0;
    return count;
}

int WeiboDetailPageTest::listRows() const
{
    return page->mainTableView()->numberOfRowsInSection(1);
}

void WeiboDetailPageTest::dragPastEnd(double pastEnd)
{
    UITableView* table = page->mainTableView();
    page->scrollViewWillBeginDragging(table);
    const double end = std::max(0.0, table->contentSize().height() - table->frame().height());
    table->setContentOffset(QPointF(0, end + pastEnd), false);
    page->scrollViewDidEndDragging(table, false);
}
