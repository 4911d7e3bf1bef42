#pragma once

#include "sns/controller/relation/YbQXVwCtrlPeopleFollow.h"

// The people who follow a user, in pages of 20: the follow list's twin. On another user's list
// a follow or unfollow of exactly that user by the login user starts the list again (the login
// user joined or left it); the login user's own list never does. Its teardown also lets the
// records go. Main thread.
class YbQXVwCtrlPeopleFans : public YbQXVwCtrlPeopleFollow {
public:
    static constexpr int kPageSize = 20;

    YbQXVwCtrlPeopleFans(std::uint64_t uid, const QString& userName);

    void willDismissModalViewController() override;
    const QList<YbQXPeopleFansPtr>& arrFans() const { return records(); }

    // The login user followed or unfollowed somebody: [login user id, uid].
    void handleNotifyRefreshFansList(const QVariantList& object);

protected:
    QString titleKey() const override;
    std::shared_ptr<HTTPRequestOperation> requestPage(std::int64_t page, PageBlock block) override;
    bool isMutualOnOwnList(const YbQXPeopleFans& person) const override { return person.followIt; }
    void loadAvatar(UIImageView* view, std::uint64_t uid) override;
    void handleRelationNotification(const QVariantList& object) override { handleNotifyRefreshFansList(object); }
};
