#include "register/guide/GuideTaskManage.h"

#include "user/core/CurUserInfo.h"

namespace {

QString currentAccount()
{
    return CurUserInfo::instance().strAccount();
}

} // namespace

GuideTaskManage& GuideTaskManage::instance()
{
    static GuideTaskManage shared;
    return shared;
}

QVariantMap& GuideTaskManage::currentEntry()
{
    if (!m_dictStarAppGuidTask)
        m_dictStarAppGuidTask.emplace();
    return (*m_dictStarAppGuidTask)[currentAccount()];
}

QVariantMap GuideTaskManage::ensureCurAcountCachedInit()
{
    return instance().currentEntry();
}

void GuideTaskManage::markCurAcountGuide()
{
    instance().currentEntry().insert(kCached, true);
}

bool GuideTaskManage::isCurAcountGuide()
{
    const auto& table = instance().m_dictStarAppGuidTask;
    if (!table || !table->contains(currentAccount()))
        return false;
    return table->value(currentAccount()).value(kCached).toBool();
}

void GuideTaskManage::saveAvatarImageMid(const QImage& mid, const QImage& big, const QImage& show, const QImage& origin)
{
    QVariantMap& entry = instance().currentEntry();
    for (const auto& [key, image] : {std::pair{kAvatarMid, mid}, {kAvatarBig, big}, {kAvatarShow, show},
                                     {kAvatarOrigin, origin}}) {
        if (!image.isNull())
            entry.insert(key, image);
    }
}

std::optional<QVariantMap> GuideTaskManage::getAvatarImage()
{
    const auto& table = instance().m_dictStarAppGuidTask;
    if (!table || !table->contains(currentAccount()))
        return std::nullopt;
    const QVariantMap entry = table->value(currentAccount());
    QVariantMap avatars;
    for (const QString& key : {kAvatarMid, kAvatarBig, kAvatarShow, kAvatarOrigin}) {
        if (entry.contains(key))
            avatars.insert(key, entry.value(key));
    }
    return avatars;
}

void GuideTaskManage::emptyAllGuideCache()
{
    instance().m_dictStarAppGuidTask.reset();
}
