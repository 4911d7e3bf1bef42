// The gift box's live gifts, unread count, voice greetings and row actions.
#include "backpack/gift/GiftBoxViewController.h"

#include "backpack/gift/BackpackStrings.h"
#include "backpack/gift/GiftBoxGift.h"
#include "backpack/gift/GiftRedPoint.h"
#include "backpack/gift/MyBackpackViewController.h"

#include "app_center/ApplicationCenterInteface.h"
#include "app_center/core/AppMsgAcknowledger.h"
#include "app_center/net/AppMsgNet.h"
#include "foundation/audio/AudioPlayManager.h"
#include "foundation/audio/AudioUtil.h"
#include "foundation/audio/VoiceFilePaths.h"
#include "foundation/category/SafeDictionary.h"
#include "foundation/category/StringExt.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/event/UiNotification.h"
#include "im/IMInterface.h"
#include "message/AppMsg.h"
#include "message/ChatMsgProcess.h"
#include "message/db/MsgDao.h"
#include "personal_home/PersonalHomeInterfaceInstance.h"
#include "shell/core/InterfaceFactory.h"
#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/hud/NotifyHUD.h"
#include "ui_framework/hud/ProgressHUDEx.h"

#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UINavigationController.h"

#include "platform/Clock.h"
#include "platform/DispatchQueue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

bool writeAtomically(const QString& path, const QByteArray& bytes)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return false;
    return file.commit();
}

QString wavPathOf(const BpGiveItem& gift)
{
    return gift.voicefilename.isEmpty() ? QString() : AudioWavFilePathByKey(gift.voicefilename);
}

bool hasWav(const BpGiveItem& gift)
{
    const QString path = wavPathOf(gift);
    return !path.isEmpty() && QFileInfo::exists(path);
}

// Remembers the newest stored gift message read off the main thread, unless a newer one arrived
// meanwhile.
void rememberNewer(std::atomic<ChatMsgPtr>& slot, const ChatMsgPtr& stored)
{
    ChatMsgPtr current = slot.load();
    while (stored && (!current || current->dbId < stored->dbId) && !slot.compare_exchange_weak(current, stored)) {
    }
}

} // namespace

// The player's delegate, held by the screen and weakly by the player.
class GiftBoxViewController::PlayerBridge final : public AudioPlayManagerDelegate {
public:
    explicit PlayerBridge(GiftBoxViewController* screen) : m_screen(screen) {}
    void audioPlayManagerDidFinishPlaying(AudioPlayManager&, bool) override
    {
        if (m_screen)
            m_screen->audioPlayManagerStopped();
    }
    void audioPlayManagerEndInterruption(AudioPlayManager&) override
    {
        if (m_screen)
            m_screen->audioPlayManagerStopped();
    }

private:
    QPointer<GiftBoxViewController> m_screen;
};

// MARK: leaving

void GiftBoxViewController::viewWillDisappear(bool animated)
{
    ZqBaseViewController::viewWillDisappear(animated);
    if (isBeingDismissed() || isMovingFromParentViewController())
        modifyCurRecentList();
}

void GiftBoxViewController::viewDidDisappear(bool animated)
{
    ZqBaseViewController::viewDidDisappear(animated);
    if (isBeingDismissed() || isMovingFromParentViewController())
        prepareDismissViewController();
}

void GiftBoxViewController::willMoveToParentViewController(UIViewController* parent)
{
    ZqBaseViewController::willMoveToParentViewController(parent);
    // A container (not a navigation stack) taking its page away: no disappearance of the page's
    // own tells it that it goes.
    if (!parent && parentViewController() && !dynamic_cast<UINavigationController*>(parentViewController())) {
        modifyCurRecentList();
        prepareDismissViewController();
    }
}

