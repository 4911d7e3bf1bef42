#include "experience/controller/FlauntViewController.h"

#include "experience/controller/detail/FlauntShareFlow.h"
#include "experience/detail/ExperienceText.h"

#include "personal_home/PersonalHomeInterfaceInstance.h"
#include "shell/core/InterfaceFactory.h"
#include "user/view/AvatarWithUid.h"
#include "weibo/core/WeiboShareEditor.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/image/UIImage_MethodExt.h"
#include "ui_framework/view/CircleAvatarView.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/CALayer.h"
#include "uikit/CAAnimation.h"
#include "uikit/NSAttributedString.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITapGestureRecognizer.h"

#include "platform/Format.h"
#include "platform/Log.h"

#include <QFontMetricsF>

namespace {

constexpr double kFlauntCardInset = 22;
constexpr double kFlauntCardTop = 160;
constexpr double kFlauntCardHeight = 243;
constexpr double kStarSize = 36;
constexpr double kStripHeight = 104;
constexpr double kSummaryLineSpacing = 8;
constexpr double kAvatarSize = 42;
const QColor kSummaryColour(0x4b, 0x4b, 0x4b);
const QColor kExceedColour(0x78, 0x78, 0x78);

UIImageView* imageView(const QRectF& frame, const QString& name)
{
    auto* view = new UIImageView(frame);
    view->setImage(UIImage::imageNamed(name));
    view->setBackgroundColor(Qt::transparent);
    return view;
}

UILabel* label(const QRectF& frame, double fontSize, const QColor& colour)
{
    auto* made = new UILabel(frame);
    made->setFont(UIFont::systemFontOfSize(fontSize));
    made->setTextColor(colour);
    made->setBackgroundColor(Qt::transparent);
    return made;
}

UIButton* shareButton(const QRectF& frame, const QString& normal, const QString& highlighted, const QString& titleKey)
{
    auto* button = new UIButton(UIButtonType::Custom, frame);
    button->setBackgroundImage(UIImage::imageNamed(normal), UIControlStateFlag::Normal);
    button->setBackgroundImage(UIImage::imageNamed(highlighted), UIControlStateFlag::Highlighted);
    button->setTitle(experience_detail::text(titleKey), UIControlStateFlag::Normal);
    button->titleLabel()->setFont(UIFont::systemFontOfSize(11));
    return button;
}

// 14 points for one digit, 12 for two, 10 for anything else (negative or three digits and more).
double levelFontSize(qint64 level)
{
    if (level >= 0 && level <= 9)
        return 14;
    if (level >= 10 && level <= 99)
        return 12;
    return 10;
}

// A flower that has flown leaves the view tree at once; it is deleted once its animation's
// callback is over.
void land(const QPointer<UIImageView>& flower)
{
    if (!flower)
        return;
    flower->removeFromSuperview();
    flower->deleteLater();
}

} // namespace

FlauntViewController::FlauntViewController() = default;

FlauntViewController::~FlauntViewController() = default;

void FlauntViewController::viewDidLoad()
{
    ZqBaseViewController::viewDidLoad();
    view()->setBackgroundColor(Qt::transparent);
}

