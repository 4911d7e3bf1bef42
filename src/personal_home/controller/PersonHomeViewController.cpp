#include "personal_home/controller/PersonHomeViewController.h"

#include "personal_home/FloatingButton.h"
#include "personal_home/controller/PersonHomeDecorator.h"
#include "personal_home/controller/PersonHomeOwnEntries.h"
#include "personal_home/controller/PersonHomeRelations.h"
#include "personal_home/controller/PersonHomeSelfEditing.h"
#include "personal_home/view/YbQXVwShowAvatarPortrait.h"

#include "secondary/core/BirthBannerView.h"
#include "secondary/core/BirthdayWishesInterface.h"

#include "experience/core/UserLevelInfo.h"

#include "user/core/CurUserInfo.h"
#include "user/view/AvatarWithUid.h"
#include "user/view/UILabel_UserInterface.h"

#include "ui_framework/view/CircleAvatarView.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "shell/core/InterfaceFactory.h"

#include "foundation/network/HTTPRequestOperation.h"

#include "uikit/NSStringDrawing.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITapGestureRecognizer.h"
#include "uikit/UIWindow.h"

#include "platform/Bundle.h"

namespace {

constexpr qreal kHomeAvatarSize = 80;
// The chat title's birthday icon.
const QSizeF kBirthdayIconSize(15, 20);

} // namespace

PersonHomeViewController::PersonHomeViewController(std::uint64_t uid)
    : m_uid(uid)
{
}

PersonHomeViewController::~PersonHomeViewController()
{
    if (m_summaryRequest)
        m_summaryRequest->cancel();
}

bool PersonHomeViewController::isOwnPage() const
{
    return m_uid != 0 && m_uid == CurUserInfo::instance().qwUid();
}

void PersonHomeViewController::initData()
{
    ZqBaseViewController::initData();
    m_relations = std::make_unique<PersonHomeRelations>(m_uid, isOwnPage(), this, [this] { relationsChanged(); });
    if (!isOwnPage())
        return;
    m_observers.addObserverExt(kSignatureChangedNotification, [this](const platform::Notification& notification) {
        const QString* text = std::any_cast<QString>(&notification.object);
        if (m_ownEntries)
            m_ownEntries->signatureNoticed();
        showSignature(text ? *text : QString());
    });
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
    m_pageHeader = new UIView(QRectF(0, 0, width, 0));
    m_pageHeader->setBackgroundColor(view()->backgroundColor());
    m_avatarView = new CircleAvatarView(QRectF((width - kHomeAvatarSize) / 2, 30, kHomeAvatarSize, kHomeAvatarSize));
    m_avatarView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleLeftMargin | UIViewAutoresizingFlag::FlexibleRightMargin);
    m_pageHeader->addSubview(m_avatarView);
    setAvatarWithUid(m_avatarView, m_uid);
    // One's own avatar opens the avatar-setting screen (PersonHomeSelfEditing); another's shows large.
    if (!isOwnPage()) {
        auto* avatarTap = new UITapGestureRecognizer();
        avatarTap->addTarget(m_avatarView, [this](UIGestureRecognizer* recognizer) {
            if (recognizer->state() == UIGestureRecognizerState::Recognized)
                showLargeAvatar();
        });
        m_avatarView->setUserInteractionEnabled(true);
        m_avatarView->addGestureRecognizer(avatarTap);
    }

    m_nameLabel = new UILabel(QRectF(15, m_avatarView->frame().bottom() + 12, width - 30, 24));
    m_nameLabel->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth);
    m_nameLabel->setFont(UIFont::boldSystemFontOfSize(18));
    m_nameLabel->setTextColor(QColor(51, 51, 51));
    m_nameLabel->setBackgroundColor(Qt::transparent);
    m_nameLabel->setTextAlignment(NSTextAlignment::Center);
    m_pageHeader->addSubview(m_nameLabel);
    m_birthdayIcon = new UIImageView(UIImage::imageNamed(QStringLiteral("birthdayIcon.png")));
    m_birthdayIcon->setHidden(true);
    m_pageHeader->addSubview(m_birthdayIcon);
    // The icon follows the name's width once the name has come (at once when it is cached).
    setTextWithUid(m_nameLabel, m_uid, [self = QPointer<PersonHomeViewController>(this)](const DetailUserInfoPtr&) {
        if (self)
            self->layoutBirthdayIcon();
    });

    m_signatureLabel = new UILabel(QRectF(15, m_nameLabel->frame().bottom() + 6, width - 30, 20));
    m_signatureLabel->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth);
    m_signatureLabel->setFont(UIFont::systemFontOfSize(13));
    m_signatureLabel->setTextColor(QColor(136, 136, 136));
    m_signatureLabel->setBackgroundColor(Qt::transparent);
    m_signatureLabel->setTextAlignment(NSTextAlignment::Center);
    m_signatureLabel->setText(shownSignature());
    m_pageHeader->addSubview(m_signatureLabel);
    m_ownEntries = std::make_unique<PersonHomeOwnEntries>(*this);
    m_rowsTop = m_ownEntries->addEntries(m_pageHeader, m_signatureLabel->frame().bottom());
    if (isOwnPage())
        m_selfEditing = std::make_unique<PersonHomeSelfEditing>(*this);
    addRelationBar();
    addRows();
    addWeiboList();
}

