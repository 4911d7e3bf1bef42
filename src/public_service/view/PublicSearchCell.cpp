#include "public_service/view/PublicSearchCell.h"

#include "ui_framework/view/CircleAvatarView.h"
#include "ui_framework/view/TableCellSelectColor.h"

#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UITapGestureRecognizer.h"

#include "platform/Bundle.h"
#include "platform/Format.h"

#include <QUrl>

namespace {

UILabel* makeSearchLabel(const QRectF& frame, double fontSize, bool highlightsWhite)
{
    auto* label = new UILabel(frame);
    label->setBackgroundColor(Qt::transparent);
    label->setFont(UIFont::systemFontOfSize(fontSize));
    if (highlightsWhite)
        label->setHighlightedTextColor(Qt::white);
    return label;
}

} // namespace

void PublicSearchCell::initSubViews()
{
    auto* selected = new UIView();
    selected->setBackgroundColor(tableCellSelectColor());
    setSelectedBackgroundView(selected);
    setBackgroundColor(Qt::transparent);
    m_avatarImageView = new CircleAvatarView(QRectF(10, 10, 40, 40));
    m_avatarImageView->setUserInteractionEnabled(true);
    const QPointer<PublicSearchCell> guard(this);
    m_avatarImageView->addGestureRecognizer(new UITapGestureRecognizer([guard](UIGestureRecognizer*) {
        if (guard)
            guard->tapAvatarAction();
    }));
    contentView()->addSubview(m_avatarImageView);
    const double width = contentView()->bounds().width() - 70;
    m_publicTitleLabel = makeSearchLabel(QRectF(60, 8, width, 15), 14, true);
    m_publicDetailLabel = makeSearchLabel(QRectF(60, 23, width, 15), 12, true);
    m_publicFollowLabel = makeSearchLabel(QRectF(60, 38, width, 15), 10, false);
    for (UILabel* label : {m_publicTitleLabel.data(), m_publicDetailLabel.data(), m_publicFollowLabel.data()})
        contentView()->addSubview(label);
}

void PublicSearchCell::drawPublicCellWithPublicInfo(const PublicSrvInfo& info)
{
    m_pspInfo = info;
    m_publicTitleLabel->setText(info.name);
    m_publicDetailLabel->setText(info.desc);
    m_publicFollowLabel->setText(platform::format(platform::localizedString(QStringLiteral("Public_subscribe_count")),
                                                  QString::number(info.subcount)));
}

void PublicSearchCell::tapAvatarAction()
{
    if (m_tapAvatarAction)
        m_tapAvatarAction(m_pspInfo);
}
