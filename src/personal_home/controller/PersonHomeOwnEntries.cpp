#include "personal_home/controller/PersonHomeOwnEntries.h"

#include "personal_home/FlowerMessageArea.h"
#include "personal_home/controller/PersonHomeDecorator.h"
#include "personal_home/controller/PersonHomeViewController.h"
#include "personal_home/view/PersonHomeLook.h"

#include "backpack/core/BackPackInterface.h"
#include "backpack/core/FlowerNotifications.h"

#include "experience/core/ExperienceInterfaceInstance.h"
#include "experience/core/ExperienceNotifications.h"

#include "weibo/core/WeiboHomePage.h"

#include "user/core/UserInterface.h"

#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/view/CircleAvatarView.h"
#include "ui_framework/view/ZqMeterView.h"

#include "shell/core/InterfaceFactory.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "uikit/CALayer.h"
#include "uikit/UIControl.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

#include "platform/Bundle.h"
#include "platform/Format.h"
#include "platform/NotificationCenter.h"

#include <QPainterPath>
#include <QPointer>

#include <algorithm>
#include <any>

namespace {

// The owner's flower message, under the avatar, name and signature.
constexpr QSizeF kFlowerMessageSize(245, 48);
constexpr qreal kFlowerMessageGap = 8;

// The level meter, as the points screens draw it.
constexpr qreal kMeterLeft = 80;
constexpr QSizeF kMeterSize(74, 14);

// The notice the draw screen posts as it closes; its object is the draws left.
const QString kLotteryLeftNotification = QStringLiteral("LotteryViewController_Leave_FlashCount");

QString text(const QString& key)
{
    return platform::localizedString(key);
}

// The points reached within the level and their share of its span, held to [0, 1]; no share
// for a level without span.
qint64 pointsWithinLevel(const UserLevelInfo& info)
{
    return static_cast<qint64>(info.qwTotalExp) - static_cast<qint64>(info.levelInfo.qwMinScore);
}

double levelProgress(const UserLevelInfo& info)
{
    const qint64 span = static_cast<qint64>(info.levelInfo.qwMaxScore) - static_cast<qint64>(info.levelInfo.qwMinScore);
    if (span <= 0)
        return 0;
    return std::clamp(static_cast<double>(pointsWithinLevel(info)) / static_cast<double>(span), 0.0, 1.0);
}

ZqMeterView* makeMeter(qreal top)
{
    QPainterPath shape;
    shape.addRect(QRectF(QPointF(0, 0), kMeterSize));
    auto* meter = new ZqMeterView(QRectF(QPointF(kMeterLeft, top), kMeterSize), shape);
    meter->setMeterType(ZqMeterView::Horizontal);
    meter->layer()->setCornerRadius(7);
    meter->layer()->setMasksToBounds(true);
    meter->layer()->setBorderWidth(1);
    meter->layer()->setBorderColor(QColor(0, 0, 0, 26));
    meter->setTrackTintColor(QColor(190, 190, 190));
    meter->setProgressTintColor(QColor(250, 204, 103));
    meter->setUserInteractionEnabled(false); // the entry takes the tap
    return meter;
}

UILabel* makeLabel(const QRectF& frame, qreal fontSize, const QColor& color)
{
    auto* label = new UILabel(frame);
    label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setTextColor(color);
    label->setBackgroundColor(Qt::transparent);
    label->setUserInteractionEnabled(false);
    return label;
}

} // namespace

PersonHomeOwnEntries::PersonHomeOwnEntries(PersonHomeViewController& page)
    : m_page(page)
{
}

PersonHomeOwnEntries::~PersonHomeOwnEntries()
{
    if (m_flowerRequest)
        m_flowerRequest->cancel();
}

QStringList PersonHomeOwnEntries::entryTitles() const
{
    return home_look::titlesOf(m_entries);
}

