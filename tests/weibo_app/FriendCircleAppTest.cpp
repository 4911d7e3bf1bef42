#include "FriendCircleAppTest.h"

#include "ui_framework/hud/NotifyHUD.h"

#include "uikit/UIApplication.h"
#include "uikit/UITabBar.h"

FriendCircleViewController* FriendCircleAppTest::logInToFriendCircle()
{
    m_tabs = logInAndSync();
    if (!m_tabs)
        return nullptr;
    tapTab(MainTabViewController::FriendCircleTab);
    m_tab = dynamic_cast<FriendCircleViewController*>(m_tabs->friendCircleController());
    EXPECT_TRUE(m_tab) << "the second tab is the friend circle";
    const bool made = m_tab && testsupport::waitUntil([&] { return m_tab->contentVC() != nullptr; }, kPatience);
    EXPECT_TRUE(made) << "the timeline";
    return made ? m_tab : nullptr;
}

FriendCircleViewController* FriendCircleAppTest::openFriendCircle()
{
    const int asked = requestCount(kPlazaFirstPage);
    if (!logInToFriendCircle())
        return nullptr;
    const bool shown = testsupport::waitUntil([&] {
        return requestCount(kPlazaFirstPage) > asked && pageAnswered() && timeline()->weiboTopicEntries().size() == kPage;
    }, kPatience);
    EXPECT_TRUE(shown) << "the plaza's refreshed first page";
    return shown ? m_tab : nullptr;
}

void FriendCircleAppTest::tapTab(qsizetype index)
{
    UIView* button = m_tabs->tabBar()->viewForItem(m_tabs->viewControllers().at(index)->tabBarItem().get());
    ASSERT_TRUE(button);
    ASSERT_TRUE(testsupport::waitUntil([&] { return uikittest::takesTouches(button); }, kPatience));
    uikittest::tap(button->convertPointToView(button->bounds().center(), nullptr));
}

YbQXEntpWeiboV2TopicPtr FriendCircleAppTest::shownTopic(qsizetype row) const
{
    return timeline()->weiboTopicEntries().value(row).value<YbQXEntpWeiboV2TopicPtr>();
}

qsizetype FriendCircleAppTest::rowOf(quint64 tid) const
{
    const QList<QVariant> entries = timeline()->weiboTopicEntries();
    for (qsizetype row = 0; row < entries.size(); ++row)
        if (entries.at(row).value<YbQXEntpWeiboV2TopicPtr>()->tid == tid)
            return row;
    return -1;
}

bool FriendCircleAppTest::loadNextPage()
{
    const qsizetype shown = timeline()->weiboTopicEntries().size();
    timeline()->refreshFooterView(RefreshFooterView::StateLoadingMore);
    return testsupport::waitUntil([&] { return pageAnswered() && timeline()->weiboTopicEntries().size() > shown; },
                                  kPatience);
}

qsizetype FriendCircleAppTest::findRow(const std::function<bool(const YbQXEntpWeiboV2Topic&)>& wanted)
{
    for (;;) {
        for (qsizetype row = 0; row < timeline()->weiboTopicEntries().size(); ++row)
            if (const YbQXEntpWeiboV2TopicPtr topic = shownTopic(row); topic && topic->tid != 0 && wanted(*topic))
                return row;
        if (footerState() != RefreshFooterView::StatePullToLoad || !loadNextPage())
            return -1;
    }
}

QStringList FriendCircleAppTest::shownNoticeTexts()
{
    QStringList texts;
    for (UIWindow* window : UIApplication::sharedApplication()->allWindows())
        for (NotifyHUD* notice : uikittest::subviewsOfType<NotifyHUD>(window))
            texts << notice->text();
    return texts;
}

bool FriendCircleAppTest::tapWhenTouchable(UIView* view)
{
    return uikittest::tapWhenTouchable(view, kPatience);
}
