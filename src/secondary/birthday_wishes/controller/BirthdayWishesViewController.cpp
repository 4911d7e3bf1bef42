#include "secondary/birthday_wishes/controller/BirthdayWishesViewController.h"

#include "secondary/birthday_wishes/helper/BirthdayWishesHelper.h"
#include "secondary/birthday_wishes/helper/BlessChangeNotice.h"
#include "secondary/birthday_wishes/net/BirthdayWishesRequestManager.h"

#include "backpack/core/BackPackInterface.h"
#include "experience/core/ExperienceInterfaceInstance.h"
#include "foundation/category/DateExt.h"
#include "foundation/category/SafeDictionary.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "personal_home/PersonalHomeInterfaceInstance.h"
#include "shell/core/InterfaceFactory.h"
#include "ui_framework/alert/DropDownAlertView.h"
#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/hud/NotifyHUD.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/UIActivityIndicatorView.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "platform/Bundle.h"
#include "platform/Clock.h"
#include "platform/Format.h"

#include <QRandomGenerator>

using namespace Qt::StringLiterals;

namespace {

constexpr qreal kTipBarHeight = 46;

QString text(const QString& key)
{
    return platform::localizedString(key);
}

platform::DispatchQueuePtr lowQueue()
{
    return platform::DispatchQueue::global(platform::QueuePriority::Low);
}

UILabel* headerDateLabel(const QRectF& frame)
{
    auto* label = new UILabel(frame);
    label->setBackgroundColor(Qt::transparent);
    label->setFont(UIFont::systemFontOfSize(12));
    label->setTextAlignment(NSTextAlignment::Right);
    label->setTextColor(Qt::black);
    return label;
}

// Tells the home pages' banners of a wish's new count.
void postBlessChanged(const BirthdayWishInfo& reply)
{
    platform::NotificationCenter::defaultCenter().post(
        BirthdayWishesViewController::kBlessChangedInBirthdayWishesWall, {},
        QVariantMap{{u"uid"_s, QVariant::fromValue(reply.uid)},
                    {u"blessCount"_s, QVariant::fromValue(reply.blessCount)},
                    {u"isBlessed"_s, QVariant::fromValue<quint16>(1)}});
}

} // namespace

BirthdayWishesViewController::~BirthdayWishesViewController()
{
    if (m_birthdayWishesWall)
        m_birthdayWishesWall->setWallDelegate(nullptr);
}

void BirthdayWishesViewController::init()
{
    BrithdayWishBaseViewController::init();
    m_randomSource = [] { return QRandomGenerator::global()->generate(); };
    m_bannerObserver = platform::NotificationCenter::defaultCenter().addObserver(
        kBlessChangedInBirthBannerView,
        [this](const platform::Notification& notification) { blessChangedInBirthBannerView(notification); });
}

void BirthdayWishesViewController::viewDidLoad()
{
    BrithdayWishBaseViewController::viewDidLoad();
    view()->setBackgroundColor(QColor(241, 239, 239));
    buildHeaderDates();
    setLabelTitleWithDate(platform::Clock::shared().now());
    buildTipBar();
    buildWall();
    buildLoadingView();
    getUserListInBirth();
}

void BirthdayWishesViewController::buildHeaderDates()
{
    const qreal left = gScreenWidth - 100;
    m_dateLabel = headerDateLabel(QRectF(left, gStatusBarOffset + 5, 90, 17));
    m_launchDateLabel = headerDateLabel(QRectF(left, gStatusBarOffset + 22, 90, 17));
    auto* header = dynamic_cast<UIView*>(navigationHeader());
    UIView* holder = header ? header : view();
    holder->addSubview(m_dateLabel);
    holder->addSubview(m_launchDateLabel);
}

void BirthdayWishesViewController::buildTipBar()
{
    const qreal top = gNavigationHeaderHeight;
    auto* bar = new UIImageView(QRectF(0, top, gScreenWidth, kTipBarHeight));
    bar->setImage(UIImage::imageNamed(u"send_flower_task_tip_bg.png"_s).resizableImageWithCapInsets(UIEdgeInsets{10, 10, 10, 10}));
    view()->addSubview(bar);
    m_cakeIcon = new UIImageView(QRectF(8, top + 11, 19, 24));
    m_cakeIcon->setImage(UIImage::imageNamed(u"cake.png"_s));
    view()->addSubview(m_cakeIcon);
    m_tipMessageLabel = new UILabel(QRectF(30, top + 11, 282, 24));
    m_tipMessageLabel->setBackgroundColor(Qt::transparent);
    m_tipMessageLabel->setFont(UIFont::systemFontOfSize(14));
    m_tipMessageLabel->setTextColor(QColor(65, 125, 164));
    view()->addSubview(m_tipMessageLabel);
}