qreal PersonHomeOwnEntries::addEntries(UIView* header, qreal top)
{
    m_header = header;
    const qreal width = header->bounds().width();
    const bool own = m_page.isOwnPage();
    const std::uint64_t uid = m_page.uid();

    // The owner's flower message. Empty, it offers one's own message settings; on another's page
    // it would open the viewer's own settings, so it does nothing there.
    std::function<void()> emptyTapped;
    if (own)
        emptyTapped = [this] {
            if (auto* decorator = dynamic_cast<PersonHomeDecorator*>(m_page.decoratorController()))
                decorator->gotoFlowerMessageSetViewController();
        };
    const QRectF messageFrame(QPointF((width - kFlowerMessageSize.width()) / 2, top + kFlowerMessageGap), kFlowerMessageSize);
    m_flowerMessageView = FlowerMessageArea::current()->createHomePageMessageView(messageFrame, uid, std::move(emptyTapped));
    if (m_flowerMessageView) {
        m_flowerMessageView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleLeftMargin |
                                                 UIViewAutoresizingFlag::FlexibleRightMargin);
        header->addSubview(m_flowerMessageView);
        top = m_flowerMessageView->frame().bottom();
    }

    // The level: its number, its meter and the points within it, and the gold coins at the right.
    m_levelEntry = new UIControl(QRectF(0, top + home_look::kRowsGap, width, home_look::kRowHeight));
    m_levelEntry->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth);
    m_levelEntry->setBackgroundColor(Qt::white);
    m_levelEntry->setUserInteractionEnabled(own);
    m_levelEntry->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { openMoreScore(); });
    m_levelLabel = makeLabel(QRectF(home_look::kRowInset, 0, kMeterLeft - home_look::kRowInset, home_look::kRowHeight), 16, home_look::kTitleColor);
    m_levelEntry->addSubview(m_levelLabel);
    m_levelMeter = makeMeter((home_look::kRowHeight - kMeterSize.height()) / 2);
    m_levelEntry->addSubview(m_levelMeter);
    m_gradeLabel = makeLabel(QRectF(kMeterLeft + kMeterSize.width() + 8, 0, 60, home_look::kRowHeight), 12, home_look::kDetailColor);
    m_levelEntry->addSubview(m_gradeLabel);
    m_coinsLabel = makeLabel(QRectF(width / 2, 0, width / 2 - home_look::kRowInset, home_look::kRowHeight), 14, home_look::kDetailColor);
    m_coinsLabel->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleLeftMargin);
    m_coinsLabel->setTextAlignment(NSTextAlignment::Right);
    m_levelEntry->addSubview(m_coinsLabel);
    auto* separator = new UIView(QRectF(home_look::kRowInset, home_look::kRowHeight - 0.5, width - home_look::kRowInset, 0.5));
    separator->setBackgroundColor(home_look::kSeparatorColor);
    separator->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth);
    m_levelEntry->addSubview(separator);
    header->addSubview(m_levelEntry);

    // One strip of buttons under it: the flowers, and one's own things on one's own page.
    m_strip = new UIView(QRectF(0, m_levelEntry->frame().bottom(), width, home_look::kRowHeight));
    m_strip->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth);
    m_strip->setBackgroundColor(Qt::white);
    header->addSubview(m_strip);
    m_flowersEntry = addEntry(QString(), [uid, own, this]() -> UIViewController* {
        const auto backpack = BackPackInterface::backPackInterface();
        if (!backpack)
            return nullptr;
        return own ? backpack->createFlowersManageViewController()
                   : backpack->createFlowerReceiveRankViewControllerWithUid(uid, m_page.nameLabel()->text());
    });
    m_flowersLabel = dynamic_cast<UILabel*>(m_flowersEntry->subviews().first());
    if (!own) {
        // The give-flowers sheet lies over the page itself; it reports the new total through
        // the flower notice, which the flowers entry follows.
        m_sendFlowerEntry = addEntry(text(QStringLiteral("PersonHomeViewController_row_SendFlower")), [uid, this]() -> UIViewController* {
            if (const auto backpack = BackPackInterface::backPackInterface())
                backpack->sendFlowerWithUid(uid, m_page.nameLabel()->text(), QString(), &m_page, [] {});
            return nullptr;
        });
    } else {
        addEntry(text(QStringLiteral("PersonHomeViewController_row_SignIn")), []() -> UIViewController* {
            const auto experience = ExperienceInterfaceInstance::experienceInterface();
            return experience ? experience->singnInViewController() : nullptr;
        });
        const auto weibo = [] {
            return InterfaceFactory::factory().interfaceFor<WeiboHomePage>(InterfaceFactory::kWeiboInterface);
        };
        addEntry(text(QStringLiteral("PersonHomeViewController_row_NewWeibo")), [weibo]() -> UIViewController* {
            const auto face = weibo();
            return face ? face->createWeiBoEditorInPersonalHome() : nullptr;
        });
        addEntry(text(QStringLiteral("PersonHomeViewController_row_WeiboTags")), [weibo]() -> UIViewController* {
            const auto face = weibo();
            return face ? face->createWeiBoThemeSelectController() : nullptr;
        });
        addEntry(text(QStringLiteral("PersonHomeViewController_row_BackPack")), []() -> UIViewController* {
            const auto backpack = BackPackInterface::backPackInterface();
            return backpack ? backpack->createBackPackViewController() : nullptr;
        });
    }
    layoutStrip();
    showLevelInfo(m_levelInfo);
    showFlowerCount(0);
    observeNotices();
    return m_strip->frame().bottom();
}

