#include "sns/controller/relation/YbQXVwCtrlPeopleFans.h"

#include "sns/core/SNSInterfaceInstance.h"
#include "sns/net/YbNetReqSNS.h"

#include "user/view/AvatarWithUid.h"

#include "uikit/UIImage.h"

YbQXVwCtrlPeopleFans::YbQXVwCtrlPeopleFans(std::uint64_t uid, const QString& userName)
    : YbQXVwCtrlPeopleFollow(uid, userName, kPageSize)
{
}

QString YbQXVwCtrlPeopleFans::titleKey() const
{
    return QStringLiteral("YbQXVwCtrlPeopleFans_lb_Title");
}

std::shared_ptr<HTTPRequestOperation> YbQXVwCtrlPeopleFans::requestPage(std::int64_t page, PageBlock block)
{
    const auto sns = SNSInterfaceInstance::singleton();
    if (!sns)
        return nullptr;
    return sns->netReqEntpWbFansListWithUserID(
        pr_userID(), std::uint64_t(page), std::uint64_t(pageSize()),
        [block](const std::shared_ptr<HTTPRequestOperation>&, const QString& errorText, bool success, const QVariant& result) {
            const auto fans = result.value<QList<YbQXPeopleFansPtr>>();
            block(errorText, success, fans);
        });
}

void YbQXVwCtrlPeopleFans::loadAvatar(UIImageView* view, std::uint64_t uid)
{
    setAvatarWithUid(view, uid, avatar_with_uid::kUnknownSysAvatar, UIImage::imageNamed(QStringLiteral("SystemAvatar/1.png")));
}

void YbQXVwCtrlPeopleFans::handleNotifyRefreshFansList(const QVariantList& pair)
{
    if (pr_userID() == YbNetReqSNS::loginUserID() || pair.size() < 2)
        return;
    if (pair[1].toULongLong() == pr_userID())
        reloadTableViewDataSource();
}

void YbQXVwCtrlPeopleFans::willDismissModalViewController()
{
    YbQXVwCtrlPeopleFollow::willDismissModalViewController();
    mutableRecords().clear();
}
