#pragma once

#include "square/model/PostInfo.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>

class UIViewController;

// What many square, post and news screens do alike: open a user's, team's, community's or post's
// screen, the create screens and the photo viewer, and word a time stamp as the short relative
// text under posts, comments and messages. Screens come from the square's contract; when it
// answers none (a screen not built yet) nothing opens. Stateless; main thread.
class LifeSquareCommonAction {
public:
    // The photo viewer on the pictures (addresses of their small images), at `index`.
    static void JumpToLookImages(const QStringList& pictures, qint64 index, UIViewController* from);
    // Does nothing.
    static void JumpToLookWebView(const QString& address);
    static void JumpToUserHome(quint64 uid, UIViewController* from);
    static void JumpToTeamHomeWithTeamId(quint64 teamId, const QString& teamName, UIViewController* from);
    static void JumpToPostDetailWithPostInfo(const std::shared_ptr<PostInfo>& post,
                                             const QList<std::shared_ptr<CommentInfo>>& comments, UIViewController* from);
    static void JumpToPostDetailWithPostInfo(const std::shared_ptr<PostInfo>& post,
                                             const QList<std::shared_ptr<CommentInfo>>& comments, bool scorllToComment,
                                             UIViewController* from);
    static void JumpToPostCommentWithCommentInfo(const std::shared_ptr<CommentInfo>& comment, qint64 floor,
                                                 UIViewController* from);
    // Role 0: the non-member home; any other role: the member home in its drawer.
    static void JumpToCommunityHomeWithCommunityId(quint64 communityId, const QString& communityName, qint64 role,
                                                   UIViewController* from);
    // Type 1: the team home; any other type: the community home by the scope's role.
    static void JumpToScopeHomeWithScopeInfo(const std::shared_ptr<ScopeInfo>& scope, UIViewController* from);
    static void JumpToCreateTeamFromViewController(UIViewController* from);
    static void JumpToCreateCommunityFromViewController(UIViewController* from);

    // The short relative text of a time in milliseconds since 1970 (relativeTimeText).
    static QString convertToTimeStringFromTimeInterval(double milliseconds);
    // The same against the given now, in its time zone.
    static QString convertToTimeStringFromTimeInterval(double milliseconds, const QDateTime& now);
};