UIControl* PersonHomeOwnEntries::addEntry(const QString& title, std::function<UIViewController*()> make)
{
    auto* entry = new UIControl(QRectF(0, 0, 0, home_look::kRowHeight));
    auto* label = makeLabel(QRectF(0, 0, 0, home_look::kRowHeight), 13, home_look::kTitleColor);
    label->setTextAlignment(NSTextAlignment::Center);
    label->setText(title);
    entry->addSubview(label);
    entry->addAction(UIControlEvent::TouchUpInside, [this, make = std::move(make)](UIControl*, UIEvent*) {
        if (UIViewController* screen = make())
            zq_pushViewController(&m_page, screen, true);
    });
    m_strip->addSubview(entry);
    m_entries << entry;
    return entry;
}

// The strip's buttons share its width, a thin line between two of them.
void PersonHomeOwnEntries::layoutStrip()
{
    const qreal width = m_strip->bounds().width() / static_cast<qreal>(m_entries.size());
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        UIControl* entry = m_entries.at(i);
        entry->setFrame(QRectF(static_cast<qreal>(i) * width, 0, width, home_look::kRowHeight));
        entry->subviews().first()->setFrame(QRectF(2, 0, width - 4, home_look::kRowHeight));
        if (i > 0) {
            auto* line = new UIView(QRectF(0, 10, 0.5, home_look::kRowHeight - 20));
            line->setBackgroundColor(home_look::kSeparatorColor);
            entry->addSubview(line);
        }
    }
}

UILabel* PersonHomeOwnEntries::addDetail(UIControl* row)
{
    const qreal width = row->bounds().width();
    UILabel* detail = makeLabel(QRectF(width / 2, 0, width / 2 - home_look::kRowInset, home_look::kRowHeight), 14, home_look::kDetailColor);
    detail->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleLeftMargin);
    detail->setTextAlignment(NSTextAlignment::Right);
    row->addSubview(detail);
    return detail;
}

void PersonHomeOwnEntries::setLotteryRow(UIControl* row)
{
    if (!row)
        return;
    m_lotteryCount = addDetail(row);
    showLotteryCount(m_levelInfo.swCurLotteryCount);
}

void PersonHomeOwnEntries::pageWillAppear()
{
    requestLevelInfo();
    requestFlowerInfo();
    if (!m_hasSignature)
        requestProfile();
}

void PersonHomeOwnEntries::showLevelInfo(const UserLevelInfo& info)
{
    m_levelInfo = info;
    if (!m_levelEntry)
        return;
    m_levelLabel->setText(platform::format(text(QStringLiteral("PersonHomeViewController_lb_Level")),
                                           static_cast<int>(info.levelInfo.swLevel)));
    m_levelMeter->setProgress(levelProgress(info), false);
    m_gradeLabel->setText(QString::number(pointsWithinLevel(info)));
    m_coinsLabel->setText(platform::format(text(QStringLiteral("PersonHomeViewController_lb_GoldCoins")),
                                           static_cast<unsigned long long>(info.qwTotalMoney)));
    showLotteryCount(info.swCurLotteryCount);
}

void PersonHomeOwnEntries::showFlowerCount(std::int64_t count)
{
    if (m_flowersLabel)
        m_flowersLabel->setText(
            platform::format(text(QStringLiteral("PersonHomeViewController_lb_Flowers")), static_cast<long long>(count)));
}

void PersonHomeOwnEntries::showLotteryCount(std::int64_t count)
{
    if (m_lotteryCount)
        m_lotteryCount->setText(
            platform::format(text(QStringLiteral("PersonHomeViewController_lb_LotteryCount")), static_cast<long long>(count)));
}

void PersonHomeOwnEntries::openMoreScore()
{
    const auto experience = ExperienceInterfaceInstance::experienceInterface();
    if (!experience || !m_page.isOwnPage())
        return;
    UIViewController* screen = experience->moreScoreViewControllerWithAvatarImage(
        m_page.avatarView()->image(), QString::number(m_levelInfo.levelInfo.swLevel),
        QString::number(pointsWithinLevel(m_levelInfo)), levelProgress(m_levelInfo));
    if (screen)
        zq_pushViewController(&m_page, screen, true);
}

