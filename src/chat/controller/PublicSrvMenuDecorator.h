#pragma once

#include "chat/controller/ChatInputDecorator.h"

#include "public_service/model/PublicSrvMenuModel.h"

#include "uikit/PopTipView.h"
#include "uikit/UIButton.h"
#include "uikit/UITableView.h"

#include "platform/NotificationCenter.h"

#include <QList>
#include <QPointer>

#include <memory>

class PublicSrvChatMessageStrategy;

// The input area of a public-service account's chat: the input panel of every chat (text,
// smileys, voice, camera, album), and, when the account has menus, the menu bar that takes its
// place at the bottom, with a switch button on each leading to the other. A key opens its menu's
// page in the in-app browser or sends its event to the account; a key with a sub-menu opens a
// pop-up list of it first. The menus follow the account's menu changes (5033 of this account).
// Main thread only.
class PublicSrvMenuDecorator : public ChatInputDecorator, public UITableViewDataSource, public UITableViewDelegate {
public:
    static constexpr std::uint32_t kMenuChangedEvent = 5033;
    static constexpr double kBarHeight = 44;
    static constexpr double kSwitchWidth = 44;
    static constexpr double kSubMenuRowHeight = 35;
    // The waiting hint shows this long after an event was sent.
    static constexpr std::chrono::milliseconds kWaitingHintTime{2000};
    static constexpr double kSwitchAnimationDuration = 0.3;
    static inline const QString kWaitingText = QStringLiteral("获取中...");

    PublicSrvMenuDecorator(QString pspid, std::shared_ptr<PublicSrvChatMessageStrategy> strategy);
    ~PublicSrvMenuDecorator() override;
    static std::shared_ptr<PublicSrvMenuDecorator> initWithPSPid(const QString& pspid,
                                                                 std::shared_ptr<PublicSrvChatMessageStrategy> strategy)
    {
        return std::make_shared<PublicSrvMenuDecorator>(pspid, std::move(strategy));
    }

    const QString& pspid() const { return m_pspid; }
    const PublicSrvMenuList& menuArray() const { return m_menuArray; }
    UIView* menuView() const { return m_menuView; }
    UIView* waitingView() const { return m_waitingView; }
    UIButton* currentSelectMenuBtn() const { return m_currentSelectMenuBtn; }
    qint64 currentSelectMenuIndex() const { return m_currentSelectMenuIndex; }
    const QList<QPointer<PopTipView>>& visiblePopTipViews() const { return m_visiblePopTipViews; }
    double currentTopOffset() const { return m_currentTopOffset; }
    // The menu bar's keys, in menu order.
    QList<UIButton*> menuButtons() const;
    // Whether the menu bar, not the input panel, is in front.
    bool isMenuBarShown() const;

    void viewDidLoad() override;
    void chatInputViewTopChange(double dy) override;
    bool gestureRecognizerShouldBegin(UIGestureRecognizer* recognizer) override;
    void handleSingleFingerEvent(UIGestureRecognizer* recognizer) override;

    void dismissAllPopTipViews();
    // Toggles between the input panel and the menu bar.
    void switchChatInput();
    void menuBtnClicked(UIButton* button);
    // The index in menuArray of the key's menu; -1 for a button that is no key of the bar.
    qint64 indexOfMenuBtnClicked(UIButton* button) const;
    // The widest sub-menu name in the 13-point system font; 0 without a sub-menu.
    static double widthOfSubMenuTableView(const PublicSrvMenuModel& menu);
    void initMenuView();
    // A menu change of an account (5033's {"pspid", "list"}); another account's is ignored.
    void getPublicMenu(const QVariantMap& exData);

    // The sub-menu pop-up's table.
    int numberOfRowsInSection(UITableView* tableView, int section) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;

private:
    void applyMenus(const PublicSrvMenuList& menus);
    // Opens the menu's page when it has an address, else sends its event.
    void performMenuAction(const PublicSrvMenuModel& menu);
    void clearSelectedMenuButton();
    void showSubMenu(UIButton* button, const PublicSrvMenuModel& menu);
    void popTipViewWasDismissedByUser(PopTipView* popTip);

    const QString m_pspid;
    std::shared_ptr<PublicSrvChatMessageStrategy> m_publicSrcStrategy;
    PublicSrvMenuList m_menuArray;
    QPointer<UIView> m_menuView;              // owned by the screen's view
    QList<QPointer<UIButton>> m_menuButtons;  // owned by the menu bar
    QPointer<UIView> m_waitingView;           // owned by the screen's view
    QPointer<UIButton> m_currentSelectMenuBtn; // owned by the menu bar
    qint64 m_currentSelectMenuIndex = -1;
    QList<QPointer<PopTipView>> m_visiblePopTipViews; // owned by the screen's view while shown
    double m_currentTopOffset = 0;
    platform::ObserverToken m_menuObservation;
};
