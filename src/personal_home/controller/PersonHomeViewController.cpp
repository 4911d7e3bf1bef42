#include "personal_home/controller/PersonHomeViewController.h"

#include "user/view/AvatarWithUid.h"
#include "user/view/UILabel_UserInterface.h"

#include "ui_framework/view/CircleAvatarView.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

#include "platform/Bundle.h"

namespace {

constexpr qreal kHomeAvatarSize = 80;

} // namespace

PersonHomeViewController::PersonHomeViewController(std::uint64_t uid)
    : m_uid(uid)
{
}

void PersonHomeViewController::initNavigationHeader()
{
    ZqBaseViewController::initNavigationHeader();
    navigationHeader()->setupTitle(platform::localizedString(QStringLiteral("PersonHomeViewController_lb_title")));
    navigationHeader()->setupLeftButtonWithDefaultImage();
}

void PersonHomeViewController::initContentView()
{
    ZqBaseViewController::initContentView();
    const qreal width = view()->bounds().width();
    m_avatarView = new CircleAvatarView(
        QRectF((width - kHomeAvatarSize) / 2, gNavigationHeaderHeight + 30, kHomeAvatarSize, kHomeAvatarSize));
    m_avatarView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleLeftMargin | UIViewAutoresizingFlag::FlexibleRightMargin);
    view()->addSubview(m_avatarView);
    setAvatarWithUid(m_avatarView, m_uid);

    m_nameLabel = new UILabel(QRectF(15, m_avatarView->frame().bottom() + 12, width - 30, 24));
    m_nameLabel->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth);
    m_nameLabel->setFont(UIFont::boldSystemFontOfSize(18));
    m_nameLabel->setTextColor(QColor(51, 51, 51));
    m_nameLabel->setBackgroundColor(Qt::transparent);
    m_nameLabel->setTextAlignment(NSTextAlignment::Center);
    view()->addSubview(m_nameLabel);
    setTextWithUid(m_nameLabel, m_uid);
}