void FlauntViewController::initContentView()
{
    ZqBaseViewController::initContentView();
    const FlauntInfo info = m_flauntInfo ? *m_flauntInfo : FlauntInfo();
    m_moveHeight = info.ranges.empty() ? kNoClassmatesMove : 0;
    const double width = view()->bounds().width();

    auto* dimming = new UIView(view()->bounds());
    dimming->setBackgroundColor(QColor(0, 0, 0, 128));
    dimming->setUserInteractionEnabled(true);
    view()->addSubview(dimming);

    m_cardView = new UIImageView(
        QRectF(kFlauntCardInset, kFlauntCardTop + m_moveHeight, width - 2 * kFlauntCardInset, kFlauntCardHeight - 2 * m_moveHeight));
    m_cardView->setImage(UIImage::imageNamed(QStringLiteral("task_flaunt_bg.png")).resizableImageWithCapInsets(UIEdgeInsets{14, 16, 0, 0}));
    m_cardView->setBackgroundColor(Qt::transparent);
    m_cardView->setUserInteractionEnabled(true);
    view()->addSubview(m_cardView);

    // From 5 points above the balloon to 10 below the card, across the whole width.
    const QRectF card = m_cardView->frame();
    m_cutRect = QRectF(0, card.top() - 105, width, card.height() + 110);

    initBgViewOnView(m_cardView);
    initContentViewOnView(m_cardView);
    if (!info.ranges.empty())
        initExceedView(m_avatarBgView);
    flowerAnimation();
    setupMsgWithInfo(info);
}

void FlauntViewController::initBgViewOnView(UIView* card)
{
    const QRectF frame = card->frame();
    const double width = view()->bounds().width();
    auto* balloon = imageView(QRectF(10, frame.top() - 100, width - 20, 136), QStringLiteral("task_flaunt_balloon.png"));
    view()->insertSubviewBelow(balloon, card);

    auto* flags = new UIImageView(QRectF(0, gStatusBarOffset + 10, width, 37));
    // Read from its file each time (the image cache keeps no copy); the pictures live in images/.
    flags->setImage(imageFileNamed(QStringLiteral("images/task_flaunt_flags.png")));
    view()->addSubview(flags);

    const double ribbonX = frame.left() + 33;
    auto* ribbon = imageView(QRectF(ribbonX, frame.top() - 20, width - 2 * ribbonX, 48), QStringLiteral("task_flaunt_top.png"));
    UILabel* title = label(QRectF(60, 0, ribbon->bounds().width() - 120, 25), 15, Qt::white);
    title->setTextAlignment(NSTextAlignment::Center);
    title->setText(experience_detail::text(QStringLiteral("FlauntViewController_Achievement")));
    ribbon->addSubview(title);
    view()->addSubview(ribbon);

    m_closeButton = new UIButton(UIButtonType::Custom, QRectF(frame.right() - 12.5, frame.top() - 12.5, 25, 25));
    m_closeButton->setBackgroundImage(UIImage::imageNamed(QStringLiteral("task_flaunt_close.png")), UIControlStateFlag::Normal);
    m_closeButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { closeSelf(); });
    view()->addSubview(m_closeButton);
}

void FlauntViewController::initContentViewOnView(UIView* card)
{
    const double cardWidth = card->bounds().width();
    auto* star = imageView(QRectF(10, 0, kStarSize, kStarSize), QStringLiteral("task_star.png"));
    m_degreeLabel = label(QRectF(0, 10, kStarSize, 16), 14, Qt::white);
    m_degreeLabel->setTextAlignment(NSTextAlignment::Center);
    star->addSubview(m_degreeLabel);
    card->addSubview(star);

    const double starRight = star->frame().right();
    m_tipLabel = label(QRectF(starRight + 10, 30, cardWidth - 30 - starRight, 50), 12, kSummaryColour);
    m_tipLabel->setLineBreakMode(NSLineBreakMode::ByCharWrapping);
    m_tipLabel->setNumberOfLines(0);
    card->addSubview(m_tipLabel);
    star->setCenter(QPointF(star->center().x(), m_tipLabel->center().y()));

    m_avatarBgView = imageView(QRectF(0, m_tipLabel->frame().bottom(), cardWidth, kStripHeight - 2 * m_moveHeight),
                               QStringLiteral("task_flaunt_avatar_bg.png"));
    m_avatarBgView->setUserInteractionEnabled(true);
    card->addSubview(m_avatarBgView);

    const double buttonY = m_avatarBgView->frame().bottom() + 14;
    const double buttonWidth = (cardWidth - 74 - 30) / 2;
    m_sendToFriendButton = shareButton(QRectF(37, buttonY, buttonWidth, 22), QStringLiteral("task_flaunt_toFriend_nomal.png"),
                                       QStringLiteral("task_flaunt_toFriend_click"), QStringLiteral("FlauntViewController_SendtoFriend"));
    m_sendToFriendButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { sendToFriend(); });
    card->addSubview(m_sendToFriendButton);
    m_sendToWeiboButton = shareButton(QRectF(m_sendToFriendButton->frame().right() + 30, buttonY, buttonWidth, 22),
                                      QStringLiteral("task_flaunt_toWeibo_normal.png"), QStringLiteral("task_flaunt_toWeibo_click.png"),
                                      QStringLiteral("FlauntViewController_SendtoWeibo"));
    m_sendToWeiboButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { sendToWeibo(); });
    card->addSubview(m_sendToWeiboButton);
}

