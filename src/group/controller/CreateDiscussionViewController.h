#pragma once

#include "group/controller/detail/AddrBookPickerScreen.h"

#include "ui_framework/alert/CAlertView.h"
#include "ui_framework/controller/ZqBaseViewController.h"
#include "ui_framework/hud/HUDPanelView.h"

#include "foundation/event/NotificationObservers.h"
#include "platform/Clock.h"

#include <QList>
#include <QPointer>
#include <QStringList>

#include <chrono>
#include <cstdint>


// Where the login user starts a discussion: people picked from two tabs (friends, the
// school's organisation) into the strip at the bottom, at most 19. One pick opens the
// one-to-one chat; two or more ask for a name (a dated default), create the discussion over
// REST on a global queue, store it, log the client into it over the IM link and announce the
// discussion list (2633); the IM login answer (2650, within 60 s) adds the picks over the IM
// link and opens the discussion's chat. Main thread.
class CreateDiscussionViewController : public ZqBaseViewController,
                                       public group_detail::AddrBookPickerScreen,
                                       public CAlertViewDelegate {
public:
    static constexpr qint64 kMaxPicks = 19;
    static constexpr qsizetype kNameLimit = 18;
    static constexpr std::chrono::seconds kLoginTimeout{60};

    CreateDiscussionViewController() = default;
    ~CreateDiscussionViewController() override;

    quint32 dwGid() const { return m_dwGid; }
    const QList<SelectedUserInfoPtr>& arrOriginSelectedUser() const { return m_arrOriginSelectedUser; }
    const SelectedUserCollentionPtr& selUserCollection() const { return m_selUserCollection; }
    // The users to start with; set before the view loads.
    void setSelUserCollection(const SelectedUserCollentionPtr& selection) { m_selUserCollection = selection; }
    HUDPanelView* proHUD() const { return m_proHUD; }
    bool isWaitingForLogin() const { return m_timeout != 0; }

    void viewDidLoad() override;
    void initNavigationHeader() override;

    bool isSelectedOnInitData(const SelectedUserInfoPtr& user) override;

    void didClickConfirmBtn(const SelectedUserCollentionPtr& selection) override;
    static QStringList getDefaultAddrHeaderTitles();
    // The login user's name and today's month and day, with "-n" when n - 1 stored discussions'
    // names begin with that text.
    static QString getDiscussionName();
    void alertCallBack(QVariantMap& result) override;
    void createDiscussionWithUids(const QList<SelectedUserInfoPtr>& users, const QString& name);
    void showHUD(const QString& text);
    void errorMsgOnClose();

protected:
    bool hasRoomFor(qint64 picked) const override;

private:
    void handleNotify(const platform::Notification& notification);
    void onNewDiscussionLogined(quint64 gid, std::int64_t status);
    void setBackSwipeEnabled(bool enabled);
    void cancelTimeout();
    void hideHUD(double delay);

    quint32 m_dwGid = 0;
    QList<SelectedUserInfoPtr> m_arrOriginSelectedUser;
    SelectedUserCollentionPtr m_selUserCollection;
    QPointer<HUDPanelView> m_proHUD;
    platform::Clock::TimerId m_timeout = 0;
    platform::Clock::TimerId m_close = 0;
    NotificationObservers m_observers;
};
