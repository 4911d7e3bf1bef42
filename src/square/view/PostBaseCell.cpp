#include "square/view/PostBaseCell.h"

#include "ui_framework/category/UIView_Action.h"
#include "ui_framework/view/CircleAvatarView.h"

#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UILabel.h"

void PostBaseCell::initSubViews()
{
    ZqBaseTableViewCell::initSubViews();
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    setBackgroundColor(Qt::transparent);

    m_faceImageView = new CircleAvatarView(QRectF());
    setTapActionWithBlock(m_faceImageView, [this] { onFaceImageClick(); });
    addSubview(m_faceImageView);

    m_nameLabel = new UILabel(QRectF());
    m_nameLabel->setBackgroundColor(Qt::transparent);
    m_nameLabel->setTextColor(QColor(90, 80, 67));
    m_nameLabel->setFont(UIFont::systemFontOfSize(15));
    m_nameLabel->setTextAlignment(NSTextAlignment::Left);
    m_nameLabel->setUserInteractionEnabled(true);
    setTapActionWithBlock(m_nameLabel, [this] { onNameLableClick(); });
    setUserInteractionEnabled(true);
    addSubview(m_nameLabel);

    m_timeLabel = new UILabel(QRectF());
    m_timeLabel->setBackgroundColor(Qt::transparent);
    m_timeLabel->setFont(UIFont::systemFontOfSize(10));
    m_timeLabel->setTextColor(QColor(200, 200, 200));
    m_timeLabel->setTextAlignment(NSTextAlignment::Left);
    addSubview(m_timeLabel);

    m_landlord = new UILabel(QRectF());
    m_landlord->setFont(UIFont::systemFontOfSize(14));
    m_landlord->layer()->setCornerRadius(2);
    m_landlord->setClipsToBounds(true);
    m_landlord->setTextColor(Qt::white);
    // The tag's ground picture is a plain fill: its colour stands for the tiled picture.
    const UIImage ground = UIImage::imageNamed(QStringLiteral("postDetail_landLord_background.png"));
    m_landlord->setBackgroundColor(ground.isNull() ? QColor(QStringLiteral("#f07561")) : ground.image().pixelColor(0, 0));
    m_landlord->setTextAlignment(NSTextAlignment::Center);
    addSubview(m_landlord);

    m_typeOfPosts = new UILabel(QRectF());
    m_typeOfPosts->setBackgroundColor(Qt::red);
    m_typeOfPosts->setNumberOfLines(0);
    m_typeOfPosts->setFont(UIFont::systemFontOfSize(15));
    m_typeOfPosts->setTextColor(Qt::white);
    m_typeOfPosts->setTextAlignment(NSTextAlignment::Left);
    addSubview(m_typeOfPosts);
}

double PostBaseCell::drawCellWithData(const QVariant&)
{
    return 0;
}

double PostBaseCell::cellHeightForPostCell(const QVariant&)
{
    return 0;
}

double PostBaseCell::drawPersonInfoPart()
{
    return 0;
}