void FlauntViewController::initExceedView(UIView* strip)
{
    const QRectF bounds = strip->bounds();
    m_exceedLabel = label(QRectF(23, 0, bounds.width() - 46, 25), 13, kExceedColour);
    strip->addSubview(m_exceedLabel);

    const double slotWidth = (m_cardView->bounds().width() - 20) / kClassmateSlots;
    const double top = m_exceedLabel->frame().bottom();
    for (int i = 0; i < kClassmateSlots; ++i) {
        auto* slot = new UIView(QRectF(10 + i * slotWidth, top, slotWidth, bounds.height() - top));
        slot->setBackgroundColor(Qt::transparent);
        slot->setAlpha(0); // until a classmate fills it
        slot->setUserInteractionEnabled(true);

        auto* avatar = new CircleAvatarView(QRectF((slotWidth - kAvatarSize) / 2, 0, kAvatarSize, kAvatarSize));
        avatar->setBorderWith(2);
        avatar->setTag(kAvatarTag + i);
        avatar->setUserInteractionEnabled(true);
        const int tag = kAvatarTag + i;
        avatar->addGestureRecognizer(new UITapGestureRecognizer([this, tag](UIGestureRecognizer* tap) {
            if (tap->state() == UIGestureRecognizerState::Ended)
                jumpToHome(tag);
        }));
        slot->addSubview(avatar);

        UILabel* name = label(QRectF(0, avatar->frame().bottom() + 6, slotWidth, 12), 11, kSummaryColour);
        name->setTextAlignment(NSTextAlignment::Center);
        name->setTag(kNameTag + i);
        slot->addSubview(name);

        strip->addSubview(slot);
        m_avatarArray.append(slot);
    }
}

void FlauntViewController::setupMsgWithInfo(const FlauntInfo& info)
{
    NSAttributedString summary(info.summary);
    summary.setFixedLineHeight(QFontMetricsF(m_tipLabel->font()).height() + kSummaryLineSpacing);
    m_tipLabel->setAttributedText(summary);

    m_degreeLabel->setFont(UIFont::systemFontOfSize(levelFontSize(info.level)));
    m_degreeLabel->setText(platform::format(u"%ld", info.level));

    if (m_exceedLabel)
        m_exceedLabel->setText(platform::format(experience_detail::text(QStringLiteral("FlauntViewController_Exceed")), info.range));

    for (int i = 0; i < m_avatarArray.size() && i < int(info.ranges.size()); ++i) {
        const std::shared_ptr<ClassMate>& classmate = info.ranges.at(std::size_t(i));
        UIView* slot = m_avatarArray.at(i);
        slot->setAlpha(1);
        if (auto* avatar = dynamic_cast<CircleAvatarView*>(slot->viewWithTag(kAvatarTag + i)))
            setAvatarWithUid(avatar, classmate->uid);
        if (auto* name = dynamic_cast<UILabel*>(slot->viewWithTag(kNameTag + i)))
            name->setText(classmate->name);
    }
}

