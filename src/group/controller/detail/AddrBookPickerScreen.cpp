#include "group/controller/detail/AddrBookPickerScreen.h"

#include <algorithm>

namespace group_detail {

AddrBookPickerScreen::~AddrBookPickerScreen()
{
    // The pickers are the screen's children and outlive this part of it.
    m_picker.detach();
}

bool AddrBookPickerScreen::isSelected(const SelectedUserInfoPtr& user)
{
    return m_picker.isChosen(user);
}

bool AddrBookPickerScreen::isSelectedBeforeSelectOneUser(const SelectedUserInfoPtr& user)
{
    const SelectUserAvatarCollectionView* strip = m_picker.strip();
    return m_picker.toggle(user, strip && hasRoomFor(strip->collention()->count()));
}

void AddrBookPickerScreen::changeToIndex(qint64 index)
{
    m_picker.changeToIndex(index, m_selectType);
}

void AddrBookPickerScreen::onAddrBookHeadButtonClicked(qint64 index)
{
    if (m_picker.switchTo(index))
        m_selectType = index;
}

bool AddrBookPickerScreen::containsUser(const QList<SelectedUserInfoPtr>& users, const SelectedUserInfoPtr& user)
{
    return user && std::any_of(users.begin(), users.end(),
                               [&](const SelectedUserInfoPtr& member) { return member && member->isEqual(*user); });
}

} // namespace group_detail
