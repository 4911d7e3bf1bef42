#pragma once

#include "chat/controller/RecentDecorator.h"
#include "chat/view/RecentNetworkFailedCell.h"

#include "platform/NotificationCenter.h"

#include <QPointer>

#include <memory>
#include <vector>

class UIImageView;
class UILabel;

// The conversation list's network state: while the internet cannot be reached a warning row
// stands among the list's header views, and a tap on it opens the network help page; with the
// internet back the row goes, and a connecting indicator turns until the IM service is online.
// It watches the platform's reachability, the application coming to the foreground and the IM
// service's state changes (which come on the service queue and are applied on the main one).
//
// The head of the list's decorator chain: it places its row among the list's header views and
// pushes the help page on the list's navigation controller. Main thread.
class RecentNetWorkStatusDecorator : public RecentDecorator, public RecentNetworkFailedCellDelegate {
public:
    static inline const QString kStateText = QStringLiteral("未连接");

    RecentNetWorkStatusDecorator(RecentViewController* controller, std::shared_ptr<RecentDecorator> previous);
    ~RecentNetWorkStatusDecorator() override;
    RecentNetWorkStatusDecorator(const RecentNetWorkStatusDecorator&) = delete;
    RecentNetWorkStatusDecorator& operator=(const RecentNetWorkStatusDecorator&) = delete;

    // Observes reachability, the foreground and the IM service's state.
    void registerNotification() override;
    // Makes the row, the label and the indicator, then applies the current state.
    void viewDidLoad() override;
    // Applies the current state again.
    void viewWillAppear(bool animated) override;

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

    // Owned here while no view holds them (deleted with the decorator then).
    QPointer<RecentNetworkFailedCell> m_failedView;
    QPointer<UILabel> m_failedLabel;
    QPointer<UIImageView> m_connectingImageView;
    bool m_failedViewShown = false;
    std::vector<platform::ObserverToken> m_observations;
};