void FlauntViewController::flowerAnimation()
{
    const double width = view()->bounds().width();
    struct Flight {
        QString image;
        double height;
        QPointF start, middle, end;
    };
    const Flight flights[] = {
        {QStringLiteral("task_flaunt_flower_left.png"), 298, {-width / 2, -width / 2}, {width, width}, {-width / 2, 2.5 * width}},
        {QStringLiteral("task_flaunt_flower_right.png"), 219, {1.5 * width, -width / 2}, {0, width}, {1.5 * width, 2.5 * width}},
    };
    for (const Flight& flight : flights) {
        UIImageView* flower = imageView(QRectF(0, 0, width, flight.height), flight.image);
        flower->setCenter(flight.start);
        flower->setUserInteractionEnabled(false);
        view()->addSubview(flower);
        m_flowers.append(flower);

        // Two legs of equal time through the middle point; the flower goes once it has landed
        // back outside the screen.
        auto secondLeg = std::make_shared<CABasicAnimation>(QStringLiteral("position"));
        secondLeg->fromValue = flight.middle;
        secondLeg->toValue = flight.end;
        secondLeg->duration = kFlightSeconds / 2;
        const QPointer<UIImageView> flying(flower);
        secondLeg->didStop = [flying](bool) { land(flying); };
        auto firstLeg = std::make_shared<CABasicAnimation>(QStringLiteral("position"));
        firstLeg->fromValue = flight.start;
        firstLeg->toValue = flight.middle;
        firstLeg->duration = kFlightSeconds / 2;
        firstLeg->didStop = [flying, secondLeg](bool finished) {
            if (!flying)
                return;
            if (finished)
                flying->layer()->addAnimation(secondLeg, QStringLiteral("position"));
            else
                land(flying);
        };
        flower->layer()->addAnimation(firstLeg, QStringLiteral("position"));
    }
}

QList<UIImageView*> FlauntViewController::flowers() const
{
    QList<UIImageView*> flying;
    for (const QPointer<UIImageView>& flower : m_flowers) {
        if (flower && flower->superview())
            flying.append(flower);
    }
    return flying;
}

void FlauntViewController::jumpToHome(int tag)
{
    if (!m_flauntInfo || m_flauntInfo->ranges.empty())
        return;
    const std::size_t index = std::size_t(tag % kClassmateSlots);
    if (index >= m_flauntInfo->ranges.size())
        return;
    const auto home = std::dynamic_pointer_cast<PersonalHomeInterfaceInstance>(InterfaceFactory::factory().personalHomeInterface());
    UIViewController* page = home ? home->createYbQXVwCtrlPeopleHome(m_flauntInfo->ranges.at(index)->uid, QString()) : nullptr;
    if (page)
        zq_pushViewController(this, page, true);
}

UIImage FlauntViewController::screenPicture() const
{
    return m_cutScreenBlock ? m_cutScreenBlock(m_cutRect) : UIImage();
}

void FlauntViewController::sendToFriend()
{
    if (!m_cutScreenBlock)
        return;
    const UIImage picture = screenPicture(); // before the card goes, so it shows the card
    if (experience_detail::FlauntShareFlow::start(parentViewController(), picture))
        closeSelf();
}

void FlauntViewController::sendToWeibo()
{
    const UIImage picture = screenPicture();
    const auto editors = InterfaceFactory::factory().interfaceFor<WeiboShareEditor>(InterfaceFactory::kWeiboInterface);
    UIViewController* editor = editors ? editors->createWeiBoEditorWithShareImage(picture, picture) : nullptr;
    if (editor)
        zq_pushViewController(this, editor, true);
    else
        LOG_INFO("show-off card: no microblog editor to share the picture with");
    closeSelf();
}

void FlauntViewController::closeSelf()
{
    willMoveToParentViewController(nullptr);
    view()->removeFromSuperview();
    removeFromParentViewController(); // releases this card
}
