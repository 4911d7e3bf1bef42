#pragma once

#include "square/controller/ScopeHomeViewController.h"
#include "square/model/TeamRecords.h"

#include "uikit/UIActivityIndicatorView.h"

#include <QPointer>

// What the team drawer asks of the home it belongs to.
class TeamCancelFollowDelegate {
public:
    virtual ~TeamCancelFollowDelegate() = default;
    virtual void cancelFollow(quint64 /*teamId*/) {}
    // The home's own record (none before it loaded), so the drawer sees a follow made here.
    virtual std::shared_ptr<TeamDetailInfo> getTeamDetailInfo() { return nullptr; }
};

// The home of a team: the team's card (section 0), with the follow footer while the user does
// not follow it, and its posts (section 1), newest first. The first load asks for the detail,
// then the posts; a refresh asks for both together. Unfollowing (asked by the drawer) tells
// the square and pops the whole drawer container. Main thread.
class TeamHomeWithAttentionViewController : public ScopeHomeViewController, public TeamCancelFollowDelegate {
public:
    static constexpr int kPostSection = 1;

    TeamHomeWithAttentionViewController(quint64 teamId, const QString& teamName);
    ~TeamHomeWithAttentionViewController() override;

    static TeamHomeWithAttentionViewController* initWithTeamID(quint64 teamId, const QString& teamName)
    {
        return ZqBaseViewController::create<TeamHomeWithAttentionViewController>(teamId, teamName);
    }

    void initContentView() override;
    void viewDidLoad() override;

    // The detail, then the posts, under a spinner; the team's cached posts are emptied first.
    void loadTeamData();
    void loadTeamPostData();
    // Pull-down refresh: both together; a new detail replaces the record and re-arms paging.
    void loadData() override;

    void cancelFollow(quint64 teamId) override;
    std::shared_ptr<TeamDetailInfo> getTeamDetailInfo() override { return m_teamInfo; }

    void addAllObserver();
    void removeAllObserver();
    // Changes of this team only ({"id", value}); others are ignored.
    void handleTeamIntroChange(const platform::Notification& note);
    void handleTeamAvatarChange(const platform::Notification& note);
    // "ReloadPost" redraws the posts section as well.
    void handlePostAndCommentChange(const platform::Notification& note);

    int numberOfSectionsInTableView(UITableView* tableView) override;
    int numberOfRowsInSection(UITableView* tableView, int section) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    qreal heightForFooterInSection(UITableView* tableView, int section) override;
    UIView* viewForFooterInSection(UITableView* tableView, int section) override;

    quint64 teamID() const { return scopeID(); }
    const QString& teamName() const { return scopeName(); }
    const std::shared_ptr<TeamDetailInfo>& teamInfo() const { return m_teamInfo; }
    UIActivityIndicatorView* activityView() const { return m_activityView; }

protected:
    int postSection() const override { return kPostSection; }

private:
    void stopActivity();

    std::shared_ptr<TeamDetailInfo> m_teamInfo;
    QPointer<UIActivityIndicatorView> m_activityView; // owned by the view
    platform::ObserverToken m_postChangeObserver;
    bool m_observing = false;
};
