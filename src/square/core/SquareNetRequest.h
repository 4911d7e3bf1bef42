#pragma once

#include <QString>

// The life square's request manager. Today only the address of a community avatar, which the
// messages' community notices show; the square's requests join it with the square's issues.
class SquareNetRequest {
public:
    // The square's base address: the office platform's "portal" host, with "https://" in front
    // when it names no scheme.
    static QString baseURL();
    // "<base>/life/api/communities/<id>/avatar/<key>", or for community 0 (a community still
    // being applied for) "<base>/life/api/community/request/avatars/<key>". The key, which
    // comes in messages, is percent-encoded so it stays one path segment.
    static QString getCommunityAvatarWithFkey(const QString& fkey, quint64 communityId);
};
