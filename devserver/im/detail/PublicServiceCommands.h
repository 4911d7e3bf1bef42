#pragma once

#include "devserver/im/ImPublicAccounts.h"
#include "devserver/im/detail/GroupKey.h"
#include "devserver/im/detail/PacketHeader.h"
#include "devserver/im/detail/PublicMessageStore.h"

#include <memory>

namespace devserver::im::detail {

class ImConnection;
class ImContext;

// The public-service accounts on the IM link. A point follows and unfollows an account (65137,
// 65138; the user's other points hear of it as 65395 and 65396), logs in to a followed one
// (65139, out with 65140), starts receiving (65141: the answer, then the messages the user has
// not acknowledged as 65393 and 65394), sends it a message or a menu event (65142: the answer
// with the message's id; a menu event the account has an answer for is answered with a user
// message) and acknowledges (65143, 65144; not answered). The accounts' messages are kept here
// (PublicMessageStore); who follows what is the accounts' (ImPublicAccounts).
class PublicServiceCommands {
public:
    // The most messages one start-receiving request gets, whatever it asks for.
    static constexpr int kMaxMessages = 200;

    explicit PublicServiceCommands(ImContext& context) : m_context(context) {}

    // Without accounts the commands are not served: left unanswered, as a server without
    // public services would.
    void setAccounts(std::shared_ptr<ImPublicAccounts> accounts) { m_accounts = std::move(accounts); }

    // One of the commands above.
    void handle(ImConnection& connection, const InPacket& packet);

    // The test controls' pushes: a message of an account, kept and pushed to the points logged
    // in to the account (of its one recipient, or of every follower); and a follow or unfollow
    // made elsewhere, told to every point of the user.
    void push(const ImPublicMessage& message);
    void notifySubscription(quint64 uid, const QString& pspid, bool subscribed);

private:
    void subscribe(ImConnection& connection, const InPacket& packet, const GroupKey& key);
    void unsubscribe(ImConnection& connection, const InPacket& packet, const GroupKey& key);
    void login(ImConnection& connection, const InPacket& packet, const GroupKey& key);
    void logout(ImConnection& connection, const InPacket& packet, const GroupKey& key);
    void startReceiving(ImConnection& connection, const InPacket& packet);
    void reply(ImConnection& connection, const InPacket& packet);
    void acknowledge(ImConnection& connection, const InPacket& packet);

    // Keeps the message and pushes it to the points of `uid` (0: of anyone) logged in to its
    // account.
    void keepAndPush(quint64 uid, const GroupKey& key, PublicMessage message);
    // Tells the user's points, except the one with `exceptPoint`, that the account was
    // followed or unfollowed.
    void tellPoints(quint64 uid, const GroupKey& key, bool subscribed, quint64 exceptPoint);
    // Whether the connection's point logged in to the account.
    bool loggedIn(ImConnection& connection, const GroupKey& key);

    ImContext& m_context; // not owned, outlives this
    std::shared_ptr<ImPublicAccounts> m_accounts;
    PublicMessageStore m_store;
};

} // namespace devserver::im::detail
