#pragma once

#include "photowall/core/YbQXPeoplePortrait.h"
#include "photowall/wall/YbQXViewPhotoWallBase.h"

#include "uikit/UIImage.h"

// A waterfall of people's portraits in three columns (YbQXPeoplePortraitPtr photos), its own
// delegate: one kind of card, the placeholder "ptotowall_grid_default.png" until a picture
// comes, no picture to load for a person without an address. A subclass overrides the delegate
// operations it needs (more photos, a tap). Main thread.
class YbQXViewPortraitWall : public YbQXViewPhotoWallBase, public YbQXViewPhotoWallBaseDelegate {
public:
    static inline const QString kCellIdentifier = QStringLiteral("YbQXViewPortraitWallCell");
    static inline const QString kPortraitBackImage = QStringLiteral("ptotowall_grid_default.png");
    static constexpr int kColumnAmount = 3;
    static constexpr int kPicLoaderAmount = 3;

    explicit YbQXViewPortraitWall(const QRectF& frame);

    const UIImage& imgPortraitBack() const { return m_imgPortraitBack; }
    // Built-in avatar 1, for the cards of people who show no picture of their own.
    const UIImage& imgDefaultAvatar() const { return m_imgDefaultAvatar; }

    QString identifierForReusableCellAtIndex(YbQXViewPhotoWallBase* wall, qsizetype index) override;
    YbQXViewPhotoWallCell* createWallCellForIndex(YbQXViewPhotoWallBase* wall, qsizetype index) override;
    void resetWallCell(YbQXViewPhotoWallBase* wall, YbQXViewPhotoWallCell* cell, qsizetype index) override;
    bool necessaryLoadPhotoAtIndex(YbQXViewPhotoWallBase* wall, qsizetype index) override;

protected:
    // A wall of `columnAmount` columns; `squarePictures` makes every picture square (a grid).
    YbQXViewPortraitWall(const QRectF& frame, int columnAmount, bool squarePictures);

    YbQXPeoplePortraitPtr portraitAtIndex(qsizetype index) const;

private:
    bool m_squarePictures;
    UIImage m_imgPortraitBack;
    UIImage m_imgDefaultAvatar;
};
