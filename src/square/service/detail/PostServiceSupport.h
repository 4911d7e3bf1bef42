#pragma once

// What the files of PostService share: the forum's post service, the weak handle every answer
// holds, the mentioned ids' text, and the failure block that hands the error's user text to the
// caller.

#include "square/service/PostService.h"

#include "forum_sdk/ForumServiceManager.h"
#include "forum_sdk/service/ForumPostServiceProtocol.h"

#include <memory>

namespace post_service_detail {

inline std::shared_ptr<ForumPostServiceProtocol> forumPosts()
{
    return ForumServiceManager::currentManager()->postService();
}

inline std::weak_ptr<PostService> weakOf(PostService& service)
{
    return std::static_pointer_cast<PostService>(service.shared_from_this());
}

// Mentioned user ids as the forum takes them: "12,34" ("" for none).
inline QString joinedIds(const QList<quint64>& ids)
{
    QStringList texts;
    texts.reserve(ids.size());
    for (quint64 id : ids)
        texts << QString::number(id);
    return texts.join(u',');
}

// The user text of a forum error to `failure` on the main queue, while `owner` still lives.
inline ForumFailureBlock failureText(std::weak_ptr<PostService> owner, PostService::FailureTextBlock failure)
{
    return [owner = std::move(owner), failure = std::move(failure)](const platform::Error& error) {
        if (!failure)
            return;
        ZqBaseService::handleErrorMessage(error, [owner, failure](const QString& text) {
            if (!owner.expired())
                failure(text);
        });
    };
}

} // namespace post_service_detail
