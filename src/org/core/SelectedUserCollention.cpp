#include "org/core/SelectedUserCollention.h"

#include <QSet>

namespace {

QSet<std::uint64_t> uidsOf(const QList<SelectedUserInfoPtr>& users)
{
    QSet<std::uint64_t> uids;
    for (const SelectedUserInfoPtr& user : users) {
        if (user)
            uids.insert(user->uid());
    }
    return uids;
}

QList<std::uint64_t> difference(const QList<SelectedUserInfoPtr>& from, const QList<SelectedUserInfoPtr>& without)
{
    const QSet<std::uint64_t> left = uidsOf(from) - uidsOf(without);
    return {left.cbegin(), left.cend()};
}

} // namespace

std::shared_ptr<SelectedUserCollention> SelectedUserCollention::initWithDidSelected(const QList<SelectedUserInfoPtr>& selected)
{
    auto collection = std::make_shared<SelectedUserCollention>();
    collection->m_origin = selected;
    collection->m_selected = selected;
    return collection;
}

void SelectedUserCollention::setOriginSelectAsset(const std::optional<QList<SelectedUserInfoPtr>>& origin)
{
    if (!origin) {
        m_origin.reset();
        return;
    }
    if (m_origin && *m_origin == *origin)
        return;
    m_origin = origin;
    m_selected = *origin;
}

void SelectedUserCollention::addSelectUserInfo(const SelectedUserInfoPtr& user)
{
    if (user && !isHasUser(user))
        m_selected.append(user);
}

void SelectedUserCollention::removeSelectUserInfo(const SelectedUserInfoPtr& user)
{
    if (!user)
        return;
    m_selected.removeIf([&](const SelectedUserInfoPtr& chosen) { return chosen && chosen->isEqual(*user); });
}

bool SelectedUserCollention::isHasUser(const SelectedUserInfoPtr& user) const
{
    return indexOfUser(user) >= 0;
}

qint64 SelectedUserCollention::indexOfUser(const SelectedUserInfoPtr& user) const
{
    if (!user)
        return -1;
    for (qint64 index = 0; index < m_selected.size(); ++index) {
        if (m_selected[index] && m_selected[index]->isEqual(*user))
            return index;
    }
    return -1;
}

SelectedUserInfoPtr SelectedUserCollention::selectUserInfoAtIndex(qint64 index) const
{
    if (index < 0 || index >= m_selected.size())
        return nullptr;
    return m_selected[index];
}

QList<std::uint64_t> SelectedUserCollention::willToAddSelectAsset() const
{
    return difference(m_selected, m_origin.value_or(QList<SelectedUserInfoPtr>{}));
}

QList<std::uint64_t> SelectedUserCollention::willToDeleteSelectAsset() const
{
    return difference(m_origin.value_or(QList<SelectedUserInfoPtr>{}), m_selected);
}
