#pragma once

#include "sns/core/FriendSearchResultInfo.h"

#include "shell/core/BaseInterface.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class BaseHTTPRequestOperationManager;
class HTTPRequestOperation;
class InterfaceFactory;
class UIViewController;
class ZqBaseCellHandler;

// The friends module's interface object as the messages read it: whether a user is on the login
// user's black list, a friend, or followed. Kept in memory here, empty until the friends module
// fills them from its stores (tests set them). Any thread.
//
// It also changes the black list and the follow relation on the office platform, recording a
// black-list change the server accepted in the list here and telling the application (2205
// added, 2206 removed).
class SNSInterfaceInstance : public BaseInterface {
public:
    static constexpr std::uint32_t kAddedToBlackListEvent = 2205;
    static constexpr std::uint32_t kRemovedFromBlackListEvent = 2206;

    // The answer of a relation change, on the main queue: the error text to show when it failed.
    using OperationBlock = std::function<void(const std::shared_ptr<HTTPRequestOperation>& operation,
                                              const QString& errorText, bool success, const QVariant& result)>;

    SNSInterfaceInstance();
    ~SNSInterfaceInstance() override;

    // Registers the creator of this interface, unless one is registered already.
    static void registerInterface(InterfaceFactory& registry);
    // The registry's friends interface object; nothing when the slot holds another kind.
    static std::shared_ptr<SNSInterfaceInstance> singleton();

    virtual bool isInBlackList(quint64 uid) const;
    virtual bool isFriendExist(quint64 uid) const;
    virtual bool isFollowingIt(quint64 uid) const;

    // Mode 1 adds the user to the login user's black list, mode 0 removes it. Main thread.
    std::shared_ptr<HTTPRequestOperation> netReqKivShiftBlackListRelation(int mode, quint64 uid, OperationBlock block);
    // Mode 1 makes the login user follow the first user of the list, mode 0 stops following it;
    // the lists here are left as they are. Nothing is sent for an empty list. Main thread.
    std::shared_ptr<HTTPRequestOperation> netReqEntpWbShiftFollowRelation(int mode, const QList<quint64>& uids,
                                                                          OperationBlock block);
    // Forgets the user as a friend and as followed (the lists here only).
    void delFriend(quint64 uid);
    // The screen choosing the friend group into which the user is followed, ready to push; its
    // block tells whether the user was followed. None until the friends module's screens exist.
    virtual UIViewController* createSelectSubGroupViewControllerWithUid(quint64 uid, std::function<void(bool)> finishBlock);

    // The login user's friends whose names, phonetic names or ids hold the keyword. Blanks
    // around it are dropped; a blank keyword gives nothing, one holding "," or being "#" an empty
    // list. The friend store comes with the friends module: until then every search finds no
    // one. On the caller's thread.
    virtual std::optional<QList<FriendSearchResultInfoPtr>> searchFriendByKeyWord(const QString& keyword);
    // A new row handler for found friends among another screen's search results, pushing from
    // `controller`, with no next handler; the caller owns it. Main thread; none until the friends
    // module's screens are installed.
    virtual ZqBaseCellHandler* friendSearchCellHandlerWithController(UIViewController* controller);

    // Replace each list whole.
    void setBlackList(const QSet<quint64>& uids);
    void setFriends(const QSet<quint64>& uids);
    void setFollowing(const QSet<quint64>& uids);

private:
    // The office platform's client, made again when the configured host changed.
    BaseHTTPRequestOperationManager& client();

    std::unique_ptr<BaseHTTPRequestOperationManager> m_client; // made on the first request; main thread
    mutable std::mutex m_mutex;
    QSet<quint64> m_blackList; // guarded by m_mutex
    QSet<quint64> m_friends;   // guarded by m_mutex
    QSet<quint64> m_following; // guarded by m_mutex
};
