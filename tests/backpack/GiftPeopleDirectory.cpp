#include "GiftPeopleDirectory.h"

DetailUserInfoPtr GiftPeopleDirectory::userInfoSyncWithUid(std::uint64_t uid, ErrorOut)
{
    std::unique_lock lock(m_mutex);
    if (m_held.contains(uid)) {
        ++m_waiting;
        m_released.wait(lock, [&] { return !m_held.contains(uid); });
        --m_waiting;
    }
    return m_users.value(uid);
}

void GiftPeopleDirectory::add(quint64 uid, const QString& nickname, const QString& signature)
{
    auto user = std::make_shared<DetailUserInfo>();
    user->qwUid = uid;
    user->strNickName = nickname;
    user->strSignature = signature;
    std::lock_guard lock(m_mutex);
    m_users.insert(uid, user);
}

void GiftPeopleDirectory::hold(quint64 uid)
{
    std::lock_guard lock(m_mutex);
    m_held.insert(uid);
}

void GiftPeopleDirectory::release()
{
    {
        std::lock_guard lock(m_mutex);
        m_held.clear();
    }
    m_released.notify_all();
}

bool GiftPeopleDirectory::waiting() const
{
    std::lock_guard lock(m_mutex);
    return m_waiting > 0;
}
