#pragma once

#include "user/core/UserFaceInc.h"

#include "user/core/DetailUserInfo.h"

#include "foundation/network/BaseHTTPRequestOperationManager.h"

#include <QList>
#include <QVariantList>
#include <QVariantMap>

#include <memory>
#include <optional>

class UserFaceIncDao;

// The REST client of the user service: one user's profile, the avatar records of many users,
// the avatar-change increments since the newest stored change, changes of the current user's
// profile, and the search for users by keyword. Every request carries the session cookie.
//
// Every operation is synchronous: it runs its requests one after another on the calling thread,
// which must be a background thread, and answers nothing (or false) with the error on failure.
// Errors of the HTTP layer (transport, statuses outside 200-299) reach the caller unchanged; the
// manager's own errors are of BaseHTTPRequestOperationManagerErrorDomain:
// 0 required input missing, 1 a reply of the wrong kind, 2 a 2xx status other than 200.
// No state is kept between calls; a failed call leaves no partial result.
class UserRequestOperationManager : public BaseHTTPRequestOperationManager {
public:
    enum ErrorCode : qint64 { ErrorInputMissing = 0, ErrorWrongReply = 1, ErrorUnexpectedStatus = 2 };
    static constexpr int kAvatarBatchSize = 50;
    static constexpr int kIncrementPageSize = 200;
    static constexpr int kSearchPageSize = 100;
    // Flag bits of getUserFaceIncrement(): ask for avatar changes, for show-picture changes.
    static constexpr unsigned kAvatarChanges = 1;
    static constexpr unsigned kShowChanges = 2;

    // `faceIncrements` names the newest stored changes; not owned, outlives the manager.
    UserRequestOperationManager(const QUrl& baseURL, const UserFaceIncDao& faceIncrements);

    std::shared_ptr<DetailUserInfo> getUserInfo(std::uint64_t uid, ErrorOut error);
    std::optional<QVariantList> getUsersAvatarInfo(const QList<std::uint64_t>& uids, ErrorOut error);
    std::optional<QList<UserFaceInc>> getUserFaceIncrement(unsigned flags, ErrorOut error);
    bool changeUserInfo(const QVariantMap& fields, ErrorOut error);
    std::optional<QList<std::uint64_t>> searchUserByKeyword(const QString& keyword, ErrorOut error);

private:
    struct Reply {
        int status = 0;
        QVariant body;
    };
    // GET or POST with the session cookie; nothing (and the layer's error in `error`) when the
    // HTTP layer failed.
    std::optional<Reply> send(bool post, const QString& path, const QVariantMap& parameters, ErrorOut error);

    const UserFaceIncDao& m_faceIncrements;
};
