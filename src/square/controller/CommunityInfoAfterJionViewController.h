#pragma once

#include "square/controller/ScopeHomeViewController.h"
#include "square/model/CommunityRecords.h"

// What the community drawer asks of the home it belongs to.
class CommunityQuitDelegate {
public:
    virtual ~CommunityQuitDelegate() = default;
    virtual void quitCommunity(quint64 /*communityId*/) {}
    // The home's own record (none before it loaded), so the drawer sees later changes.
    virtual std::shared_ptr<CommunityDetailInfo> getCommunityDetailInfo() { return nullptr; }
};

// The home of a community the user has joined: the community's card (section 0), the row to
// its group chat (section 1) and its posts (section 2), newest first. The detail and the first
// page load together; each shows as it comes. Leaving the community (asked by the drawer)
// removes its chat group locally, tells the square and the chat screens, and pops the whole
// drawer container. Main thread, except the local group removal.
class CommunityInfoAfterJionViewController : public ScopeHomeViewController, public CommunityQuitDelegate {
public:
    static constexpr int kPostSection = 2;
    // The chat group's quit event (its extra data the group id as text).
    static constexpr quint32 kQuitGroupEvent = 2602;
    static constexpr double kQuitProgressSeconds = 30;

    CommunityInfoAfterJionViewController(quint64 communityId, const QString& communityName);
    ~CommunityInfoAfterJionViewController() override;

    static CommunityInfoAfterJionViewController* initWithCommunityID(quint64 communityId, const QString& communityName)
    {
        return ZqBaseViewController::create<CommunityInfoAfterJionViewController>(communityId, communityName);
    }

    void initContentView() override;
    void initNavigationHeader() override;
    void viewDidLoad() override;

    // The detail and the first page together; offline nothing is sent.
    void loadCommunityData();
    // Pull-down refresh: both again; a new detail replaces the record and re-arms paging.
    void loadData() override;

    void quitCommunity(quint64 communityId) override;
    std::shared_ptr<CommunityDetailInfo> getCommunityDetailInfo() override { return m_communityInfo; }
    // On a global queue through the counted dispatch: event 2602 with the group id as text, then
    // the group out of the local stores.
    static void quitCommunityGroupWithGid(quint64 imGroupId);

    void addAllObserver();
    void removeAllObserver();
    // Changes of this community only ({"id", value}); others are ignored.
    void handleCommunityTagsChange(const platform::Notification& note);
    void handleCommunityIntroChange(const platform::Notification& note);
    void handleCommunityAvatarChanges(const platform::Notification& note);

    int numberOfSectionsInTableView(UITableView* tableView) override;
    int numberOfRowsInSection(UITableView* tableView, int section) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;

    quint64 communityID() const { return scopeID(); }
    const QString& communityName() const { return scopeName(); }
    const std::shared_ptr<CommunityDetailInfo>& communityInfo() const { return m_communityInfo; }

protected:
    int postSection() const override { return kPostSection; }

private:
    // Sends the detail request; `done` runs after a reply of either kind while the page lives.
    void requestDetail(std::function<void(bool loaded)> done);

    std::shared_ptr<CommunityDetailInfo> m_communityInfo;
    bool m_observing = false;
};