void BirthdayWishesViewController::buildWall()
{
    const qreal top = gNavigationHeaderHeight + kTipBarHeight;
    m_birthdayWishesWall = new BirthdayWishesWall(QRectF(0, top, gScreenWidth, view()->bounds().height() - top));
    m_birthdayWishesWall->setWallDelegate(this);
    view()->addSubview(m_birthdayWishesWall);
}

void BirthdayWishesViewController::buildLoadingView()
{
    m_loadingView = new UIView(QRectF(0, gNavigationHeaderHeight + 73, gScreenWidth, 30));
    m_loadingView->setAlpha(0.7);
    auto* label = new UILabel(QRectF(40, 0, 120, 30));
    label->setTextAlignment(NSTextAlignment::Right);
    label->setFont(UIFont::systemFontOfSize(13));
    label->setBackgroundColor(Qt::transparent);
    label->setText(text(u"AppListViewController_lb_Loading"_s));
    m_loadingView->addSubview(label);
    auto* spinner = new UIActivityIndicatorView(UIActivityIndicatorViewStyle::Gray);
    spinner->setFrame(QRectF(180, 0, 30, 30));
    spinner->startAnimating();
    m_loadingView->addSubview(spinner);
    view()->addSubview(m_loadingView);
}

void BirthdayWishesViewController::setLabelTitleWithDate(const QDateTime& date)
{
    if (!m_dateLabel || !m_launchDateLabel)
        return;
    m_dateLabel->setText(
        DateExt::dateStringWithDateFormat(date, text(u"BirthdayWishesViewController_dateFormat_x_month_x_day"_s)));
    m_launchDateLabel->setText(platform::format(text(u"BirthdayWishesViewController_lab_text_lunar"_s),
                                                BirthdayWishesHelper::getLunarStringWithDate(date)));
}

void BirthdayWishesViewController::getUserListInBirth()
{
    const QPointer<BirthdayWishesViewController> self(this);
    dispatch_async_counted(lowQueue(), [self] {
        std::optional<BirthUserListModel> list = BirthdayWishesRequestManager::sharedManager()->getUserListInBirth();
        dispatch_async_counted(platform::DispatchQueue::main(), [self, list = std::move(list)] {
            if (!self)
                return;
            if (self->m_loadingView)
                self->m_loadingView->setHidden(true);
            if (!list) {
                NotifyHUD::presentErrorNotify(text(u"BirthdayWishesViewController_hub_msg_getUserListInBirth_failed"_s));
                return;
            }
            if (list->swResultCode != 200) {
                if (!list->strMsg.isEmpty())
                    NotifyHUD::presentErrorNotify(list->strMsg);
                return;
            }
            self->setLabelTitleWithDate(QDateTime::fromSecsSinceEpoch(list->qwUpdateTime));
            self->m_tipMessageLabel->setText(list->strTip);
            QList<BirthUserModelPtr> users;
            for (const BirthUserModel& user : list->birthUsers.value_or(QList<BirthUserModel>()))
                users << std::make_shared<BirthUserModel>(user);
            self->m_birthdayWishesWall->setDataArray(users);
        });
    });
}

void BirthdayWishesViewController::didSendWish(BirthdayWishesWall* /*wall*/, BirthdayWishesWallCell* cell)
{
    if (!cell || !cell->birthUser())
        return;
    cell->btnSendWish()->setEnabled(false);
    const BirthUserModelPtr user = cell->birthUser();
    const QVariantMap body{{u"uid"_s, QVariant::fromValue(static_cast<quint64>(user->qwUid))}};
    const QPointer<BirthdayWishesViewController> self(this);
    const QPointer<BirthdayWishesWallCell> card(cell);
    dispatch_async_counted(lowQueue(), [self, card, user, body] {
        std::optional<BirthdayWishInfo> reply = BirthdayWishesRequestManager::sharedManager()->execBless(body);
        dispatch_async_counted(platform::DispatchQueue::main(), [self, card, user, reply = std::move(reply)] {
            if (card)
                card->btnSendWish()->setEnabled(true);
            if (self)
                self->wishAnswered(card, user, reply);
            else if (reply && reply->resultCode == 200)
                postBlessChanged(*reply); // the screen went, but the wish was sent
        });
    });
}

