#pragma once

#include "weibo/controller/FollowListForAtSelectViewController.h"
#include "weibo/view/YbQXAddrBookHeaderView.h"

#include "org/controller/OrgListForSelectViewController.h"
#include "ui_framework/controller/ZqBaseViewController.h"
#include "ui_framework/category/UIView_FrameUtil.h"

#include <QList>
#include <QPointer>
#include <QString>

// A user the mention picker hands back.
struct SelectAtUser {
    quint64 uid = 0;
    QString strName;
};

// What the mention picker tells the screen that opened it.
class YbQXSelectAtDelegate {
public:
    virtual ~YbQXSelectAtDelegate() = default;
    // The picked users: exactly one, never the current user.
    virtual void didSelectedAtComplete(const QList<SelectAtUser>& /*users*/) {}
};

// The mention picker: two pages side by side under two tabs, the follows (with the people
// mentioned lately above them) and the school's organisation with its search. Picking another
// user records the user as mentioned lately, hands the user to the delegate and closes the
// picker; picking oneself says it cannot be done and keeps the picker open. While a page
// searches, its panel covers the headers and does not page. Main thread.
class SelectAtViewController : public ZqBaseViewController,
                               private YbQXAddrBookHeaderViewDelegate,
                               private UIScrollViewDelegate,
                               private FollowListForSelectDelegate,
                               private FollowListForAtSelectViewControllerDelegate,
                               private OrgListForSelectDelegate {
public:
    static constexpr double kHeaderHeight = 37;
    static constexpr double kSearchModeSeconds = 0.2;

    // The delegate is not owned and must outlive the picker or be cleared first.
    explicit SelectAtViewController(YbQXSelectAtDelegate* delegate);
    static SelectAtViewController* initWithDelegate(YbQXSelectAtDelegate* delegate);
    ~SelectAtViewController() override;

    YbQXSelectAtDelegate* delegate() const { return m_delegate; }
    void setDelegate(YbQXSelectAtDelegate* delegate) { m_delegate = delegate; }
    YbQXAddrBookHeaderView* adrHeadView() const { return m_adrHeadView; }
    UIScrollView* multiAtSelListPanel() const { return m_multiAtSelListPanel; }
    FollowListForAtSelectViewController* friendListView() const { return m_friendListView; }
    OrgListForSelectViewController* orgListView() const { return m_orgListView; }
    int curViewCtrl() const { return m_curViewCtrl; }
    QRectF rectVCSelfView() const { return m_rectVCSelfView; }

    void initNavigationHeader() override;
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    // Portrait always, other orientations when the user's auto-rotate setting is on.
    bool shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation orientation) const;
    // Closes the pages and pops the picker.
    void leftHeaderButtonClick(UIButton* button) override;
    void notifySubviewsClose();

    // Hands the user over and closes, or refuses the current user (both pages come here).
    void selectUser(const SelectAtUser& user);
    // The view of the follows page for 0, of the organisation page for 1, else none.
    UIView* getSubviewByButtonTag(int tag) const;
    // Shows the page of the new tab.
    void notifySubviewSwitching(int oldTag, int newTag);
    void goToSearchMode();
    void leaveFromSearchMode();

    void onSelectAtAddrBookHeadButtonClicked(UIButton* button) override;
    void scrollViewDidEndDecelerating(UIScrollView* scrollView) override;

private:
    void addTabButton();
    void createPages();
    // Moves the panel to the frame, two pages wide, over the search mode's time.
    void animatePanelTo(const QRectF& frame, std::function<void(bool)> completion);

    bool answersDidSelectWithUserInfo() const override { return true; }
    void followListForSelectViewDidSelectWithUserInfo(const SelectedUserInfoPtr& user) override;
    void searchDisplayControllerWillBeginSearch(FollowListForAtSelectViewController* list,
                                                UISearchDisplayController* controller) override;
    void searchDisplayControllerWillEndSearch(FollowListForAtSelectViewController* list,
                                              UISearchDisplayController* controller) override;
    bool answersDidSelectedLeafWithUserInfo() const override { return true; }
    void orgListViewDidSelectedLeafWithUserInfo(const SelectedUserInfoPtr& user) override;
    void searchDisplayControllerWillBeginSearch(OrgListForSelectViewController* picker,
                                                UISearchDisplayController* controller) override;
    void searchDisplayControllerWillEndSearch(OrgListForSelectViewController* picker,
                                              UISearchDisplayController* controller) override;

    YbQXSelectAtDelegate* m_delegate; // not owned
    QPointer<YbQXAddrBookHeaderView> m_adrHeadView;                 // owned by the view
    QPointer<UIScrollView> m_multiAtSelListPanel;                   // owned by the view
    QPointer<FollowListForAtSelectViewController> m_friendListView; // a child controller
    QPointer<OrgListForSelectViewController> m_orgListView;         // a child controller
    int m_curViewCtrl = 0;
    QRectF m_rectVCSelfView;
};
