#pragma once

#include "sns/view/subgroup/SubgroupListHost.h"

#include "ui_framework/controller/ZqBaseTableViewController.h"

#include <functional>

class ChatMsg;

// Shown when the login user follows someone: the user picks the friend sub-group to file them
// into (the default one is ticked once the list has loaded; a new one can be created in row 0)
// and confirms. Confirming follows the user; once followed, the friend service files the friend
// in the background, the chooser goes back, a notice goes into the one-to-one chat and event
// 1402 is posted. The finish block hears YES after a follow that succeeded, NO after one that
// failed (the chooser then stays). Main thread; requests run on background queues.
class SelectSubGroupViewController : public ZqBaseTableViewController, public SubgroupListHost {
public:
    using FinishBlock = std::function<void(bool followed)>;

    SelectSubGroupViewController();
    ~SelectSubGroupViewController() override;

    void initData() override;
    void initNavigationHeader() override;
    void viewDidLoad() override;
    void leftHeaderButtonClick(UIButton* button) override;
    void rightHeaderButtonClick(UIButton* button) override;

    quint64 uid() const { return m_uid; }
    void setUid(quint64 uid) { m_uid = uid; }
    void setFinishBlock(FinishBlock block) { m_finishBlock = std::move(block); }
    const FriendGroupInfoPtr& selectedGroup() const { return m_selectedGroup; }

    bool isAddSubgroup() const override { return m_isAddSubgroup; }
    void setIsAddSubgroup(bool added) override { m_isAddSubgroup = added; }
    QList<FriendGroupInfoPtr>& subgroupArray() override { return m_subgroupArray; }
    UITableView* subgroupTable() const override { return contentTableView(); }

    int numberOfRowsInSection(UITableView* tableView, int section) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;

    // The local notice "you followed <name>" in the chat with the user, sub-type 11, built on a
    // background queue and stored on the IM service's queue, then event 1900. Any thread.
    static void writeFollowNotice(quint64 uid);
    // The notice's record, without storing it; the name is the followed user's display name.
    static std::shared_ptr<ChatMsg> followNoticeMessage(quint64 uid, quint64 me, const QString& name, quint32 now);

private:
    // After the follow succeeded: files the friend, then goes back and tells everyone.
    void followSucceeded();
    QVariant rowData(const NSIndexPath& indexPath) const;

    quint64 m_uid = 0;
    FinishBlock m_finishBlock;
    QList<FriendGroupInfoPtr> m_subgroupArray;
    FriendGroupInfoPtr m_selectedGroup;
    bool m_isAddSubgroup = false;
};