void BirthdayWishesViewController::wishAnswered(BirthdayWishesWallCell* cell, const BirthUserModelPtr& user,
                                                const std::optional<BirthdayWishInfo>& reply)
{
    if (!reply) {
        NotifyHUD::presentErrorNotify(text(u"BirthdayWishesViewController_hub_msg_sendWish_failed"_s));
        return;
    }
    if (reply->resultCode != 200) {
        NotifyHUD::presentErrorNotify(reply->message);
        return;
    }
    user->qwBlessCount = static_cast<qint64>(reply->blessCount);
    user->swIsBlessed = 1;
    // The wall reuses cards: one that shows another user by now keeps its looks.
    if (cell && cell->birthUser() == user) {
        cell->showWishTimes(reply->blessCount);
        cell->showWished();
        cell->imvHeart()->startAnimating();
    }
    if (reply->exp != 0)
        showGetExpTipView();
    postBlessChanged(*reply);
}

void BirthdayWishesViewController::showGetExpTipView()
{
    const quint32 pick = (m_randomSource ? m_randomSource() : 0) % kExperienceTips;
    const QString tip = text(platform::format(u"BirthdayWishesViewController_finished_wish_tip%d", pick + 1));
    const QPointer<BirthdayWishesViewController> self(this);
    auto* banner = new DropDownAlertView(QString(), tip, gNavigationHeaderHeight,
                                         text(u"BirthdayWishesViewController_alert_title_getExperience"_s), [self] {
                                             if (self)
                                                 self->goToMoreScoreViewController();
                                         });
    banner->showInView(view());
}

void BirthdayWishesViewController::goToMoreScoreViewController()
{
    const auto points = ExperienceInterfaceInstance::experienceInterface();
    if (!points)
        return;
    if (UIViewController* screen = points->getScoreViewController())
        zq_pushViewController(this, screen, true);
}

void BirthdayWishesViewController::blessChangedInBirthBannerView(const platform::Notification& notification)
{
    if (!m_birthdayWishesWall)
        return;
    const QVariantMap change = birthday_wishes::blessChangeOf(notification);
    const BirthUserModelPtr user =
        m_birthdayWishesWall->findInArrPhotoInfoWithUid(zq_safeNumberObjectForKey(change, u"uid"_s).toULongLong());
    if (!user)
        return;
    const quint64 count = zq_safeNumberObjectForKey(change, u"blessCount"_s).toULongLong();
    if (static_cast<quint64>(user->qwBlessCount) >= count)
        return;
    user->qwBlessCount = static_cast<qint64>(count);
    user->swIsBlessed = static_cast<qint16>(zq_safeNumberObjectForKey(change, u"isBlessed"_s).toInt());
    if (BirthdayWishesWallCell* cell = m_birthdayWishesWall->findInVisibleCellWithBirthUser(user)) {
        cell->showWishTimes(count);
        if (user->swIsBlessed == 1)
            cell->showWished();
    }
}

void BirthdayWishesViewController::didSelectWithUser(BirthdayWishesWall* /*wall*/, const BirthUserModelPtr& user)
{
    const auto homes = std::dynamic_pointer_cast<PersonalHomeInterfaceInstance>(
        InterfaceFactory::factory().personalHomeInterface());
    if (!user || !homes)
        return;
    if (UIViewController* home = homes->createYbQXVwCtrlPeopleHome(static_cast<std::uint64_t>(user->qwUid), user->strUserName))
        zq_pushViewController(this, home, true);
}

void BirthdayWishesViewController::didSendGift(BirthdayWishesWall* /*wall*/, BirthdayWishesWallCell* cell)
{
    const auto backpack = BackPackInterface::backPackInterface();
    if (!cell || !cell->birthUser() || !backpack)
        return;
    backpack->sendFlowerWithUid(static_cast<std::uint64_t>(cell->birthUser()->qwUid), cell->birthUser()->strUserName,
                                this, nullptr);
}