void GiftBoxViewController::prepareDismissViewController()
{
    if (m_dismissPrepared)
        return;
    m_dismissPrepared = true;
    m_timeTicker.stop();
    m_observers.removeAllObservers();
    if (m_refreshHeaderView)
        m_refreshHeaderView->setDelegate(nullptr);
    stopPlayAudio();
    m_playItem.reset();
    if (m_hoGiftInfo)
        m_hoGiftInfo->cancel();
    m_hoGiftInfo.reset();
    if (m_hoAudioMessage) {
        // A cancelled download calls no block, which would have taken the overlay down.
        m_hoAudioMessage->cancel();
        m_hoAudioMessage.reset();
        ProgressHUDEx::instance().hide(false);
    }
    if (m_tableView) {
        m_tableView->setDelegate(nullptr);
        m_tableView->setDataSource(nullptr);
        m_tableView->removeFromSuperview();
        m_tableView->deleteLater();
    }
}

void GiftBoxViewController::onClose()
{
    zq_popViewControllerAnimated(this, true);
}

// MARK: live gifts

void GiftBoxViewController::registerNotification()
{
    // Removing the observers waits for a running handler, and they go before the rest of the
    // screen, so the handler may read the screen on the posting thread.
    m_observers.addObserverExt(QString::number(AppMsgNet::kAppMsgArrivedEvent),
                               [this](const platform::Notification& notification) { handleNotify(notification); });
}

void GiftBoxViewController::handleNotify(const platform::Notification& notification)
{
    const UiNotification* event = UiNotification::from(notification);
    if (!event || event->dwTypeCode() != AppMsgNet::kAppMsgArrivedEvent)
        return;
    const ChatMsgPtr message = event->exData().value<ChatMsgPtr>();
    const QPointer<GiftBoxViewController> self(this);
    dispatch_async_counted(platform::DispatchQueue::main(), [self, message] {
        if (self)
            self->onReceiveAppMsg(message);
    });
}

void GiftBoxViewController::onReceiveAppMsg(const ChatMsgPtr& message)
{
    if (!message || message->appId != kGiftAppId || message->appCode != kGiftAppCode)
        return;
    hideLoadMoreView();
    const QPointer<GiftBoxViewController> self(this);
    dispatch_async_counted(platform::DispatchQueue::global(), [self, message] {
        std::optional<BpGiveItem> gift = decodeChatMsgToBpGiveItem(message, true);
        // An unreadable gift is acknowledged all the same: nothing would ever show it.
        if (const auto acknowledger = AppMsgAcknowledger::current())
            acknowledger->AckAppMsgWithId(message->dbId, kGiftAppId, kGiftAppCode);
        if (!gift)
            return;
        dispatch_async_counted(platform::DispatchQueue::main(), [self, row = std::make_shared<BpGiveItem>(std::move(*gift))] {
            if (!self)
                return;
            row->receivedAt = self->startTimeTicker();
            self->m_giftInfoArray.prepend(row);
            if (self->m_tableView)
                self->m_tableView->reloadData();
        });
    });
    m_lastMsg->store(message);
}

std::optional<BpGiveItem> GiftBoxViewController::decodeChatMsgToBpGiveItem(const ChatMsgPtr& message, bool isFromServer)
{
    const auto notice = message ? AppMsg::parseAppMsgFromChatMsg(message->text) : nullptr;
    if (!notice)
        return std::nullopt;
    const QVariantMap body = ChatMsgProcess::dictionaryWithAppMsg(notice->sMsgBody).value_or(QVariantMap());
    BpGiveItem gift;
    gift.tuid = safeObjectForKey(body, QStringLiteral("uid")).toULongLong();
    gift.itemtype = safeObjectForKey(body, QStringLiteral("itemtype")).toLongLong();
    gift.amount = safeObjectForKey(body, QStringLiteral("count")).toLongLong();
    gift.message = safeObjectForKey(body, QStringLiteral("message")).toString();
    gift.voiceurl = safeObjectForKey(body, QStringLiteral("voiceurl")).toString();
    gift.updatetime = safeObjectForKey(body, QStringLiteral("updatetime")).toULongLong();
    if (!gift.voiceurl.isEmpty())
        gift.voicefilename = md5String16(gift.voiceurl);
    gift.servertime = isFromServer ? safeObjectForKey(body, QStringLiteral("servertime")).toULongLong()
                                   : std::uint64_t(platform::Clock::sharedPtr()->nowMSecsSinceEpoch() / 1000) * 1000000;
    backpack_gift::prepareGiftForDisplay(gift);
    return gift;
}

