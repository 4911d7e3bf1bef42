#pragma once

#include "org/address_book/view/AddrBookBaseCell.h"

class BadgeView;

// A category row with a badge showing 1, centred at (290, 23).
class AddrBookUserBadgeViewCell : public AddrBookBaseCell {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("AddrBookUserBadgeViewCell");

    using AddrBookBaseCell::AddrBookBaseCell;

    BadgeView* badgeView() const { return m_badgeView; }

    void initSubViews() override;

private:
    BadgeView* m_badgeView = nullptr; // owned by the content view
};