void PersonHomeOwnEntries::requestLevelInfo()
{
    const auto experience = ExperienceInterfaceInstance::experienceInterface();
    if (!experience)
        return;
    const QVariant parameters(QVariantMap{{QStringLiteral("uid"), QVariant::fromValue<qulonglong>(m_page.uid())}});
    // The points query blocks, so it runs off the main queue; the page may be gone when the
    // answer comes back.
    QPointer<PersonHomeViewController> page(&m_page);
    dispatch_async_counted(
        platform::DispatchQueue::global(platform::QueuePriority::Low), [page = std::move(page), experience, parameters]() mutable {
            const std::shared_ptr<RequestResult> result = experience->getSignInUserInfo(parameters);
            std::optional<UserLevelInfo> info;
            if (result && result->dwRetCode() == 200 && result->extendObject().canConvert<UserLevelInfo>())
                info = result->extendObject().value<UserLevelInfo>();
            dispatch_async_counted(platform::DispatchQueue::main(), [page = std::move(page), info] {
                if (!page || !info || info->qwUid != page->uid())
                    return;
                page->ownEntries()->showLevelInfo(*info);
                page->setUserLevelInfo(*info);
            });
        });
}

void PersonHomeOwnEntries::requestFlowerInfo()
{
    const auto backpack = BackPackInterface::backPackInterface();
    if (!backpack)
        return;
    if (const auto running = std::exchange(m_flowerRequest, {}))
        running->cancel();
    // The request is cancelled with this object, so its block finds it alive.
    m_flowerRequest = backpack->getUserFlowerInfoWithUid(
        m_page.uid(), [this](const HTTPRequestOperation::Ptr&, const QString&, bool success, const FlowerInfo& info) {
            m_flowerRequest.reset();
            if (!success)
                return;
            showFlowerCount(info.flowerReceiveCount);
            if (m_flowerMessageView)
                FlowerMessageArea::current()->showFlowerInfo(m_flowerMessageView, info);
        });
}

void PersonHomeOwnEntries::requestProfile()
{
    const auto users = UserInterface::singleton();
    if (!users)
        return;
    QPointer<PersonHomeViewController> page(&m_page);
    const std::uint64_t uid = m_page.uid();
    users->userInfoWithUid(uid, [page, uid](const DetailUserInfoPtr& info, UserInfoCacheType, const std::optional<platform::Error>&) {
        if (!info || info->qwUid != uid)
            return;
        const QString signature = info->strSignature;
        const QString birthday = info->strBirthDay;
        dispatch_async_counted(platform::DispatchQueue::main(), [page, signature, birthday] {
            if (!page)
                return;
            page->showBirthday(birthday);
            if (!page->ownEntries()->hasSignature())
                page->showSignature(signature);
        });
    });
}

void PersonHomeOwnEntries::observeNotices()
{
    const std::uint64_t uid = m_page.uid();
    m_observers.addObserverExt(ChangeSignInUserInfoByGetScore, [this, uid](const platform::Notification& notification) {
        const auto* info = std::any_cast<UserLevelInfo>(&notification.object);
        if (!info || info->qwUid != uid)
            return;
        showLevelInfo(*info);
        m_page.setUserLevelInfo(*info);
    });
    m_observers.addObserverExt(Notification_Experience_Changed, [this](const platform::Notification&) { requestLevelInfo(); });
    m_observers.addObserverExt(kSendFlowerNotifyPersonSendFlowerInfoUpdated, [this, uid](const platform::Notification& notification) {
        const auto* sent = std::any_cast<QVariantMap>(&notification.object);
        if (!sent || sent->value(QStringLiteral("sendToId")).toULongLong() != uid)
            return;
        showFlowerCount(sent->value(QStringLiteral("flowerReceiveNum")).toLongLong());
        // A read of the record still on its way may have been answered before this gift and
        // would put the older total back when it lands: it is asked again, after the gift.
        if (m_flowerRequest)
            requestFlowerInfo();
    });
    if (!m_page.isOwnPage())
        return;
    // One's own message was saved or deleted elsewhere: the record has the new one.
    for (const QString& name : {kSendFlowerNotifySetSendFlowerMessageSuccess, kSendFlowerNotifyDeleteSendFlowerMessageSuccess})
        m_observers.addObserverExt(name, [this](const platform::Notification&) { requestFlowerInfo(); });
    m_observers.addObserverExt(kLotteryLeftNotification, [this](const platform::Notification& notification) {
        if (const auto* count = std::any_cast<std::int64_t>(&notification.object)) {
            m_levelInfo.swCurLotteryCount = static_cast<std::uint16_t>(std::max<std::int64_t>(*count, 0));
            showLotteryCount(*count);
        }
    });
}
