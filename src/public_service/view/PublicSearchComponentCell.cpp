#include "public_service/view/PublicSearchComponentCell.h"

#include "ui_framework/view/CircleAvatarView.h"

#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UITapGestureRecognizer.h"

#include <QPainter>
#include <QUrl>

namespace {

constexpr unsigned kComponentLogoSize = 100;

UILabel* makeComponentLabel(const QRectF& frame, double fontSize, const QColor& colour)
{
    auto* label = new UILabel(frame);
    label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setTextColor(colour);
    label->setBackgroundColor(Qt::transparent);
    return label;
}

} // namespace

PublicSearchComponentCell::PublicSearchComponentCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier)
{
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    setBackgroundColor(Qt::transparent);
    contentView()->setBackgroundColor(Qt::transparent);
    m_publicAvatarView = new CircleAvatarView(QRectF(12, 8, 40, 40));
    m_publicAvatarView->setUserInteractionEnabled(true);
    const QPointer<PublicSearchComponentCell> guard(this);
    m_publicAvatarView->addGestureRecognizer(new UITapGestureRecognizer([guard](UIGestureRecognizer*) {
        if (guard)
            guard->onAvatarClick();
    }));
    contentView()->addSubview(m_publicAvatarView);
    m_publicNameLabel = makeComponentLabel(QRectF(58, 8, 170, 19), 17, kNameColour);
    m_publicMsgLabel = makeComponentLabel(QRectF(58, 28, 170, 19), 13, kNameColour);
    for (UILabel* label : {m_publicNameLabel.data(), m_publicMsgLabel.data()}) {
        label->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
        contentView()->addSubview(label);
    }
    m_publicMarkLabel = makeComponentLabel(QRectF(), 13, kMemoColour);
    m_publicMarkLabel->setTextAlignment(NSTextAlignment::Right);
    m_publicMarkLabel->setText(kMark);
    contentView()->addSubview(m_publicMarkLabel);
}

void PublicSearchComponentCell::show(const PublicSrvInfo& info, const QString& message, const QString& mark)
{
    m_pspInfo = info;
    m_publicAvatarView->setRemoteImageWithURL(QUrl(info.getPublicSrvAvatarWithSize(kComponentLogoSize)),
                                              UIImage::imageNamed(QStringLiteral("public_default_avatar.png")),
                                              ImageLoaderOption::RetryFailed);
    m_publicNameLabel->setText(info.name);
    m_publicMsgLabel->setText(message);
    m_publicMarkLabel->setText(mark);
    setNeedsLayout();
}

void PublicSearchComponentCell::onAvatarClick()
{
    if (m_jumpToPublicInfo)
        m_jumpToPublicInfo(m_pspInfo);
}

void PublicSearchComponentCell::layoutSubviews()
{
    UITableViewCell::layoutSubviews();
    const double y = m_publicMsgLabel->text().isEmpty() ? 18 : 8;
    m_publicNameLabel->setFrame(QRectF(58, y, 170, 19));
    m_publicMarkLabel->setFrame(QRectF(bounds().width() - 83, y, 68, 19));
}

void PublicSearchComponentCell::drawRect(QPainter& painter, const QRectF& rect)
{
    painter.fillRect(rect, kCellColour);
    QPen pen(kSeparatorColour, 1);
    pen.setCapStyle(Qt::SquareCap);
    painter.setPen(pen);
    const double y = bounds().height() - 0.5;
    painter.drawLine(QPointF(52, y), QPointF(bounds().width() - 1, y));
}
