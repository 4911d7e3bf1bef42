#include "backpack/flower/SendFlowerChatInletView.h"

#include "backpack/core/FlowerNotifications.h"
#include "backpack/flower/FlowerMessageView.h"
#include "backpack/gift/BackpackStrings.h"

#include "secondary/core/BirthdayWishesInterface.h"
#include "user/core/CurUserInfo.h"
#include "user/core/UserInterface.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "platform/Clock.h"
#include "platform/DispatchQueue.h"
#include "platform/Format.h"
#include "platform/UserDefaults.h"

#include <QPointer>

using namespace std::chrono_literals;

namespace {

constexpr qreal kStripButtonSize = SendFlowerChatInletView::kHeight;
constexpr qreal kStripButtonMargin = 10;
constexpr auto kAlertViewRemoveDelay = 800ms;

} // namespace

SendFlowerChatInletView::SendFlowerChatInletView(const QRectF& frame, std::uint64_t chatToPersonid)
    : UIView(frame)
    , m_qwUid(chatToPersonid)
    , m_sendFlowerBtn(new UIButton(UIButtonType::Custom,
                                   QRectF(frame.width() - kStripButtonSize - kStripButtonMargin, 0, kStripButtonSize, kStripButtonSize)))
    , m_receiveFlowerCountLabel(new UILabel(QRectF((kStripButtonSize - 40) / 2, 22, 40, 20)))
{
    setBackgroundColor(Qt::transparent);
    m_sendFlowerBtn->setBackgroundImage(UIImage::imageNamed(QStringLiteral("flower_bg.png")), UIControlStateFlag::Normal);
    auto* flower = new UIImageView(QRectF((kStripButtonSize - 18) / 2, 5, 18, 20));
    flower->setImage(UIImage::imageNamed(QStringLiteral("flower.png")));
    flower->setUserInteractionEnabled(false);
    m_sendFlowerBtn->addSubview(flower);
    m_receiveFlowerCountLabel->setBackgroundColor(Qt::transparent);
    m_receiveFlowerCountLabel->setFont(UIFont::boldSystemFontOfSize(12));
    m_receiveFlowerCountLabel->setTextAlignment(NSTextAlignment::Center);
    m_receiveFlowerCountLabel->setTextColor(QColor(144, 137, 129));
    m_receiveFlowerCountLabel->setUserInteractionEnabled(false);
    m_sendFlowerBtn->addSubview(m_receiveFlowerCountLabel);
    m_sendFlowerBtn->addTarget(nullptr, UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onSendFlower(); });

    if (isFirstOpenChatViewCurrentDayForPerson(m_qwUid)) {
        m_alertView = new FlowerMessageView(QRectF(0, 5, frame.width() - 22.5 - kStripButtonMargin, 35), m_qwUid,
                                            FlowerMessageView::kChatInlet);
        m_alertView->setTextColor(Qt::white);
        m_alertView->setDelegate(this);
        m_alertView->setHidden(true);
        addSubview(m_alertView);
    } else {
        layoutViewWhenRemoveAlertView();
    }
    addSubview(m_sendFlowerBtn);
    m_sendFlowerBtnTimer.start(platform::DispatchQueue::main(), 1s, true, [this] { calculateSeccondCount(); });
    netReqGetFlowerInfo();
    m_flowerInfoObserver = platform::NotificationCenter::defaultCenter().addObserver(
        kSendFlowerNotifyPersonSendFlowerInfoUpdated,
        [this](const platform::Notification& notification) { handleNotify_personSendFlowerInfoUpdated(notification); });
}

SendFlowerChatInletView::~SendFlowerChatInletView()
{
    m_flowerInfoObserver = {};
    if (m_hoFlowerInfo)
        m_hoFlowerInfo->cancel();
    deleteAllTimer();
}

bool SendFlowerChatInletView::isFirstOpenChatViewCurrentDayForPerson(std::uint64_t uid)
{
    const QString today = platform::Clock::shared().now().toLocalTime().date().toString(QStringLiteral("yyyy-MM-dd"));
    const QString me = QString::number(CurUserInfo::instance().qwUid());
    const QString peer = QString::number(uid);
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    QVariantMap byUser = defaults.objectForKey(kOpenChatViewRecordKey).toMap();
    const QVariantMap mine = byUser.value(me).toMap();
    if (mine.value(peer).toString() == today)
        return false;
    // Only equality with today matters: the other days' entries go with this write.
    QVariantMap todays;
    for (auto it = mine.cbegin(); it != mine.cend(); ++it) {
        if (it.value().toString() == today)
            todays.insert(it.key(), it.value());
    }
    todays.insert(peer, today);
    byUser.insert(me, todays);
    defaults.setObject(byUser, kOpenChatViewRecordKey);
    (void)defaults.synchronize(); // a failed write only shows the bubble again today
    return true;
}

QString SendFlowerChatInletView::sexStr(std::uint32_t sex)
{
    switch (sex) {
    case 1:
        return QStringLiteral("他");
    case 2:
        return QStringLiteral("她");
    default:
        return QStringLiteral("Ta");
    }
}

void SendFlowerChatInletView::layoutViewWhenRemoveAlertView()
{
    const qreal buttonWidth = m_sendFlowerBtn->frame().width();
    const QRectF frame = this->frame();
    setFrame(QRectF(frame.width() - buttonWidth - kStripButtonMargin + frame.x(), frame.y(), buttonWidth, frame.height()));
    QRectF button = m_sendFlowerBtn->frame();
    button.moveLeft(0);
    m_sendFlowerBtn->setFrame(button);
}

