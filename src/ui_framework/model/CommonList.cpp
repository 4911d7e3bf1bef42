#include "ui_framework/model/CommonList.h"

#include "forum_sdk/core/ForumPraiseList.h"
#include "square/core/PraiseInfo.h"

std::shared_ptr<CommonList> CommonList::initWithForumPraiseList(const ForumPraiseList& praiseList)
{
    auto model = std::make_shared<CommonList>();
    model->total = praiseList.total;
    QVariantList praises;
    praises.reserve(praiseList.praises.size());
    for (const ForumPraiseInfo& forumPraise : praiseList.praises) {
        auto praise = std::make_shared<PraiseInfo>();
        praise->time = forumPraise.time;
        praise->user = std::make_shared<ReplyUserInfo>();
        praise->user->uid = forumPraise.user.uid;
        praise->user->username = forumPraise.user.nickname;
        praise->user->sysavatar = forumPraise.user.sysavatar;
        praises << QVariant::fromValue(ZEBModelPtr(std::move(praise)));
    }
    model->list = std::move(praises);
    return model;
}
