#include "photowall/wall/YbQXViewPortraitWall.h"

#include "photowall/wall/YbQXViewPortraitWallCell.h"

#include "user/model/DetailUserInfoUrls.h"

namespace {

constexpr qreal kInterval = 5;

} // namespace

YbQXViewPortraitWall::YbQXViewPortraitWall(const QRectF& frame)
    : YbQXViewPortraitWall(frame, kColumnAmount, false)
{
}

YbQXViewPortraitWall::YbQXViewPortraitWall(const QRectF& frame, int columnAmount, bool squarePictures)
    : YbQXViewPhotoWallBase(frame, columnAmount, kInterval, kInterval, 0,
                            UIEdgeInsets{kInterval, kInterval, kInterval, kInterval}, kPicLoaderAmount)
    , m_squarePictures(squarePictures)
    , m_imgPortraitBack(UIImage::imageNamed(kPortraitBackImage))
    , m_imgDefaultAvatar(UIImage::imageWithContentsOfFile(DetailUserInfoUrls::getAvatarUrlWithQwUid(0, 1).toLocalFile()))
{
    setBackgroundColor(QColor(240, 240, 240));
    setDlgtVwPhotoWall(this);
}

YbQXPeoplePortraitPtr YbQXViewPortraitWall::portraitAtIndex(qsizetype index) const
{
    const std::any photo = photoInfoAtIndex(index);
    const auto* portrait = std::any_cast<YbQXPeoplePortraitPtr>(&photo);
    return portrait ? *portrait : nullptr;
}

QString YbQXViewPortraitWall::identifierForReusableCellAtIndex(YbQXViewPhotoWallBase* /*wall*/, qsizetype /*index*/)
{
    return kCellIdentifier;
}

YbQXViewPhotoWallCell* YbQXViewPortraitWall::createWallCellForIndex(YbQXViewPhotoWallBase* /*wall*/, qsizetype /*index*/)
{
    return new YbQXViewPortraitWallCell(kCellIdentifier, m_imgPortraitBack, m_imgDefaultAvatar, m_squarePictures);
}

void YbQXViewPortraitWall::resetWallCell(YbQXViewPhotoWallBase* /*wall*/, YbQXViewPhotoWallCell* cell, qsizetype index)
{
    if (auto* card = dynamic_cast<YbQXViewPortraitWallCell*>(cell))
        card->setPortrait(portraitAtIndex(index));
}

bool YbQXViewPortraitWall::necessaryLoadPhotoAtIndex(YbQXViewPhotoWallBase* /*wall*/, qsizetype index)
{
    const YbQXPeoplePortraitPtr portrait = portraitAtIndex(index);
    return portrait && !portrait->portrait.isEmpty();
}
