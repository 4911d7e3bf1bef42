#pragma once

#include "sns/model/SNSPeople.h"

#include <QList>

#include <cstdint>
#include <memory>

class HTTPRequestOperation;

// The login synchronisation: at every login the login user's whole follow list (pages of 30
// from page 1) and then the whole black list (pages of 30 from page 0) are read from the
// servers into the follow and black-list tables.
//
// Each list is collected whole first and then replaces its table in one transaction, followed
// by its list-updated notification (also for an empty list): a failed page, or a logout in the
// middle, leaves the table with the rows of the last complete read, so black-listed senders
// stay blocked meanwhile. A failed follow page ends the run before the black list. A page of
// exactly 30 entries, entries without a user id counted, asks for the next; 1,000 follow pages
// at most count as a failed page.
//
// Main thread only. Every hop goes through counted dispatch, so logout waits for it; a hop of a
// stopped run does nothing.
class RelationLoginSync : public std::enable_shared_from_this<RelationLoginSync> {
public:
    static constexpr std::uint64_t kPageSize = 30;
    static constexpr std::uint64_t kMaxFollowPages = 1000;

    // Stops a run still going, then starts a new one.
    void start();
    // Cancels the running page; nothing more is asked or stored.
    void stop();

    // The last page each list asked for.
    std::uint64_t uiFollowListReqPage() const { return m_uiFollowListReqPage; }
    std::uint64_t uiBlackListReqPage() const { return m_uiBlackListReqPage; }
    bool isRunning() const { return m_running; }

private:
    // Runs the step on the main queue after a hop through the background queue of the
    // priority, unless the run was stopped (or another started) meanwhile.
    void hop(int priority, void (RelationLoginSync::*step)());
    void requestFollowPage();
    void requestBlackListPage();
    void storeFollows();
    void storeBlackList();
    void finish();

    std::shared_ptr<HTTPRequestOperation> m_hoFollowList; // the running follow page
    std::shared_ptr<HTTPRequestOperation> m_hoBlackList;  // the running black-list page
    std::uint64_t m_uiFollowListReqPage = 0;
    std::uint64_t m_uiBlackListReqPage = 0;
    std::uint64_t m_nextFollowPage = 1;
    std::uint64_t m_nextBlackListPage = 0;
    std::uint64_t m_run = 0; // which run a hop belongs to
    bool m_running = false;
    QList<YbQXPeopleFollowPtr> m_follows;
    QList<YbQXPeopleBlackPtr> m_blackList;
};
