#pragma once

#include "photowall/wall/YbQXViewPortraitWallCell.h"

class UIImageView;

// An advised person's card: the square avatar and name with a check mark in the picture's
// corner, ticked while the person is chosen. Main thread.
class YbQXAdvisedFollowAvatarCell : public YbQXViewPortraitWallCell {
public:
    static inline const QString kCheckedImage = QStringLiteral("checkbox_on.png");
    static inline const QString kUncheckedImage = QStringLiteral("checkbox_off.png");
    static constexpr qreal kCheckSide = 22;

    YbQXAdvisedFollowAvatarCell(const QString& reuseIdentifier, const UIImage& placeholder, const UIImage& defaultAvatar);

    bool isChecked() const { return m_checked; }
    void setChecked(bool checked);
    UIImageView* checkView() const { return m_check; }

    void drawPhotoWallCell() override;

private:
    UIImageView* m_check = nullptr; // owned by the view
    bool m_checked = false;
};
