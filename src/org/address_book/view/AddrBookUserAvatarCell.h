#pragma once

#include "org/address_book/view/AddrBookBaseCell.h"

class UIImageView;

// A category row that also shows a person at its right: the name, right-aligned, before a small
// round avatar with a red dot at its top right.
class AddrBookUserAvatarCell : public AddrBookBaseCell {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("AddrBookUserAvatarCell");

    using AddrBookBaseCell::AddrBookBaseCell;

    CircleAvatarView* userAvatar() const { return m_userAvatar; }
    UILabel* userName() const { return m_userName; }
    UIImageView* redPointImageView() const { return m_redPointImageView; }

    void initSubViews() override;
    void layoutSubviews() override;

private:
    CircleAvatarView* m_userAvatar = nullptr;  // owned by the content view
    UILabel* m_userName = nullptr;             // owned by the content view
    UIImageView* m_redPointImageView = nullptr; // owned by the content view
};