// MARK: the unread count

void GiftBoxViewController::displayGiftBox()
{
    if (backpack_gift::giftRedPoint() <= 0) {
        m_lastMsg->store(nullptr);
        return;
    }
    const std::weak_ptr<LastMsgSlot> slot = m_lastMsg;
    dispatch_async_counted(platform::DispatchQueue::global(), [slot] {
        if (const auto acknowledger = AppMsgAcknowledger::current())
            acknowledger->AckAppMsgWithAppId(kGiftAppId, kGiftAppCode);
        const ChatMsgPtr newest = MsgDao::instance().getLastAppMsg(kGiftAppId, kGiftAppCode);
        if (const auto target = slot.lock())
            rememberNewer(*target, newest);
    });
}

void GiftBoxViewController::loadGiftDataForIM()
{
    const std::weak_ptr<LastMsgSlot> slot = m_lastMsg;
    const QPointer<GiftBoxViewController> self(this);
    dispatch_async_counted(platform::DispatchQueue::global(), [self, slot, known = m_appInfo] {
        AppInfoPtr info = known;
        if (!info) {
            if (const auto center = InterfaceFactory::factory().interfaceFor<ApplicationCenterInteface>(
                    InterfaceFactory::kApplicationCenterInteface))
                info = center->getAppInfoByID(kGiftAppId, kGiftAppCode);
        }
        const QString title = info ? info->name : appText(QStringLiteral("AppMsgViewController_lb_Title_UnknowApp"));
        if (const auto acknowledger = AppMsgAcknowledger::current())
            acknowledger->AckAppMsgWithAppId(kGiftAppId, kGiftAppCode);
        const ChatMsgPtr newest = MsgDao::instance().getLastAppMsg(kGiftAppId, kGiftAppCode);
        if (const auto target = slot.lock())
            rememberNewer(*target, newest);
        dispatch_async_counted(platform::DispatchQueue::main(), [self, info, title] {
            if (!self)
                return;
            self->m_appInfo = info;
            self->navigationHeader()->setupTitle(title);
            backpack_gift::setGiftRedPoint(0);
        });
    });
}

void GiftBoxViewController::modifyCurRecentList()
{
    if (m_recentListModified)
        return;
    if (viewType == 0 && backpack_gift::giftRedPoint() > 0)
        return;
    const ChatMsgPtr last = m_lastMsg->load();
    if (!last)
        return;
    m_recentListModified = true;
    UiNotification event = UiNotification::initWithCode(kAppMsgScreenClosedEvent, 200);
    event.setExData(QVariant::fromValue(last));
    event.postNotification();
}

// MARK: voice greetings

GiftBoxCell* GiftBoxViewController::cellForGift(const GiftPtr& gift) const
{
    const qsizetype row = m_giftInfoArray.indexOf(gift);
    if (row < 0 || !m_tableView)
        return nullptr;
    return dynamic_cast<GiftBoxCell*>(m_tableView->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(int(row), 0)));
}

void GiftBoxViewController::onPlayAudio(GiftBoxCell* cell)
{
    if (m_playManager && m_playManager->isPlaying())
        stopPlayAudio();
    const NSIndexPath path = m_tableView ? m_tableView->indexPathForCell(cell) : NSIndexPath();
    if (!path.isValid() || path.row() >= m_giftInfoArray.size())
        return;
    const GiftPtr gift = m_giftInfoArray.at(path.row());
    if (gift == m_playItem) {
        m_playItem.reset(); // a second tap stops the greeting
        return;
    }
    m_playItem = gift;
    if (hasWav(*gift))
        playAudio(wavPathOf(*gift));
    else
        downloadAudioMessage(gift);
}

