#pragma once

#include "news/model/NewsInfo.h"

#include "ui_framework/controller/ZqBasePullRefreshTableViewController.h"

#include <memory>

class NewsService;
struct SchoolHomePageInfo;

// A list of news items: the news tab's root (with NewsDecorator) and a special topic's list.
// It shows `newsArray`, a list of the news cache that the decorator sets (the same object, not
// a copy), through its cell-handler chain, and holds back the last item of a list of 21, 31,
// 41, ... items while more pages may follow: the article page asks for the next page when the
// reader reaches it. Main thread.
class NewsViewController : public ZqBasePullRefreshTableViewController {
public:
    ~NewsViewController() override;

    static inline const QString kSchoolHomeWaitingText = QStringLiteral("正在链接学校主页，请稍等...");
    static inline const QString kSchoolHomeRefusedText = QStringLiteral("对不起，您没有权限访问学校主页");

    // Makes the screen's own service (read marks, the school home page's menu).
    void initData() override;
    // The header's right button: the school home page.
    void initNavigationHeader() override;
    // Asks for the unit's menu behind a waiting overlay; its first entry opens the school home
    // page, or the no-permission alert when the user may not open it.
    void rightHeaderButtonClick(UIButton* button) override;
    void viewWillAppear(bool animated) override;
    // Tell the tab bar (the floating button shows only over tab roots).
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    int numberOfSectionsInTableView(UITableView* tableView) override;
    int numberOfRowsInSection(UITableView* tableView, int section) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;

    // The rows of a list of n items: the failure row for none; n - 1 while paging goes on and
    // n is 21, 31, 41, ...; otherwise n.
    static int rowCountForItems(qsizetype itemCount, bool pagingEnded);

    std::shared_ptr<NewsService> getNewsServiceLogic() const { return m_newsService; }
    const NewsInfoArrayPtr& newsArray() const { return m_newsArray; }
    void setNewsArray(NewsInfoArrayPtr list) { m_newsArray = std::move(list); }
    // Whether a next page said there is no more (a refresh arms paging again).
    bool isPagingEnded() const { return m_pagingEnded; }
    void setPagingEnded(bool ended) { m_pagingEnded = ended; }

private:
    QVariant tableData() const;
    void openSchoolHomePage(const QList<std::shared_ptr<SchoolHomePageInfo>>& entries);

    NewsInfoArrayPtr m_newsArray;
    std::shared_ptr<NewsService> m_newsService;
    bool m_pagingEnded = false;
};
