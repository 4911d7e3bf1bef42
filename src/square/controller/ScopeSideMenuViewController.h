#pragma once

#include "square/controller/DrawerContainerViewController.h"
#include "square/view/CommunityAndTeamMemberInfoCell.h"

#include "ui_framework/category/LightStatusBarWhileShown.h"
#include "ui_framework/controller/ZqBaseTableViewController.h"

#include "uikit/UIAlertView.h"

#include <QPointer>

class UIImageView;

// What the community and team side drawers share: a dark background holding the table, 30
// points in from the left; section 0 the signed-in user's card (through the cell-handler chain,
// with the role name as data); section 1 the 42-point link rows, the leaving row in red; a tap
// on the avatar opens the user's own home. Pages open from the centre screen, and the drawer
// closes once they show. The data is gathered again each time the drawer appears. The status bar
// draws light over the dark menu from its opening until it has closed. Main thread.
class ScopeSideMenuViewController : public ZqBaseTableViewController,
                                    public DrawerContainerChild,
                                    public CommunityAndTeamMemberAvatarTapDelegate,
                                    public UIAlertViewDelegate {
public:
    static constexpr double kLinkRowHeight = 42;
    static inline const QString kLinkCellIdentifier = QStringLiteral("cellForLabel");
    static inline const QColor kLeaveRowColor = QColor(0xe7, 0x5b, 0x5d);

    ~ScopeSideMenuViewController() override;

    void initContentView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    int numberOfSectionsInTableView(UITableView* tableView) override;
    int numberOfRowsInSection(UITableView* tableView, int section) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;

    void touchAvatar(CircleAvatarView* avatarView) override;

    // Index 0 confirms the leaving, 1 cancels it.
    void clickedButtonAtIndex(UIAlertView* alertView, int buttonIndex) override;

    void drawerWillOpen() override;
    void drawerDidOpen() override;
    void drawerWillClose() override;
    void drawerDidClose() override;

    // The localised role name shown on the card.
    const QString& roleName() const { return m_roleName; }
    UIImageView* backgroundImageView() const { return m_backgroundImageView; }
    // The confirmation shown last, while it shows.
    UIAlertView* leaveAlert() const { return m_leaveAlert; }

protected:
    // Reads the home's record and the role name.
    virtual void gatherData() = 0;
    // Whether section 1 offers the leaving row for the role shown.
    virtual bool offersLeaving() const = 0;
    // The two row titles: the information page and the leaving.
    virtual QStringList rowTitles() const = 0;
    virtual void openInfoPage() = 0;
    // The confirmation's title and text.
    virtual QString leaveTitle() const = 0;
    virtual QString leaveMessage() const = 0;
    virtual void confirmLeaving() = 0;
    virtual void cancelLeaving() {}

    void setRoleName(const QString& name) { m_roleName = name; }
    // Pushes the screen from the drawer container's centre and closes the drawer once it shows;
    // none is pushed when `screen` is null (a page not built yet).
    void pushFromCenter(UIViewController* screen);
    void askToLeave();

private:
    QString m_roleName;
    UIImageView* m_backgroundImageView = nullptr; // owned by the view
    QPointer<UIAlertView> m_leaveAlert;           // owned by the alert window once shown
    LightStatusBarWhileShown m_statusBar;         // the menu's background is dark under the status bar
};
