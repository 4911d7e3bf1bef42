#pragma once

#include "sns/controller/relation/PeoplePageListViewController.h"

#include "foundation/event/NotificationObservers.h"

// The people a user follows (the login user or anybody), in pages of 30, each row with its
// counts and its relation to the login user; a row opens that person's home page. The login
// user's own list starts again whenever the login user follows or unfollows somebody. Main
// thread.
class YbQXVwCtrlPeopleFollow : public PeoplePageListViewController {
public:
    static constexpr int kPageSize = 30;

    YbQXVwCtrlPeopleFollow(std::uint64_t uid, const QString& userName);
    ~YbQXVwCtrlPeopleFollow() override;

    void viewDidLoad() override;
    void willDismissModalViewController() override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;

    const QList<YbQXPeopleFansPtr>& arrFollow() const { return records(); }

    // The tag of a row: how the person relates to the login user, empty for the login user.
    // `ownListMutual`: whether the person counts as mutual on the login user's own list.
    static QString relationTag(const YbQXPeopleFans& person, bool ownList, bool ownListMutual);

    // The login user followed or unfollowed somebody: [login user id, uid].
    void handleNotifyRefreshFollowList(const QVariantList& object);

protected:
    // For the fans screen, which differs only in what it asks and how it tags.
    YbQXVwCtrlPeopleFollow(std::uint64_t uid, const QString& userName, int pageSize);

    QString titleKey() const override;
    std::shared_ptr<HTTPRequestOperation> requestPage(std::int64_t page, PageBlock block) override;
    UITableViewCell* createTableViewCell() override;
    void fillCell(UITableViewCell* cell, const YbQXPeopleFans& record) override;
    // Whether a person of the login user's own list is tagged mutual.
    virtual bool isMutualOnOwnList(const YbQXPeopleFans& person) const { return person.followMe; }
    virtual void loadAvatar(UIImageView* view, std::uint64_t uid);
    // Where the login user's follows and unfollows go.
    virtual void handleRelationNotification(const QVariantList& object) { handleNotifyRefreshFollowList(object); }

private:
    void observeRelationChanges();

    NotificationObservers m_observers; // last: its registrations go first
};
