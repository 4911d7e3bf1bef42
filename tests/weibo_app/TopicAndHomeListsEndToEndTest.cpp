// A topic's page and the microblog lists of home pages as 张磊 meets them against the stand-in
// backend: a card's "#校园生活#" opens the page of the topic's 25 microblogs in pages of 20 and
// 5, whose button takes the topic out of his tags and collects it again; his avatar opens his home with his 12 microblogs, the
// stored copy shown while the refresh runs when he opens it again; another user's avatar opens
// that user's home with every microblog the backend counts for him.
#include "FriendCircleAppTest.h"

#include "weibo/WeiboInterfaceInstance.h"
#include "weibo/controller/PersonWeiboViewController.h"
#include "weibo/controller/ThemeViewController.h"
#include "weibo/controller/ThemeWeiboViewController.h"
#include "weibo/core/YbQXPeopleHomePageInfo.h"
#include "weibo/view/TextWeiboCell.h"

#include "personal_home/controller/PersonHomeViewController.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "richtext/STElement.h"
#include "richtext/STLinkButton.h"
#include "ui_framework/view/ZqCommonNavigationHeader.h"
#include "platform/Bundle.h"

#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UIWindow.h"

using namespace Qt::StringLiterals;

namespace topic_and_home_lists_end_to_end {

const QString kTopic = u"#校园生活#"_s;
// The seed names the topic in 25 microblogs and gives 张磊 12 of his own.
constexpr qsizetype kTopicTopics = 25;
constexpr qsizetype kOwnTopics = 12;

class TopicAndHomeListsEndToEndTest : public FriendCircleAppTest {
protected:
    // The card of the row once it is drawn with its topic and takes a finger.
    TextWeiboCell* touchableCard(quint64 tid)
    {
        TextWeiboCell* card = nullptr;
        testsupport::waitUntil([&] {
            card = shownCard<TextWeiboCell>(rowOf(tid));
            return card && card->weiboTopic() && card->weiboTopic()->tid == tid && uikittest::takesTouches(card->faceImageView());
        }, kPatience);
        return card;
    }
    // The home page an avatar of the plaza opens, and the microblog list it embeds.
    std::pair<PersonHomeViewController*, PersonWeiboViewController*> openHomeByAvatar(quint64 tid)
    {
        TextWeiboCell* card = touchableCard(tid);
        EXPECT_TRUE(card);
        if (!card)
            return {};
        uikittest::tapView(card->faceImageView());
        auto* page = shownOnTop<PersonHomeViewController>();
        EXPECT_TRUE(page) << "the home page";
        if (!page)
            return {};
        PersonWeiboViewController* list = nullptr;
        for (UIViewController* child : page->childViewControllers())
            if (auto* found = dynamic_cast<PersonWeiboViewController*>(child))
                list = found;
        EXPECT_TRUE(list) << "the home page embeds the microblog list";
        return {page, list};
    }
    // Back to the friend circle from the screen on top.
    bool backToTheTab()
    {
        UIViewController* top = m_tab->navigationController()->topViewController();
        auto* screen = dynamic_cast<ZqBaseViewController*>(top);
        if (!screen || !tapWhenTouchable(screen->navigationHeader()->leftButton()))
            return false;
        return testsupport::waitUntil([&] { return m_tab->navigationController()->topViewController() == m_tab; }, kPatience);
    }
    static bool answered(BaseWeiboViewController* list)
    {
        const qint32 footer = list->footerView()->getFooterViewState();
        return !list->hoWeiboTopic() && footer != RefreshFooterView::StateLoadingMore && footer != RefreshFooterView::StateLoadingDefault;
    }
    // Loads the list's pages until its footer offers no more.
    static bool pageToTheEnd(BaseWeiboViewController* list)
    {
        while (list->footerView()->getFooterViewState() == RefreshFooterView::StatePullToLoad) {
            const qsizetype shown = list->weiboTopicEntries().size();
            list->refreshFooterView(RefreshFooterView::StateLoadingMore);
            if (!testsupport::waitUntil([&] { return answered(list) && list->weiboTopicEntries().size() > shown; }, kPatience))
                return false;
        }
        return true;
    }
    // The number of microblogs the backend counts for the user, from his home summary.
    static quint64 topicCountOf(quint64 uid)
    {
        auto count = std::make_shared<std::optional<quint64>>();
        const auto request = WeiboInterfaceInstance::singleton()->netReqEntpWbHomepageInfoWithUserID(
            uid, [count](const WeiboHomePage::OperationPtr&, const QString&, bool success, const QVariant& result) {
                const auto summary = result.value<YbQXPeopleHomePageInfoPtr>();
                *count = success && summary ? summary->topic_count : 0;
            });
        EXPECT_TRUE(request);
        EXPECT_TRUE(testsupport::waitUntil([&] { return count->has_value(); }, kPatience));
        return count->value_or(0);
    }
};

TEST_F(TopicAndHomeListsEndToEndTest, ACardsTopicOpensItsPageOfTwentyFiveInTwoPagesAndItsButtonCollectsIt)
{
    ASSERT_TRUE(openFriendCircle());
    const qsizetype row = findRow([](const YbQXEntpWeiboV2Topic& topic) { return topic.content.contains(kTopic); });
    ASSERT_GE(row, 0) << "a microblog of the topic on the plaza";
    const quint64 tid = shownTopic(row)->tid;
    STLinkButton* link = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        TextWeiboCell* card = touchableCard(tid);
        link = nullptr;
        for (STLinkButton* button : card ? uikittest::subviewsOfType<STLinkButton>(card) : QList<STLinkButton*>())
            if (const auto topic = std::dynamic_pointer_cast<STTopicElement>(button->element()); topic && kTopic.contains(topic->topic))
                link = button;
        return link && uikittest::takesTouches(link);
    }, kPatience)) << "the card's topic link";
    uikittest::tapView(link);

    auto* page = shownOnTop<ThemeViewController>();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->themeName(), kTopic);
    ThemeWeiboViewController* list = page->themeWeiboVC();
    ASSERT_TRUE(list);
    const QString firstPage = u"/search_api/topic/keyword/%1/page_size/20"_s.arg(kTopic);
    ASSERT_TRUE(testsupport::waitUntil([&] { return answered(list) && list->weiboTopicEntries().size() == kPage; }, kPatience));
    EXPECT_EQ(requestCount(firstPage), 1);
    EXPECT_EQ(list->footerView()->getFooterViewState(), RefreshFooterView::StatePullToLoad);
    for (const QVariant& entry : list->weiboTopicEntries())
        EXPECT_TRUE(entry.value<YbQXEntpWeiboV2TopicPtr>()->content.contains(kTopic));
    testsupport::spinFor(std::chrono::milliseconds(400));
    uikittest::saveGalleryImage(u"weibo_app_topic_page.png"_s);
    ASSERT_TRUE(pageToTheEnd(list));
    EXPECT_EQ(list->weiboTopicEntries().size(), kTopicTopics);
    EXPECT_EQ(list->footerView()->getFooterViewState(), RefreshFooterView::StateAtEnd);

    // The topic is among the recommended tags a new user starts with, so the button first takes
    // it out, then collects it, without its "#", at the head of the recently used tags.
    const QString tag = u"校园生活"_s;
    ASSERT_TRUE(WeiboInterfaceInstance::getRecentlyUsedWeiobTag().contains(tag));
    for (const auto& [collected, notice] : {std::pair{false, u"YbQXVwCtrlTheme_hub_Msg_CollectionWbTagCancel"_s},
                                            std::pair{true, u"YbQXVwCtrlTheme_hub_Msg_CollectionWbTagSucceed"_s}}) {
        ASSERT_TRUE(tapWhenTouchable(page->navigationHeader()->rightButton()));
        EXPECT_EQ(WeiboInterfaceInstance::getRecentlyUsedWeiobTag().contains(tag), collected);
        EXPECT_TRUE(testsupport::waitUntil([&] { return shownNoticeTexts().contains(platform::localizedString(notice)); }, kPatience))
            << notice.toStdString();
    }
    EXPECT_EQ(WeiboInterfaceInstance::getRecentlyUsedWeiobTag().value(0), tag);
}

