#pragma once

#include "ui_framework/controller/ZqBaseControllerDecorator.h"

#include "platform/NotificationCenter.h"

#include <memory>

class NewsService;
class NewsViewController;

// The loading of the main news list on a NewsViewController: the title, the pull-down and
// pull-up controls, the stored copy at once and then a refresh, older pages on a pull-up or
// when the article page reaches the held-back item ("view_notify_loadmorenews"). Main thread.
class NewsDecorator : public ZqBaseControllerDecorator {
public:
    static inline const QString kLoadMoreNewsNotification = QStringLiteral("view_notify_loadmorenews");
    static constexpr double kFailureTextSeconds = 0.5;

    // A list load's failure text for half a second; an empty text (a cancelled request) shows
    // nothing.
    static void showFailure(const QString& message);

    using ZqBaseControllerDecorator::ZqBaseControllerDecorator;
    ~NewsDecorator() override;

    void viewDidLoad() override;
    void viewDidDisappear(bool animated) override;
    void initNavigationHeader() override;
    void initServiceData() override;
    void loadData() override;
    void loadMoreData() override;
    // The stored copy into the list.
    void loadDefaultData();

    std::shared_ptr<NewsService> newsService() const { return m_newsService; }

private:
    NewsViewController* screen() const;

    std::shared_ptr<NewsService> m_newsService;
    platform::ObserverToken m_loadMoreToken; // last: goes first
};
