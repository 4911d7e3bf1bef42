#pragma once

#include "org/address_book/controller/detail/AddrBookPages.h"
#include "org/address_book/view/AddrBookHeaderView.h"

#include "ui_framework/controller/ZqBaseViewController.h"
#include "ui_framework/view/CustomSegmentControl.h"
#include "ui_framework/view/DropDownList.h"

#include <QPointer>
#include <QStringList>

class OrgListViewController;
class UIImageView;

// The full-screen address book: the login user's friends, the school's organisation, the
// groups and the followed public-service accounts, four pages behind a segment bar, each the
// list screen of its module embedded as a child. The header's add button drops down a menu of
// ways to add contacts, and a button beside it opens the photo wall. A red dot over the bar
// marks the accounts' page until it is first chosen from another page; once gone, for the
// whole application, it never returns. Main thread.
class AddrBookViewController : public ZqBaseViewController,
                               public CustomSegmentControlDelegate,
                               public AddrBookHeaderViewDelegate,
                               public DropDownListDelegate {
public:
    enum SelectType : qint64 { Friends = 0, Organisation = 1, Groups = 2, PublicAccounts = 3 };
    static inline const QString kFirstComeInPublicListPage = QStringLiteral("firstComeInPublicListPage");
    // The menu's tags; any other title maps to none.
    enum MenuTag : qint64 { NoAction = 0, AddFriend = 201, AddPublicAccount = 202, FindGroup = 203, CreateGroup = 204 };

    // Opens on the page of the type; a type outside 0 to 3 leaves the content area empty.
    static AddrBookViewController* initWithType(qint64 selectType);
    ~AddrBookViewController() override;

    qint64 selectType() const { return m_selectType; }
    void setSelectType(qint64 selectType) { m_selectType = selectType; }
    CustomSegmentControl* tabBarView() const { return m_pages.tabBarView(); }
    UIImageView* selectImageView() const { return m_pages.selectImageView(); }
    UIView* contentView() const { return m_pages.contentView(); }
    UIViewController* friendListViewController() const { return m_pages.page(Friends); }
    OrgListViewController* orgListViewController() const { return m_orgListViewController; }
    UIViewController* groupListViewController() const { return m_pages.page(Groups); }
    UIViewController* pspListViewController() const { return m_pages.page(PublicAccounts); }
    UIViewController* currentViewController() const { return m_pages.currentViewController(); }
    UIImageView* firstComeImageView() const { return m_firstComeImageView; }
    const QStringList& arrFunc() const { return m_arrFunc; }

    void viewDidLoad() override;
    void removeObjectsBeforeClose() override;

    // The segment bar chose another segment: the marker follows and the page switches.
    void changeToIndex(qint64 index) override;
    // Switches to the page; one outside 0 to 3 does nothing.
    void onAddrBookHeadButtonClicked(qint64 index) override;
    // Drops down the add menu.
    void rightHeaderButtonClick(UIButton* button) override;
    void didSelectRowAtIndexPath(DropDownList* list, const NSIndexPath& indexPath) override;
    void dropDownListDidFinishDropDown(DropDownList* list) override;
    static MenuTag funcStr2Tag(const QString& title);

private:
    void drawTitleView();
    void createSubViewController();
    void showFirstComeDot();
    void openPhotoWall();
    void runMenuAction(MenuTag tag);

    qint64 m_selectType = Friends;
    addr_book_detail::AddrBookPages m_pages;
    QPointer<OrgListViewController> m_orgListViewController; // one of the pages
    QPointer<UIImageView> m_firstComeImageView;             // owned by the view
    QStringList m_arrFunc;
    QPointer<DropDownList> m_dropDownList; // deletes itself once closed
};
