#pragma once

#include "ZhangLeiAppTest.h"

#include "weibo/controller/CircleWeiboViewController.h"
#include "weibo/controller/FriendCircleViewController.h"

#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"

#include "testsupport/Wait.h"
#include "uikittest/UIKitTestSupport.h"

#include <QStringList>

#include <functional>

class UIView;
class WeiboEditorViewController;

// 张磊 logged in and on the friend-circle tab, with the steps the microblog's end-to-end tests
// share: the tab's timeline paged and read, and screens pushed over the tab waited for as a
// finger meets them.
class FriendCircleAppTest : public ZhangLeiAppTest {
protected:
    static constexpr int kPage = BaseWeiboViewController::kPageSize;
    static inline const QString kPlazaFirstPage = QStringLiteral("/topic_api/square/page_size/20");

    // Logs 张磊 in and taps the friend-circle tab; answers the tab, its timeline made.
    FriendCircleViewController* logInToFriendCircle();
    // The same, once the timeline shows the plaza's refreshed first page.
    FriendCircleViewController* openFriendCircle();
    // A finger on a tab of the main tab bar (on the selected one: the tab's refresh).
    void tapTab(qsizetype index);
    // The selected tab tapped again: answers once the refresh it starts has answered.
    bool refreshByTheTab();
    // The drop-down's row of a scope, chosen with a finger (0 the plaza, 1 the people followed).
    void chooseScope(int row);

    CircleWeiboViewController* timeline() const { return m_tab->contentVC(); }
    // No page request running and no pull-to-refresh waiting for one.
    bool pageAnswered() const { return !timeline()->hoWeiboTopic() && !timeline()->bReLoading(); }
    qint32 footerState() const { return timeline()->footerView()->getFooterViewState(); }
    YbQXEntpWeiboV2TopicPtr shownTopic(qsizetype row) const;
    // The row of the topic, or -1.
    qsizetype rowOf(quint64 tid) const;
    // The card of the row, scrolled into the middle of the table.
    template<typename Card>
    Card* shownCard(qsizetype row) const
    {
        UITableView* table = timeline()->tableView();
        const NSIndexPath path = NSIndexPath::indexPathForRow(int(row), 0);
        table->scrollToRowAtIndexPath(path, UITableViewScrollPosition::Middle, false);
        table->layoutIfNeeded();
        return dynamic_cast<Card*>(table->cellForRowAtIndexPath(path));
    }
    // Pulls past the end of the list; answers once the next page came.
    bool loadNextPage();
    // The first shown topic that passes the test, paging the plaza down until one does; -1 at its end.
    qsizetype findRow(const std::function<bool(const YbQXEntpWeiboV2Topic&)>& wanted);

    // The texts of the notices shown in any window.
    static QStringList shownNoticeTexts();
    // The screen of that type once it is on top of the tab's stack and takes a finger.
    template<typename Screen>
    Screen* shownOnTop() const
    {
        Screen* screen = nullptr;
        testsupport::waitUntil([&] {
            screen = dynamic_cast<Screen*>(m_tab->navigationController()->topViewController());
            return screen && uikittest::takesTouches(screen->view());
        }, kPatience);
        return screen;
    }
    // A finger on the view once a tap reaches it.
    static bool tapWhenTouchable(UIView* view);
    // The microblog editor once it is the top screen of the tab's stack and takes a finger;
    // none when it does not come.
    WeiboEditorViewController* shownEditor() const;
    // Types the text into the editor and taps its send button; answers once the editor closed.
    bool sendFromEditor(WeiboEditorViewController* editor, const QString& text);

    MainTabViewController* m_tabs = nullptr;     // owned by the application's window
    FriendCircleViewController* m_tab = nullptr; // owned by its tab's navigation controller
};
