#include "FriendCircleAppTest.h"

#include "weibo/controller/editor/WeiboEditorViewController.h"

#include "ui_framework/hud/NotifyHUD.h"
#include "ui_framework/view/PlaceholderTextView.h"
#include "ui_framework/view/ZqPopOverNavigationHeader.h"

#include "uikit/UIApplication.h"
#include "uikit/UITableViewCell.h"
#include "uikit/UITextView.h"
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

bool FriendCircleAppTest::refreshByTheTab()
{
    const int asked = requestCount(kPlazaFirstPage);
    tapTab(MainTabViewController::FriendCircleTab);
    return testsupport::waitUntil([&] { return requestCount(kPlazaFirstPage) > asked && pageAnswered(); }, kPatience);
}

void FriendCircleAppTest::chooseScope(int row)
{
    m_tab->onShowSelectView(m_tab->backTapView());
    UITableViewCell* scope = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        m_tab->selectTableView()->layoutIfNeeded();
        scope = m_tab->selectTableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0));
        return scope && uikittest::takesTouches(scope);
    }, kPatience)) << "the drop-down is open";
    uikittest::tapView(scope);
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

WeiboEditorViewController* FriendCircleAppTest::shownEditor() const
{
    UINavigationController* navigation = m_tab->navigationController();
    WeiboEditorViewController* editor = nullptr;
    testsupport::waitUntil([&] {
        editor = dynamic_cast<WeiboEditorViewController*>(navigation->topViewController());
        return editor && uikittest::takesTouches(editor->inputAreaView());
    }, kPatience);
    return editor;
}

bool FriendCircleAppTest::sendFromEditor(WeiboEditorViewController* editor, const QString& text)
{
    const QPointer<WeiboEditorViewController> guard(editor);
    if (!testsupport::waitUntil([&] { return uikittest::takesTouches(editor->inputAreaView()); }, kPatience))
        return false;
    uikittest::typeInto(editor->inputAreaView(), text);
    if (!tapWhenTouchable(editor->navigationHeader()->rightButton()))
        return false;
    return testsupport::waitUntil([&] { return guard.isNull() || guard->navigationController() == nullptr; }, kPatience);
}