void PersonHomeViewController::viewWillAppear(bool animated)
{
    ZqBaseViewController::viewWillAppear(animated);
    if (auto* decorator = dynamic_cast<PersonHomeDecorator*>(decoratorController()))
        decorator->updateBirthdayBanner();
    requestWeiboSummary();
    // The visit is marked when another's page first shows, not each time it comes back.
    m_relations->markVisitOnce();
    m_relations->refresh();
    m_ownEntries->pageWillAppear();
}

void PersonHomeViewController::showSignature(const QString& signature)
{
    m_signature = signature;
    if (m_signatureLabel)
        m_signatureLabel->setText(shownSignature());
}

QString PersonHomeViewController::shownSignature() const
{
    // On one's own page the label is the door to the signature's editor: with no signature it
    // must still say where it leads. Until the profile has told, nothing shows.
    if (isOwnPage() && m_signature && m_signature->isEmpty())
        return platform::localizedString(QStringLiteral("PersonHomeViewController_lb_SignaturePlaceholder"));
    return signature();
}

void PersonHomeViewController::showName(const QString& name)
{
    m_nameLabel->setText(name);
    layoutBirthdayIcon();
}

void PersonHomeViewController::showBirthday(const QString& birthday)
{
    const auto birthdays = BirthdayWishesInterface::birthdayWishesInterface();
    m_birthdayIcon->setHidden(!birthdays || !birthdays->isBirthdayRange5(birthday));
    layoutBirthdayIcon();
}

void PersonHomeViewController::layoutBirthdayIcon()
{
    // Just after the centred name's text, on its middle line.
    const QRectF name = m_nameLabel->frame();
    const qreal textWidth = std::min(NSStringSizeWithFont(m_nameLabel->text(), m_nameLabel->font()).width(), name.width());
    const QSizeF icon = kBirthdayIconSize;
    const qreal left = std::min(name.center().x() + textWidth / 2 + 4, name.right() - icon.width());
    m_birthdayIcon->setFrame(QRectF(QPointF(left, name.center().y() - icon.height() / 2), icon));
}

void PersonHomeViewController::showLargeAvatar()
{
    UIWindow* window = view()->window();
    if (!m_avatarView || !window)
        return;
    // The panel grows from where the tapped avatar lies on the screen.
    auto* panel = new YbQXVwShowAvatarPortrait(window->bounds(), YbQXVwShowAvatarPortrait::kShowingAvatar, m_uid);
    panel->showFromPoint(m_avatarView->convertPointToView(m_avatarView->bounds().center(), window));
}

void PersonHomeViewController::showBirthBanner(bool show)
{
    if (show == m_showsBirthBanner || !m_avatarView)
        return;
    m_showsBirthBanner = show;
    const qreal shift = show ? BirthBannerView::kHeight : -BirthBannerView::kHeight;
    // The list keeps its foot at the page's bottom; a page without a list moves its top part.
    if (m_weiboList)
        m_weiboList->setFrame(m_weiboList->frame().adjusted(0, shift, 0, 0));
    else
        m_pageHeader->setFrame(m_pageHeader->frame().translated(0, shift));
}

void PersonHomeViewController::setUserLevelInfo(const UserLevelInfo& levelInfo)
{
    if (!isOwnPage())
        return;
    const auto button = FloatingButton::current();
    const auto status = levelInfo.swSignInStatus;
    if (status == 0 && !button->exists())
        button->setSuspendButtonStyle(FloatingButton::kSignInStyle);
    else if (status == 1 && button->exists())
        button->destroy();
}
