#pragma once

#include "personal_home/controller/PeopleInfoChanges.h"

#include "user/core/DetailUserInfo.h"

#include "ui_framework/controller/ZqBaseViewController.h"

#include "foundation/event/NotificationObservers.h"

#include "uikit/UITableView.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>

// The login user's personal information: the avatar, the name, the home town, a student's high
// school and the signature. The avatar row opens the avatar-setting screen; the home town, the
// high school and the signature open their editors (PeopleInfoChanges), and the page reads the
// profile afresh after each saved change. It shows the stored profile at once and the service's
// (with a student's record from the class service) as soon as it comes. Main thread.
class PeopleInfoViewController : public ZqBaseViewController,
                                 public UITableViewDataSource,
                                 public UITableViewDelegate {
public:
    struct Row {
        QString title;
        QString value;
        // What a tap does; none for a row that is only shown.
        std::function<void()> edit;
    };

    static constexpr qreal kAvatarRowHeight = 64;
    static constexpr qreal kRowHeight = 44;
    static constexpr qreal kAvatarSize = 48;

    PeopleInfoViewController();
    ~PeopleInfoViewController() override;

    void initNavigationHeader() override;
    void initContentView() override;
    // Reads the profile each time the page is about to show, so a change made elsewhere shows.
    void viewWillAppear(bool animated) override;

    // The shown rows by section: the avatar; name, home town (and a student's high school);
    // the signature.
    const QList<QList<Row>>& sections() const { return m_sections; }
    UITableView* tableView() const { return m_tableView; }
    const DetailUserInfoPtr& profile() const { return m_profile; }
    PeopleInfoChanges& changes() { return m_changes; }

    int numberOfSectionsInTableView(UITableView*) override { return int(m_sections.size()); }
    int numberOfRowsInSection(UITableView*, int section) override;
    qreal heightForRowAtIndexPath(UITableView*, const NSIndexPath& indexPath) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* table, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView* table, const NSIndexPath& indexPath) override;

private:
    PeopleInfoChanges::Host changesHost();
    void readProfile();
    void showProfile(const DetailUserInfoPtr& profile);
    void readStudentInfo();
    void rebuildRows();
    bool isStudent() const;
    QString homeTownText() const;
    QString highSchoolCode() const;

    DetailUserInfoPtr m_profile;
    QVariantMap m_studentInfo;
    QList<QList<Row>> m_sections;
    QPointer<UITableView> m_tableView; // owned by the view
    int m_readGeneration = 0;          // the latest profile read, or a change since
    PeopleInfoChanges m_changes;
    NotificationObservers m_observers;
};
