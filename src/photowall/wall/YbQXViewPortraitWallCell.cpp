#include "photowall/wall/YbQXViewPortraitWallCell.h"

#include "photowall/wall/PhotoWallCellPicture.h"

#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include <QPointer>

YbQXViewPortraitWallCell::YbQXViewPortraitWallCell(const QString& reuseIdentifier, const UIImage& placeholder,
                                                   const UIImage& defaultAvatar, bool squarePictures)
    : YbQXViewPhotoWallCell(reuseIdentifier)
    , m_placeholder(placeholder)
    , m_defaultAvatar(defaultAvatar)
    , m_squarePictures(squarePictures)
{
    setBackgroundColor(Qt::white);
    setClipsToBounds(true);
    m_picture = new UIImageView();
    m_picture->setContentMode(UIViewContentMode::ScaleAspectFill);
    m_picture->setClipsToBounds(true);
    m_picture->setImage(m_placeholder);
    addSubview(m_picture);
    m_name = new UILabel();
    m_name->setFont(UIFont::systemFontOfSize(12));
    m_name->setTextColor(QColor(51, 51, 51));
    m_name->setBackgroundColor(Qt::transparent);
    m_name->setTextAlignment(NSTextAlignment::Center);
    addSubview(m_name);
}

YbQXViewPortraitWallCell::~YbQXViewPortraitWallCell()
{
    stopLoadingImageOfPhotoWallCell();
}

void YbQXViewPortraitWallCell::setPortrait(YbQXPeoplePortraitPtr portrait)
{
    m_portrait = std::move(portrait);
    m_name->setText(m_portrait ? m_portrait->name : QString());
}

void YbQXViewPortraitWallCell::drawPhotoWallCell()
{
    const qreal width = frame().width();
    const bool square = m_squarePictures || !m_portrait || m_portrait->bIsAvatar;
    const qreal pictureHeight = square ? width : width * 4 / 3;
    m_picture->setFrame(QRectF(0, 0, width, pictureHeight));
    m_name->setFrame(QRectF(2, pictureHeight, width - 4, kNameHeight));
    QRectF drawn = frame();
    drawn.setHeight(pictureHeight + kNameHeight);
    setFrame(drawn);
}

void YbQXViewPortraitWallCell::setImageOfPhotoWallCellToDefault()
{
    stopLoadingImageOfPhotoWallCell();
    m_picture->setImage(m_defaultAvatar);
    m_loaded = false;
}

void YbQXViewPortraitWallCell::startLoadImageOfPhotoWallCellWithCompletion(LoadCompletion completion)
{
    stopLoadingImageOfPhotoWallCell();
    m_load = photowall::loadCardPicture(
        this, QUrl(m_portrait ? m_portrait->portrait : QString()),
        [](YbQXViewPortraitWallCell* cell, const UIImage& image) {
            cell->m_load.reset();
            if (image.isNull())
                return;
            cell->m_picture->setImage(image);
            cell->m_loaded = true;
        },
        std::move(completion));
}

void YbQXViewPortraitWallCell::stopLoadingImageOfPhotoWallCell()
{
    if (const auto load = std::exchange(m_load, {}))
        load->cancel();
}

void YbQXViewPortraitWallCell::clearImageOfPhotoWallCell()
{
    stopLoadingImageOfPhotoWallCell();
    m_picture->setImage(m_placeholder);
    m_loaded = false;
}