void SendFlowerChatInletView::setAlertViewText(const QString& text)
{
    if (!m_alertView)
        return;
    m_alertView->setHidden(false);
    m_alertView->stopPlayAudio();
    m_alertView->setTextMsg(text);
}

void SendFlowerChatInletView::setReceiveFlowerCount(std::int64_t count)
{
    m_receiveFlowerCountLabel->setText(QString::number(count));
}

void SendFlowerChatInletView::stopPlayAudioMessage()
{
    if (m_alertView)
        m_alertView->stopPlayAudio();
}

void SendFlowerChatInletView::calculateSeccondCount()
{
    if (++m_seccondCount < kIdleSeconds)
        return;
    resetSendFlowerBtnTimer();
    if (m_delegate)
        m_delegate->onRemoveSendFlowerBtn();
    if (!m_alertView)
        return;
    // The bubble goes once the strip has slid away, and never comes back in this chat.
    m_removeAlertViewTimer.start(platform::DispatchQueue::main(), kAlertViewRemoveDelay, false, [this] {
        if (!m_alertView)
            return;
        m_alertView->stopPlayAudio();
        m_alertView->removeFromSuperview();
        m_alertView->deleteLater();
        m_alertView = nullptr;
        layoutViewWhenRemoveAlertView();
    });
}

void SendFlowerChatInletView::resetSendFlowerBtnTimer()
{
    m_seccondCount = 0;
    pauseSendFlowerBtnTimer();
}

void SendFlowerChatInletView::pauseSendFlowerBtnTimer()
{
    if (m_timerValid)
        m_sendFlowerBtnTimer.stop();
}

void SendFlowerChatInletView::goOnSendFlowerBtnTimer()
{
    // Resuming fires the next tick at once, as setting a timer's fire date to now does.
    if (m_timerValid)
        m_sendFlowerBtnTimer.start(platform::DispatchQueue::main(), 0ms, 1s, true, [this] { calculateSeccondCount(); });
}

void SendFlowerChatInletView::deleteAllTimer()
{
    m_timerValid = false;
    m_sendFlowerBtnTimer.stop();
    m_removeAlertViewTimer.stop();
}

void SendFlowerChatInletView::onSendFlower()
{
    if (m_delegate)
        m_delegate->touchSendFlowerBtn();
    pauseSendFlowerBtnTimer();
}

void SendFlowerChatInletView::netReqGetFlowerInfo()
{
    const QPointer<SendFlowerChatInletView> self(this);
    m_hoFlowerInfo = BackpackNetRequest::netReqUserFlowerInfoWithUid(
        m_qwUid, [self](const BackpackNetRequest::OperationPtr&, const QString&, bool success, const FlowerInfo& info) {
            if (self)
                self->flowerInfoAnswered(success, info);
        });
}

void SendFlowerChatInletView::flowerInfoAnswered(bool success, const FlowerInfo& info)
{
    m_hoFlowerInfo.reset();
    if (!success) {
        removeFromSuperview();
        if (m_delegate)
            m_delegate->sendFlowerChatInletViewDidRemove();
        return;
    }
    m_flowerInfo = info;
    m_hasFlowerInfo = true;
    setReceiveFlowerCount(info.flowerReceiveCount);
    const auto users = UserInterface::singleton();
    if (!m_alertView || !users)
        return;
    const QPointer<SendFlowerChatInletView> self(this);
    users->userInfoWithUid(m_qwUid, [self](const DetailUserInfoPtr& peer, UserInfoCacheType, const std::optional<platform::Error>&) {
        if (self)
            self->showPeerBubble(peer);
    });
}

void SendFlowerChatInletView::showPeerBubble(const DetailUserInfoPtr& peer)
{
    if (!m_alertView)
        return;
    const QString pronoun = sexStr(peer ? peer->dwSex : 0);
    const QString invite = platform::format(appText(QStringLiteral("SendFlowerChatInletView_alertLabel_msg")), pronoun);
    const QString ask = m_flowerInfo.bHaveSendFlower ? platform::format("再%@", invite) : invite;
    const auto birthdays = BirthdayWishesInterface::birthdayWishesInterface();
    const QString day = birthdays && peer ? birthdays->birthdayString(peer->strBirthDay) : QString();
    if (!day.isEmpty()) {
        setAlertViewText(day + platform::format("是%@生日，", pronoun) + ask);
        return;
    }
    // The peer's own message, when there is one, speaks for the peer.
    auto message = std::make_shared<FlowerMessage>(FlowerMessage::instanceFromFlowerInfo(m_flowerInfo));
    if (!message->textMessage.isEmpty() || !message->voiceurl.isEmpty()) {
        m_alertView->setFlowerMessage(message);
        m_alertView->setHidden(false);
        return;
    }
    setAlertViewText(ask);
}

void SendFlowerChatInletView::handleNotify_personSendFlowerInfoUpdated(const platform::Notification& notification)
{
    const auto* posted = std::any_cast<QVariantMap>(&notification.object);
    if (!m_hasFlowerInfo || !posted || posted->value(QStringLiteral("sendToId")).toULongLong() != m_qwUid)
        return;
    m_flowerInfo.flowerReceiveCount = posted->value(QStringLiteral("flowerReceiveNum")).toLongLong();
    setReceiveFlowerCount(m_flowerInfo.flowerReceiveCount);
}

void SendFlowerChatInletView::flowerMessageViewDidBeginPlayAudioMessage(std::int64_t)
{
    pauseSendFlowerBtnTimer();
}

void SendFlowerChatInletView::flowerMessageViewDidStopPlayAudioMessage(std::int64_t)
{
    goOnSendFlowerBtnTimer();
}
