#pragma once

#include "backpack/core/MyItemList.h"
#include "backpack/gift/GiftRecipientOverlay.h"
#include "backpack/gift/SelectGiftPeopleDetailViewController.h"
#include "backpack/gift/SendGiftViewController.h"

#include "ui_framework/controller/ZqBaseViewController.h"
#include "ui_framework/view/CustomSegmentControl.h"

#include <QList>
#include <QPointer>
#include <QStringList>

class UIImageView;
class UIScrollView;

// The gift recipient picker: three tabs (friends, recent contacts, and the user's department or
// class), each a list of people made on its first selection, and a search button in the header
// that opens the organisation picker. Choosing a person other than oneself opens the send-gift
// overlay over the picker for the one item in `data`; a successful gift goes back one screen.
// Main thread.
class SelectGiftPeopleViewController : public ZqBaseViewController,
                                       public CustomSegmentControlDelegate,
                                       public SelectGiftPeopleDetailDelegate,
                                       public SendGiftViewControllerDelegate {
public:
    static constexpr qreal kTabHeight = 37;

    ~SelectGiftPeopleViewController() override;

    // The items to give, set by the opener; the picker acts only when it holds exactly one.
    QList<MyItemList> data;

    // The three tabs' titles; the third names the department only for user type 1.
    static QStringList getDefaultAddrHeaderTitles();

    void viewDidLoad() override;
    void rightHeaderButtonClick(UIButton* button) override;

    void changeToIndex(qint64 index) override;
    void onAddrBookHeadButtonClicked(qint64 index);
    void didSelectRowWithBaseInfo(const DetailUserInfoPtr& info) override;
    bool onCloseSendGiftViewController() override;
    void onSendGiftSuccess() override;

    CustomSegmentControl* tabBarView() const { return m_tabBarView; }
    UIImageView* selectImageView() const { return m_selectImageView; }
    UIScrollView* addrBookPanel() const { return m_addrBookPanel; }
    SelectGiftPeopleDetailViewController* friendListViewController() const { return m_friendListViewController; }
    SelectGiftPeopleDetailViewController* recentListViewController() const { return m_recentListViewController; }
    SelectGiftPeopleDetailViewController* deptListViewController() const { return m_deptListViewController; }
    UIViewController* currentViewController() const { return m_currentViewController; }
    SendGiftViewController* sendGiftViewController() const { return m_sendGift.sendGiftViewController(); }

private:
    SelectGiftPeopleDetailViewController* makeList(std::int64_t type);
    qreal segmentWidth() const;

    QPointer<CustomSegmentControl> m_tabBarView;  // owned by the view
    QPointer<UIImageView> m_selectImageView;      // owned by the tab bar
    QPointer<UIScrollView> m_addrBookPanel;       // owned by the view
    // Children of this screen.
    QPointer<SelectGiftPeopleDetailViewController> m_friendListViewController;
    QPointer<SelectGiftPeopleDetailViewController> m_recentListViewController;
    QPointer<SelectGiftPeopleDetailViewController> m_deptListViewController;
    QPointer<UIViewController> m_currentViewController;
    GiftRecipientOverlay m_sendGift;
};
