#pragma once

#include "news/db/NewsCacheManager.h"
#include "news/model/NewsInfo.h"
#include "news/view/NewsDetailBottomToolView.h"
#include "news/view/NewsDetailNextNewView.h"

#include "shell/browser/ZqWebViewController.h"

#include "ui_framework/controller/ZqBaseTableViewController.h"

#include "platform/NotificationCenter.h"

#include <QPointer>
#include <QVariant>

#include <memory>

class NewsService;
class UITableViewCell;

// One news article: the "shownews" template filled with the item and measured into the first
// row of a table, the praisers and the newest comments below it (through the cell-handler
// chain, data contentArray()), a bottom bar with the praise toggle and the comment button, and,
// when opened from a list of two or more, a previous/next bar over the end of the article that
// moves through that very list. The praise toggle shows at once and is undone when the server
// refuses. Script calls of the article open its pictures or a linked article, after checking.
// Main thread.
class NewsDetailViewController : public ZqBaseTableViewController, public NewsDetailNextNewViewDelegate {
public:
    static constexpr qreal kBottomBarHeight = 35;
    static constexpr quint64 kCommentPageSize = 10;

    // A page for the item; nothing loads before its view does.
    static NewsDetailViewController* initWithNewsInfo(const NewsInfoPtr& newsInfo);
    ~NewsDetailViewController() override;

    // The list the page was opened from (the list object itself) and the item's place in it.
    void setNextNewsInfoWithArray(const NewsInfoArrayPtr& list, qint64 index);
    QString getCurrentNewsId() const;
    qint64 getPraiseTotalCount() const { return m_praiseCount; }
    // The page's own copy of the praisers, made after each praise-list load; none before.
    const NewsPraiseArrayPtr& praiseArray() const { return m_praiseArray; }
    // The shared praise list and the shared comment list, the rows' data.
    QVariant contentArray() const { return m_contentArray; }

    void initData() override;
    void initContentView() override;
    void initNavigationHeader() override;
    void viewDidLoad() override;
    // Empties the shared comment and praise lists, then closes.
    void leftHeaderButtonClick(UIButton* button) override;

    int numberOfSectionsInTableView(UITableView* tableView) override;
    int numberOfRowsInSection(UITableView* tableView, int section) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;

    void onPreviousButtonClick() override;
    void onNextButtonClick() override;
    void onClickPraiseButton();
    void onClickCommentButton();
    // A script call of the article: (name, action type, parameters, type) as the bridge decodes it.
    void handleJavascriptCall(const QString& name, qint64 actionType, const QVariant& parameters, qint64 type);

    // The state the page shows.
    const NewsInfoPtr& newsInfo() const { return m_newsInfo; }
    const NewsInfoArrayPtr& newsArray() const { return m_newsArray; }
    qint64 indexNumber() const { return m_indexNumber; }
    qint64 commentCount() const { return m_commentCount; }
    bool isPraised() const { return m_isPraised; }
    double webViewHeight() const { return m_webViewHeight; }
    ZqWebViewController* newsWebViewController() const { return m_newsWebViewController.get(); }
    NewsDetailBottomToolView* toolView() const { return m_toolView; }
    NewsDetailNextNewView* nextNewView() const { return m_nextNewView; }
    const std::shared_ptr<NewsService>& newsService() const { return m_newsService; }

private:
    explicit NewsDetailViewController(NewsInfoPtr newsInfo) : m_newsInfo(std::move(newsInfo)) {}
    friend class ZqBaseViewController;

    void createWebView();
    void createBottomToolView();
    void createTableView();

    void loadInitData();
    void loadNewsPraiseAndCommentInfo();
    void loadNewsDetails();
    void loadNewsHtmlWithInfo(const QString& title, const QString& body, quint64 timeMs, const QString& source);
    void webViewDidLoad();
    void showMeasuredArticle(double height);

    void commitPraiseNews();
    void cancelPraiseNews();
    // Shows the new state at once, sends it, and undoes it when the server refuses.
    void sendPraise(bool praise);
    // The optimistic state of a praise (true) or withdrawal (false), or its undoing.
    void showPraised(bool praised);
    void reloadPraiseArray();
    void updatePraiseButton();
    void updateCommentButton();
    qint64 forumNewsType() const;

    void jumpToPicturesViewControllerWithDictionary(const QVariantMap& parameters);
    void jumpToNextNewsWithDictionary(const QVariantMap& parameters);
    // Previous (-1) or next (+1).
    void moveInList(qint64 step);
    void handleReloadNotification(const platform::Notification& notification);

    NewsInfoPtr m_newsInfo;
    NewsInfoArrayPtr m_newsArray;
    qint64 m_indexNumber = 0;
    std::shared_ptr<NewsService> m_newsService;
    NewsPraiseArrayPtr m_praiseCache;
    NewsCommentArrayPtr m_commentCache;
    QVariant m_contentArray;
    NewsPraiseArrayPtr m_praiseArray;
    qint64 m_praiseCount = 0;
    qint64 m_commentCount = 0;
    bool m_isPraised = false;
    double m_webViewHeight = 0;
    // Owned, but no child: only its view shows, inside the article's row, so the browser's own
    // appearance steps (which show the navigation bar) never run.
    std::unique_ptr<ZqWebViewController> m_newsWebViewController;
    QPointer<UITableViewCell> m_webCell;                   // owned by the view, then the table
    QPointer<NewsDetailBottomToolView> m_toolView;          // owned by the view
    QPointer<NewsDetailNextNewView> m_nextNewView;          // owned by the web view
    platform::ObserverToken m_reloadToken;
};