TEST_F(TopicAndHomeListsEndToEndTest, HisHomeListsHisTwelveStoredFirstWhenOpenedAgainAndAnothersHomeListsTheirs)
{
    ASSERT_TRUE(openFriendCircle());
    const qsizetype own = findRow([](const YbQXEntpWeiboV2Topic& topic) { return topic.user && topic.user->uid == kZhangLei; });
    ASSERT_GE(own, 0) << "one of his own on the plaza";
    const quint64 ownTid = shownTopic(own)->tid;
    const QString ownFirstPage = u"/topic_api/user/uid/%1/page_size/20"_s.arg(kZhangLei);

    auto [home, list] = openHomeByAvatar(ownTid);
    ASSERT_TRUE(home && list);
    ASSERT_TRUE(testsupport::waitUntil([&] { return answered(list) && list->weiboTopicEntries().size() == kOwnTopics; }, kPatience));
    EXPECT_EQ(requestCount(ownFirstPage), 1);
    EXPECT_EQ(list->footerView()->getFooterViewState(), RefreshFooterView::StateNone) << "one short page";
    for (const QVariant& entry : list->weiboTopicEntries())
        EXPECT_EQ(entry.value<YbQXEntpWeiboV2TopicPtr>()->user->uid, kZhangLei);
    EXPECT_TRUE(list->noWeiboTipView()->isHidden());
    // The page's rows head the list; the wheel over them brings the first card within reach.
    EXPECT_TRUE(home->rows().last()->isDescendantOfView(list->tableView()));
    const QRectF rows = home->pageHeader()->convertRectToView(home->pageHeader()->bounds(), nullptr);
    uikittest::wheelNotches(rows.center(), -5);
    EXPECT_TRUE(testsupport::waitUntil([&] {
        list->tableView()->layoutIfNeeded();
        UITableViewCell* first = list->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0));
        if (!first || !first->window())
            return false;
        // A finger on the card's head.
        const QPointF head = first->convertPointToView(QPointF(first->bounds().center().x(), 20), nullptr);
        UIView* hit = first->window()->hitTest(head - first->window()->frame().topLeft(), nullptr);
        return hit && (hit == first || hit->isDescendantOfView(first));
    }, kPatience)) << "the first card takes a finger";
    testsupport::spinFor(std::chrono::milliseconds(400));
    uikittest::saveGalleryImage(u"weibo_app_own_home.png"_s);

    // Opened again while the backend is slow: the copy stored from the first visit shows while
    // the newest page is on its way.
    ASSERT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }, kPatience)) << "the first page is stored";
    ASSERT_TRUE(backToTheTab());
    control(u"/control/microblog"_s, {{u"latencyMs"_s, 2000}});
    std::tie(home, list) = openHomeByAvatar(ownTid);
    ASSERT_TRUE(home && list);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        return list->hoWeiboTopic() && list->weiboTopicEntries().size() == kOwnTopics;
    }, kPatience)) << "the stored copy while the newest page is asked";
    control(u"/control/microblog"_s, {{u"latencyMs"_s, 0}});
    ASSERT_TRUE(testsupport::waitUntil([&] { return requestCount(ownFirstPage) == 2 && answered(list); }, kPatience));
    EXPECT_EQ(list->weiboTopicEntries().size(), kOwnTopics);
    ASSERT_TRUE(backToTheTab());

    // Someone else's home: his microblogs from the server, every one the backend counts.
    const qsizetype other = findRow([](const YbQXEntpWeiboV2Topic& topic) {
        return topic.user && topic.user->uid != kZhangLei && topic.type == YbQXEntpWeiboV2Topic::kTypeFirst;
    });
    ASSERT_GE(other, 0);
    const quint64 author = shownTopic(other)->user->uid;
    const quint64 expected = topicCountOf(author);
    ASSERT_GT(expected, 0u);
    auto [anotherHome, anotherList] = openHomeByAvatar(shownTopic(other)->tid);
    ASSERT_TRUE(anotherHome && anotherList);
    EXPECT_EQ(anotherList->userId(), author);
    ASSERT_TRUE(testsupport::waitUntil([&] { return answered(anotherList) && !anotherList->weiboTopicEntries().isEmpty(); }, kPatience));
    ASSERT_TRUE(pageToTheEnd(anotherList));
    EXPECT_EQ(anotherList->weiboTopicEntries().size(), qsizetype(expected));
    for (const QVariant& entry : anotherList->weiboTopicEntries())
        EXPECT_EQ(entry.value<YbQXEntpWeiboV2TopicPtr>()->user->uid, author);
    EXPECT_EQ(requestCount(u"/topic_api/user/uid/%1/page_size/20"_s.arg(author)), 1);
}

} // namespace topic_and_home_lists_end_to_end
