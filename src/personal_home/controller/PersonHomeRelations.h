#pragma once

#include "foundation/event/NotificationObservers.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class HTTPRequestOperation;
class SimpleAlertController;
class UIViewController;
struct YbQXPeopleHomePageInfo;

// What a home page knows of its owner's relations and what it does about them: the owner's
// follow and fans counts and whether the login user follows the owner (from the microblog
// summary), the relation status and, on another's page, whether the owner is on the login
// user's black list and among the people the login user secretly loves; on one's own, the first
// people of one's black list. It follows the friends module's follow and black-list notices, wherever
// the change was made, and tells the page through `changed`. Its actions ask yes/no first where
// the page's confirmations are due. Owned by the page; main thread.
class PersonHomeRelations {
public:
    struct State {
        bool hasSummary = false;
        std::uint64_t followCount = 0;
        std::uint64_t fansCount = 0;
        bool following = false;
        // The relation status reply (0 none, 1 the login user follows, 2 followed back, 3 both).
        std::optional<std::int64_t> status;
        // Unknown until the check answers.
        std::optional<bool> blocked;
        // Whether the login user secretly loves the owner; unknown until the service's list of
        // the login user's secret loves answers.
        std::optional<bool> secretlyLoved;
        // One's own page: the first people of one's black list, once asked.
        QList<std::uint64_t> firstBlackListed;
    };

    // How many of one's black list the own page shows.
    static constexpr int kBlackListPreviewCount = 6;

    // `page` shows the alerts' answers and pushes the follow chooser; it owns this.
    PersonHomeRelations(std::uint64_t uid, bool ownPage, UIViewController* page, std::function<void()> changed);
    ~PersonHomeRelations();

    const State& state() const { return m_state; }

    // The summary the page fetched for its header.
    void takeSummary(const YbQXPeopleHomePageInfo& summary);
    // Another's page: asks the relation status, the black-list check and the login user's
    // secret loves. One's own: the first people of one's black list.
    void refresh();
    // Marks the login user's visit to another's page, once for the page's life.
    void markVisitOnce();

    // Follow: the friends module's follow-group chooser. Unfollow: yes/no, then the request.
    void toggleFollow();
    // Add to the black list after yes/no; remove at once.
    void toggleBlackList();
    // A secret love for the owner after yes/no, or, once given, its withdrawal after yes/no.
    // Nothing before the service said which, nor while a change is on its way.
    void toggleSecretLove();

private:
    // Asks the question over the page; `then` runs on a yes while this is alive.
    void askThen(const char* messageKey, const char* yesKey, const char* noKey, std::function<void()> then);
    void observeNotices();
    void followChanged(std::uint64_t uid, bool followed);
    void blackListChanged(std::uint64_t uid, bool added);
    void unfollow();
    void shiftBlackList(bool add);
    void requestSecretlyLoved();
    void sendSecretLove(bool love);
    void requestFirstBlackListed();

    std::uint64_t m_uid;
    bool m_ownPage;
    UIViewController* m_page; // not owned, owns this
    std::function<void()> m_changed;
    State m_state;
    bool m_visitMarked = false;
    std::shared_ptr<SimpleAlertController> m_alerts;
    std::shared_ptr<HTTPRequestOperation> m_statusRequest;
    std::shared_ptr<HTTPRequestOperation> m_checkRequest; // or, on one's own page, the black list's first page
    std::shared_ptr<HTTPRequestOperation> m_visitRequest;
    std::shared_ptr<HTTPRequestOperation> m_actionRequest;
    std::shared_ptr<HTTPRequestOperation> m_lovedRequest;     // the login user's secret loves
    std::shared_ptr<HTTPRequestOperation> m_loveChangeRequest; // a secret love given or withdrawn
    // What an open alert's answer checks: the alert may outlive the page.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    NotificationObservers m_observers; // last: gone before the rest
};
