#pragma once

#include "ui_framework/controller/ZqBaseCellHandler.h"

#include <QPointer>
#include <QVariant>

#include <memory>
#include <optional>

class GroupService;
class UIActivityIndicatorView;

// Section 0 of a joined community's home and of a team's home: the card (avatar, name,
// introduction) of the record given as data (a CommunityDetailInfo or a TeamDetailInfo). On the
// team home, for a team the user does not follow (role 0), the card has a footer with the follow
// button; a follow sets the role to 1 and reloads the table without it. One follow runs at a
// time: a tap while one runs does nothing. Every other question goes on. Main thread.
class CommunityInfoCellHandler : public ZqBaseCellHandler {
public:
    static constexpr double kRowHeight = 95;
    static constexpr double kFollowFooterHeight = 50;

    using ZqBaseCellHandler::ZqBaseCellHandler;
    ~CommunityInfoCellHandler() override;

    qint64 numberOfRowsInSection(UITableView* tableView, qint64 section, const QVariant& data) override;
    double heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath,
                                           const QVariant& data) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath, const QVariant& data) override;
    double heightForFooterInSection(UITableView* tableView, qint64 section, const QVariant& data) override;
    UIView* viewForFooterInSection(UITableView* tableView, qint64 section, const QVariant& data) override;

    // Follows the team of the card drawn last.
    void onclickattentionButton();

    // The record drawn last in section 0.
    const QVariant& teamInfo() const { return m_teamInfo; }
    const std::shared_ptr<GroupService>& groupService() const { return m_groupService; }
    bool isFollowing() const;

private:
    QVariant m_teamInfo;
    std::shared_ptr<GroupService> m_groupService;
    QPointer<UIActivityIndicatorView> m_indicator; // owned by the screen's view while a follow runs
};
