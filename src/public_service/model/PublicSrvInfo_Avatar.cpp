// The account record's logo and avatar addresses, which need the platform and the store.
#include "public_service/model/PublicSrvInfo.h"

#include "public_service/core/PublicSrvUrlPlaceholders.h"
#include "public_service/db/PublicSrvInfoDao.h"
#include "public_service/net/PublicSrvRequestNet.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "platform/DispatchQueue.h"

QString PublicSrvInfo::getPublicSrvAvatarWithSize(unsigned size) const
{
    return QStringLiteral("%1%2?pspid=%3&size=%4")
        .arg(PublicSrvRequestNet::platformBaseURL(), QStringLiteral("/Vexou/media/psplogo"), pspid)
        .arg(size);
}

void PublicSrvInfo::getPubliceSrvImageUrl(std::function<void(const QString& url)> completion) const
{
    if (!url.isEmpty()) {
        dispatch_async_counted(platform::DispatchQueue::main(), [completion = std::move(completion), known = url] {
            if (completion)
                completion(known);
        });
        return;
    }
    dispatch_async_counted(platform::DispatchQueue::global(), [completion = std::move(completion), pspid = pspid] {
        const std::optional<QVariantMap> reply = PublicSrvRequestNet().getPublicAvatarWithPSPid(pspid, 100);
        if (!reply || !reply->contains(QStringLiteral("url")))
            return;
        QString resolved = reply->value(QStringLiteral("url")).toString();
        if (const QString filled = PublicSrvUrlPlaceholders::instance()->replaceSidAndUidContainsInURL(resolved); !filled.isEmpty())
            resolved = filled;
        PublicSrvInfoDao::instance().addRecord(resolved, QStringLiteral("url"), pspid.toULongLong());
        dispatch_async_counted(platform::DispatchQueue::main(), [completion, resolved] {
            if (completion)
                completion(resolved);
        });
    });
}
