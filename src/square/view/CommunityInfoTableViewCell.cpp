#include "square/view/CommunityInfoTableViewCell.h"

#include "square/view/detail/SquareRemoteImage.h"

#include "uikit/UIImage.h"

#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include <QColor>

namespace {

constexpr qreal kInfoTextX = 83;

UILabel* makeInfoLabel(const QRectF& frame, qreal fontSize, const QColor& color)
{
    auto* label = new UILabel(frame);
    label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setTextColor(color);
    label->setBackgroundColor(Qt::transparent);
    return label;
}

} // namespace

void CommunityInfoTableViewCell::initSubViews()
{
    setBackgroundColor(Qt::transparent);
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    const QRectF bounds = contentView()->bounds();
    m_cellBackgroundImageView = new UIImageView(QRectF(bounds.x(), bounds.y() + 5, bounds.width(), bounds.height() - 5));
    m_cellBackgroundImageView->setBackgroundColor(QColor(QStringLiteral("#F9F9F9")));
    m_cellBackgroundImageView->setUserInteractionEnabled(false);
    m_cellBackgroundImageView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    contentView()->addSubview(m_cellBackgroundImageView);

    m_communityAvatarImageView = new UIImageView(QRectF(14, 19, 56, 56));
    m_communityAvatarImageView->setUserInteractionEnabled(false);
    contentView()->addSubview(m_communityAvatarImageView);

    const qreal textWidth = bounds.width() - 70 - 26;
    m_communityNameLabel = makeInfoLabel(QRectF(kInfoTextX, 20, textWidth, 20), 18, Qt::black);
    contentView()->addSubview(m_communityNameLabel);
    m_communityCharactorLabel = makeInfoLabel(QRectF(kInfoTextX, 58, textWidth, 20), 14, Qt::gray);
    contentView()->addSubview(m_communityCharactorLabel);
}

void CommunityInfoTableViewCell::clearSubViewsContents()
{
    square_images::clearImage(m_communityAvatarImageView, m_avatarLoad);
    m_communityNameLabel->setText(QString());
    m_communityCharactorLabel->setText(QString());
}

void CommunityInfoTableViewCell::drawCommunityTableViewCellWithAvatar(const QString& avatar, const QString& name,
                                                                      const QString& detail)
{
    clearSubViewsContents();
    m_communityNameLabel->setText(name);
    m_communityCharactorLabel->setText(detail);
    square_images::setImageWithURL(m_communityAvatarImageView, avatar, UIImage::imageNamed(kAvatarPlaceholder),
                                   m_avatarLoad);
}
