#pragma once

#include "ui_framework/controller/ZqBaseControllerDecorator.h"

#include "platform/NotificationCenter.h"

#include <QString>

#include <memory>

class NewsService;
struct TopicInfo;
class NewsSpecialTopicHeaderView;
class NewsViewController;

// The loading of one special topic's list on a NewsViewController: the topic's stored head and
// items at once, then its latest page, older pages on a pull-up or when the article page asks
// ("view_notify_loadmorenews"); the cover, title and summary in the table's header. No
// pull-down. The screen shows the cache's shared topic list. Main thread.
class NewsSpecialTopicDecorator : public ZqBaseControllerDecorator {
public:
    NewsSpecialTopicDecorator(UIViewController* controller, std::unique_ptr<ZqBaseControllerDecorator> nextDecorator,
                              QString topicId);
    ~NewsSpecialTopicDecorator() override;

    void viewDidLoad() override;
    void initNavigationHeader() override;
    void initContentView() override;
    // The latest page (nothing without a network).
    void loadData() override;
    // The next older page (nothing without a network).
    void loadMoreData() override;
    // The stored head and items.
    void loadDefaultData();

    const QString& topicId() const { return m_topicId; }
    NewsSpecialTopicHeaderView* headerView() const { return m_headerView; }
    const std::shared_ptr<NewsService>& newsService() const { return m_newsService; }

private:
    NewsViewController* screen() const;
    // The head received, if any, into the header; the table reloaded.
    void showPage(const std::shared_ptr<TopicInfo>& head);

    QString m_topicId;
    NewsSpecialTopicHeaderView* m_headerView = nullptr; // the table's header
    std::shared_ptr<NewsService> m_newsService;
    platform::ObserverToken m_loadMoreToken; // last: goes first
};