void GiftBoxViewController::downloadAudioMessage(const GiftPtr& gift)
{
    if (m_hoAudioMessage)
        m_hoAudioMessage->cancel();
    ProgressHUDEx::instance().showMsg(QStringLiteral("下载中..."), true, 0);
    const QPointer<GiftBoxViewController> self(this);
    m_hoAudioMessage = BackpackNetRequest::netReqDownloadAudioFileWithURL(
        gift->voiceurl, [self, gift](const BackpackNetRequest::OperationPtr&, const QString& error, bool success,
                                     const QByteArray& data) {
            if (!self)
                return;
            self->m_hoAudioMessage.reset();
            ProgressHUDEx::instance().hide(true);
            if (!success) {
                if (!error.isEmpty())
                    NotifyHUD::presentErrorNotify(error);
                return;
            }
            const QString amrPath = AudioAmrFilePathByKey(gift->voicefilename);
            if (amrPath.isEmpty() || !writeAtomically(amrPath, data) || !AudioUtil::convertToWavByKey(gift->voicefilename))
                return;
            QFile::remove(amrPath);
            if (GiftBoxCell* cell = self->cellForGift(gift))
                cell->voiceImageView()->setImage(UIImage::imageNamed(QStringLiteral("giftbox_cell_voice3.png")));
            self->playAudio(wavPathOf(*gift));
        });
    // Nobody logged in: nothing was sent and no block will come.
    if (!m_hoAudioMessage)
        ProgressHUDEx::instance().hide(false);
}

void GiftBoxViewController::playAudio(const QString& path)
{
    if (m_playItem) {
        if (!m_giftInfoArray.contains(m_playItem)) {
            if (m_playManager)
                m_playManager->stopPlayAudio();
            return;
        }
        if (GiftBoxCell* cell = cellForGift(m_playItem))
            cell->voiceImageView()->startAnimating();
    }
    if (!m_playManager) {
        m_playManager = std::make_unique<AudioPlayManager>();
        m_playerBridge = std::make_shared<PlayerBridge>(this);
        m_playManager->setDelegate(m_playerBridge);
    }
    m_playManager->playAudio(path);
}

void GiftBoxViewController::stopPlayAudio()
{
    if (m_playItem) {
        if (!m_giftInfoArray.contains(m_playItem)) {
            if (m_playManager)
                m_playManager->stopPlayAudio();
            return;
        }
        if (GiftBoxCell* cell = cellForGift(m_playItem); cell && cell->voiceImageView())
            cell->voiceImageView()->stopAnimating();
    }
    if (m_playManager)
        m_playManager->stopPlayAudio();
}

void GiftBoxViewController::audioPlayManagerStopped()
{
    stopPlayAudio();
    m_playItem.reset();
}

// MARK: row actions

void GiftBoxViewController::onThankGiftAction(std::uint64_t uid, std::int64_t itemType)
{
    const auto im = InterfaceFactory::factory().interfaceFor<IMInterface>(InterfaceFactory::kImInterface);
    if (!im)
        return;
    const QVariantMap thankParam{{QStringLiteral("itemType"), QVariant::fromValue(itemType)},
                                 {QStringLiteral("uid"), QVariant::fromValue(uid)},
                                 {QStringLiteral("thankType"), 1}};
    if (UIViewController* chat = im->createFlowerThanksChatController(uid, thankParam))
        zq_pushViewController(this, chat, true);
}

void GiftBoxViewController::onReturnGiftAction(std::uint64_t uid)
{
    auto* list = ZqBaseViewController::create<MyBackpackViewController>();
    list->type = 1;
    list->uid = uid;
    zq_pushViewController(this, list, true);
}

void GiftBoxViewController::onOpenPersonHomeViewController(std::uint64_t uid)
{
    const auto home = std::dynamic_pointer_cast<PersonalHomeInterfaceInstance>(InterfaceFactory::factory().personalHomeInterface());
    if (!home)
        return;
    if (UIViewController* page = home->createYbQXVwCtrlPeopleHome(uid, QString()))
        zq_pushViewController(this, page, true);
}
