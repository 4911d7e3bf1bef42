#pragma once

#include "news/controller/NewsCommentInputComponent.h"
#include "news/db/NewsCacheManager.h"

#include "ui_framework/controller/ZqBasePullRefreshTableViewController.h"

#include <QString>

#include <memory>

class NewsService;

// All comments of a news item, newest first, under its praise row (the cell-handler chain,
// data the section's shared list), with the comment bar below. Tapping a comment starts an
// answer ("@ name"); a pull up loads older comments. The page shows the news cache's shared
// lists and never writes them itself. Main thread.
class NewsCommentViewController : public ZqBasePullRefreshTableViewController, public NewsCommentInputDelegate {
public:
    static constexpr quint64 kFirstPageSize = 20;
    static constexpr int kPraiseSection = 0;
    static constexpr int kCommentSection = 1;

    ~NewsCommentViewController() override;

    QString newsID;
    qint64 newsType = 1; // 1 an article, any other value a picture set
    qint64 newsPraiseTotal = 0;
    NewsCommentArrayPtr newsCommentArray;
    NewsPraiseArrayPtr newsPraiseArray;

    // The copy of the praisers made after the praise-list load; none before (or after it failed).
    const NewsPraiseArrayPtr& praiseArray() const { return m_praiseArray; }
    NewsCommentInputComponent* inputComponent() const { return m_inputComponent.get(); }
    const std::shared_ptr<NewsService>& newsSerVice() const { return m_newsSerVice; }

    void initData() override;
    void initContentView() override;
    void initNavigationHeader() override;
    void initServiceData() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void loadMoreData() override;

    int numberOfSectionsInTableView(UITableView* tableView) override;
    int numberOfRowsInSection(UITableView* tableView, int section) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void scrollViewWillBeginDragging(UIScrollView* scrollView) override;

    // Publishes the text unless it is over the bar's limit; the bar keeps the text until the
    // comment is published.
    void sendComment(const QString& text) override;

private:
    NewsCommentViewController() = default;
    friend class ZqBaseViewController;

    qint64 forumNewsType() const;
    QVariant dataOfSection(int section) const;

    std::shared_ptr<NewsService> m_newsSerVice;
    NewsPraiseArrayPtr m_praiseArray;
    std::unique_ptr<NewsCommentInputComponent> m_inputComponent;
};
