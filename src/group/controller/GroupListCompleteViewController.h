#pragma once

#include "ui_framework/controller/ZqBaseViewController.h"
#include "ui_framework/view/DropDownList.h"

#include <QPointer>
#include <QStringList>

class GroupListViewController;

// The full page of the user's groups and discussions: the group list under a navigation header
// whose add button drops down a menu leading to the create-group, find-group and
// create-discussion screens, each asked of the group interface. Main thread.
class GroupListCompleteViewController : public ZqBaseViewController, public DropDownListDelegate {
public:
    // The drop-down list's type that hangs under the header at the right edge.
    static constexpr qint64 kDropListType = DropDownList::Right;

    GroupListCompleteViewController() = default;
    ~GroupListCompleteViewController() override;

    GroupListViewController* groupListViewController() const { return m_groupListViewController; }
    const QStringList& arrFunc() const { return m_arrFunc; }
    // The menu while it is open.
    DropDownList* dropDownList() const { return m_dropDownList; }

    void viewDidLoad() override;
    void viewInit();
    void rightHeaderButtonClick(UIButton* button) override;
    void onShowMutableFuc(UIButton* button);
    static QStringList getDropListText();
    static QStringList getDropListImage();

    void didSelectRowAtIndexPath(DropDownList* list, const NSIndexPath& indexPath) override;
    void dropDownListDidFinishDropDown(DropDownList* list) override;

    void onCreateGroup();
    void onSearchGroup();
    void onCreateDiscussGroup();

private:
    QPointer<GroupListViewController> m_groupListViewController; // a child controller
    QStringList m_arrFunc;
    QPointer<DropDownList> m_dropDownList; // deletes itself when it closes
};
