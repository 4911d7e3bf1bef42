#include "secondary/birthday_wishes/view/BirthdayWishesWall.h"

#include "user/model/DetailUserInfoUrls.h"

using namespace Qt::StringLiterals;

namespace {

// Two columns' gaps share what three cards of 104 points (on a 320-point screen) leave of the
// width inside the one-point margins: 3 points on the 320-point wall.
qreal columnIntervalFor(qreal width)
{
    return (width - 2 - BirthdayWishesWall::kColumnAmount * BirthdayWishesWall::kCellWidth * width / 320) / 2;
}

} // namespace

BirthdayWishesWall::BirthdayWishesWall(const QRectF& frame)
    : YbQXViewPhotoWallBase(frame, kColumnAmount, columnIntervalFor(frame.width()), kPhotoInterval, kPhotoMinHeight,
                            UIEdgeInsets{0, 1, 0, 1}, kPicLoaderAmount)
    , m_imgPortraitBack(UIImage::imageNamed(u"ptotowall_grid_default.png"_s))
    , m_imgDefaultAvatar(UIImage::imageWithContentsOfFile(DetailUserInfoUrls::getAvatarUrlWithQwUid(0, 1).toLocalFile()))
{
    setDlgtVwPhotoWall(this);
}

void BirthdayWishesWall::setDataArray(const QList<BirthUserModelPtr>& users)
{
    QList<std::any> photos;
    photos.reserve(users.size());
    for (const BirthUserModelPtr& user : users)
        photos << std::any(user);
    reloadPhotosWithArrayPhotoInfo(photos);
}

BirthUserModelPtr BirthdayWishesWall::recordAtIndex(qsizetype index) const
{
    const std::any photo = photoInfoAtIndex(index);
    const auto* user = std::any_cast<BirthUserModelPtr>(&photo);
    return user ? *user : nullptr;
}

BirthUserModelPtr BirthdayWishesWall::findInArrPhotoInfoWithUid(quint64 uid) const
{
    for (qsizetype index = 0; index < photoCount(); ++index) {
        if (BirthUserModelPtr user = recordAtIndex(index); user && static_cast<quint64>(user->qwUid) == uid)
            return user;
    }
    return nullptr;
}

BirthdayWishesWallCell* BirthdayWishesWall::findInVisibleCellWithBirthUser(const BirthUserModelPtr& user) const
{
    if (!user)
        return nullptr;
    for (YbQXViewPhotoWallCell* cell : arrayPhotoWallCell()) {
        auto* card = dynamic_cast<BirthdayWishesWallCell*>(cell);
        if (card && card->birthUser() == user)
            return card;
    }
    return nullptr;
}

QString BirthdayWishesWall::identifierForReusableCellAtIndex(YbQXViewPhotoWallBase* /*wall*/, qsizetype /*index*/)
{
    return BirthdayWishesWallCell::kReuseIdentifier;
}

YbQXViewPhotoWallCell* BirthdayWishesWall::createWallCellForIndex(YbQXViewPhotoWallBase* /*wall*/, qsizetype /*index*/)
{
    auto* card = new BirthdayWishesWallCell(m_imgPortraitBack, m_imgDefaultAvatar);
    card->setDelegate(this);
    return card;
}

void BirthdayWishesWall::resetWallCell(YbQXViewPhotoWallBase* /*wall*/, YbQXViewPhotoWallCell* cell, qsizetype index)
{
    if (auto* card = dynamic_cast<BirthdayWishesWallCell*>(cell))
        card->setBirthUser(recordAtIndex(index));
}

qreal BirthdayWishesWall::viewPhotoWallBaseScrollLengthOfRemoveCellBuffer(YbQXViewPhotoWallBase* /*wall*/)
{
    return kRemoveCellBuffer;
}

void BirthdayWishesWall::didSelectWithUser(BirthdayWishesWallCell* /*cell*/, const BirthUserModelPtr& user)
{
    if (m_wallDelegate)
        m_wallDelegate->didSelectWithUser(this, user);
}

void BirthdayWishesWall::birthdayWishesWallCellSendGift(BirthdayWishesWallCell* cell)
{
    if (m_wallDelegate)
        m_wallDelegate->didSendGift(this, cell);
}

void BirthdayWishesWall::birthdayWishesWallCellSendWish(BirthdayWishesWallCell* cell)
{
    if (m_wallDelegate)
        m_wallDelegate->didSendWish(this, cell);
}
