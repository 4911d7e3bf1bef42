#pragma once

#include "square/controller/handler/MyScopeCellHandlers.h"

#include "ui_framework/controller/ZqBaseTableViewController.h"

#include "platform/NotificationCenter.h"

#include <functional>
#include <memory>
#include <optional>

class GroupService;

// A page of "我的群体": the user's communities and teams of one kind, loaded once, both lists
// in one go, when the page's view is built, and then kept in step with the user's quits and
// with avatar and introduction changes made elsewhere; it never reloads by itself. A failed
// load keeps what the page had. The two kinds differ in the lists asked for and their marker.
// Main thread.
class MyGroupPageViewController : public ZqBaseTableViewController {
public:
    static constexpr double kFailureSeconds = 1.0;

    ~MyGroupPageViewController() override;

    // The page's service, then the six observations.
    void initData() override;
    // The table fills the page, then the one load.
    void initContentView() override;
    void loadData();

    const std::shared_ptr<GroupService>& groupService() const { return m_groupService; }
    // None before the first successful load.
    const std::optional<MyScopeLists>& contentArray() const { return m_contentArray; }

    void handleQiutCommunity(const platform::Notification& note);
    void handleQiutTeam(const platform::Notification& note);
    void handleCommunityIntroChanges(const platform::Notification& note);
    void handleCommunityAvatarChanges(const platform::Notification& note);
    void handleTeamIntroChanges(const platform::Notification& note);
    void handleTeamAvatarChanges(const platform::Notification& note);

    int numberOfSectionsInTableView(UITableView* tableView) override;
    int numberOfRowsInSection(UITableView* tableView, int section) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;

protected:
    // "加入" or "管理".
    virtual QString pageMarker() const = 0;
    virtual QString failureLogFormat() const = 0;
    virtual void loadGroups(std::function<void(const QList<std::shared_ptr<CommunityInfo>>&,
                                               const QList<std::shared_ptr<TeamInfo>>&)> success,
                            std::function<void(const QString&)> failure) = 0;

private:
    QVariant tableData(bool withMarker) const;
    // The first community (team) of the lists with that id, edited by `change`; the table
    // reloads only when one matched.
    template<typename Change>
    void changeCommunity(quint64 id, Change change);
    template<typename Change>
    void changeTeam(quint64 id, Change change);

    std::shared_ptr<GroupService> m_groupService;
    std::optional<MyScopeLists> m_contentArray;
    platform::ObserverToken m_quitCommunityObserver;
    platform::ObserverToken m_quitTeamObserver;
};

// "全部": the communities the user joined and the teams the user follows.
class MyAllGroupViewController : public MyGroupPageViewController {
protected:
    QString pageMarker() const override { return MyScopeLists::kJoinedMarker; }
    QString failureLogFormat() const override { return QStringLiteral("获取我的全部群体error: %@"); }
    void loadGroups(std::function<void(const QList<std::shared_ptr<CommunityInfo>>&, const QList<std::shared_ptr<TeamInfo>>&)> success,
                    std::function<void(const QString&)> failure) override;
};

// "我管理的": the communities and teams the user manages.
class MyManageGroupViewController : public MyGroupPageViewController {
protected:
    QString pageMarker() const override { return MyScopeLists::kManagedMarker; }
    QString failureLogFormat() const override { return QStringLiteral("获取我管理的群体error: %@"); }
    void loadGroups(std::function<void(const QList<std::shared_ptr<CommunityInfo>>&, const QList<std::shared_ptr<TeamInfo>>&)> success,
                    std::function<void(const QString&)> failure) override;
};
