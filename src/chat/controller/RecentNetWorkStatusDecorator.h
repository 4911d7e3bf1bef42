#pragma once

#include "chat/view/RecentNetworkFailedCell.h"

#include "platform/NotificationCenter.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class UIImageView;
class UILabel;
class UIView;
class UIViewController;

// The conversation list's network state: while the internet cannot be reached a warning row
// stands among the list's header views, and a tap on it opens the network help page; with the
// internet back the row goes, and a connecting indicator turns until the IM service is online.
// It watches the platform's reachability, the application coming to the foreground and the IM
// service's state changes (which come on the service queue and are applied on the main one).
//
// The list gives it the way to add and remove its header views and the screen whose navigation
// controller shows the help page. Main thread.
class RecentNetWorkStatusDecorator : public RecentNetworkFailedCellDelegate,
                                     public std::enable_shared_from_this<RecentNetWorkStatusDecorator> {
public:
    // The list's header views: adding a view it holds already keeps one copy; removing one it
    // does not hold does nothing; a removed view is handed back, not deleted.
    struct HeaderViews {
        std::function<void(UIView*)> addTableHeaderView;
        std::function<void(UIView*)> removeTableHeaderView;
    };
    static inline const QString kStateText = QStringLiteral("未连接");

    RecentNetWorkStatusDecorator(UIViewController* listScreen, HeaderViews headers);
    ~RecentNetWorkStatusDecorator() override;
    RecentNetWorkStatusDecorator(const RecentNetWorkStatusDecorator&) = delete;
    RecentNetWorkStatusDecorator& operator=(const RecentNetWorkStatusDecorator&) = delete;

    // Observes reachability, the foreground and the IM service's state.
    void registerNotification();
    // Makes the row, the label and the indicator, then applies the current state.
    void viewDidLoad();
    // Applies the current state again.
    void viewWillAppear(bool animated);

    void reachabilityChanged(const platform::Notification& notification);
    void appEnterForeground();
    // A change of the IM service's state; nothing when old and new are equal.
    void imServiceStatusChanged(quint8 oldStatus, quint8 newStatus);
    void updateIMServiceStatusView(quint8 status, bool isNetworkReachable);
    void networkFailedCellClick() override;

    RecentNetworkFailedCell* failedView() const { return m_failedView; }
    UILabel* failedLabel() const { return m_failedLabel; }
    UIImageView* connectingImageView() const { return m_connectingImageView; }
    bool isFailedViewShown() const { return m_failedViewShown; }

private:
    static bool internetReachable();
    void applyCurrentState();

    QPointer<UIViewController> m_listScreen; // not owned: the list owns its links
    HeaderViews m_headers;
    // Owned here while no view holds them (deleted with the decorator then).
    QPointer<RecentNetworkFailedCell> m_failedView;
    QPointer<UILabel> m_failedLabel;
    QPointer<UIImageView> m_connectingImageView;
    bool m_failedViewShown = false;
    std::vector<platform::ObserverToken> m_observations;
};
