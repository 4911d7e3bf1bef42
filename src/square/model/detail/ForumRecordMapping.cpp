#include "square/model/detail/ForumRecordMapping.h"

namespace square_model_detail {

QString withBookTitleMarks(QString text)
{
    text.replace(QChar(0x226A), QChar(0x300A));
    text.replace(QChar(0x226B), QChar(0x300B));
    return text;
}

std::shared_ptr<ReplyUserInfo> replyUserOf(const std::optional<ForumUserInfo>& forumUser)
{
    auto user = std::make_shared<ReplyUserInfo>();
    if (forumUser) {
        user->uid = forumUser->uid;
        user->username = forumUser->nickname;
        user->sysavatar = forumUser->sysavatar;
    }
    return user;
}

} // namespace square_model_detail
