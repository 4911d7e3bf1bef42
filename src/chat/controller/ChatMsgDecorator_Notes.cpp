// The one-to-one conversation's title and its two notes: the friend-news card (stored) and
// the not-a-friend note (shown only).
#include "chat/controller/ChatMsgDecorator.h"

#include "chat/controller/MessageViewController.h"

#include "message/ChatMsgProcess.h"
#include "message/db/MsgDao.h"
#include "message/net/DynamicMsgNet.h"
#include "sns/core/SNSInterfaceInstance.h"
#include "user/core/UserInterface.h"

#include "ui_framework/view/ZqBaseNavigationHeader.h"

#include "foundation/category/DateExt.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/event/UiNotification.h"

#include "platform/Bundle.h"
#include "platform/Format.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

constexpr quint32 kNoteChatType = 0;
constexpr quint32 kNewsNoteType = 195;
constexpr quint32 kNoteSubType = 11;
constexpr std::chrono::seconds kNotFriendNoteDelay{1};

ChatMsgDecorator::FriendCheck& friendCheckHook()
{
    static ChatMsgDecorator::FriendCheck check;
    return check;
}

ChatMsgDecorator::FriendNewsSource& friendNewsHook()
{
    static ChatMsgDecorator::FriendNewsSource source;
    return source;
}

// The display name of a user record read on this (background) thread, or the id in decimal.
QString displayNameOf(quint64 uid)
{
    const auto users = UserInterface::singleton();
    const DetailUserInfoPtr info = users ? users->userInfoSyncWithUid(uid, nullptr) : nullptr;
    const QString name = info ? info->name() : QString();
    return name.isEmpty() ? QString::number(uid) : name;
}

QString compactJson(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

} // namespace

void ChatMsgDecorator::setFriendCheck(FriendCheck check)
{
    friendCheckHook() = std::move(check);
}

void ChatMsgDecorator::setFriendNewsSource(FriendNewsSource source)
{
    friendNewsHook() = std::move(source);
}

void ChatMsgDecorator::didEndLoadData()
{
    MessageContentDecorator::didEndLoadData();
    if (m_notesChecked)
        return;
    m_notesChecked = true;
    // Right after a login the stored friend groups may still be an earlier session's, or none
    // at all on a fresh installation: a friend would be told he is none. The notes wait for
    // this session's groups.
    const auto friends = SNSInterfaceInstance::singleton();
    if (!friends || friends->hasReadFriendGroups()) {
        addFriendNote();
        return;
    }
    m_friendGroupsObservation = observeEventOnMain(SNSInterfaceInstance::kFriendGroupsReadEvent, [this](const UiNotification&) {
        m_friendGroupsObservation.reset();
        addFriendNote();
    });
}

void ChatMsgDecorator::addFriendNote()
{
    const auto friends = SNSInterfaceInstance::singleton();
    const bool isFriend = friendCheckHook() ? friendCheckHook()(m_uid) : friends && friends->isFriendExist(m_uid);
    if (isFriend)
        addFriendNewsNote();
    else
        addNotFriendNote();
}

void ChatMsgDecorator::addNotFriendNote()
{
    const quint64 uid = m_uid;
    std::weak_ptr<MessageDecorator> weak = weak_from_this();
    dispatch_async_counted(platform::DispatchQueue::global(), [uid, weak] {
        auto note = std::make_shared<ChatMsg>();
        note->type = kNoteChatType;
        note->subType = kNoteSubType;
        note->fromUid = uid;
        note->friendUid = uid;
        note->isRead = true;
        note->setTime(quint32(platform::Clock::shared().now().toSecsSinceEpoch()));
        const QString content =
            platform::format(platform::localizedString(QStringLiteral("User_isnot_your_friend")), displayNameOf(uid));
        note->text = compactJson(QJsonObject{{QStringLiteral("content"), content}});
        ChatMsgProcess::decodeMessageContent(note);
        platform::Clock::shared().schedule(platform::DispatchQueue::main(),
                                           std::chrono::duration_cast<std::chrono::milliseconds>(kNotFriendNoteDelay),
                                           [weak, note] {
                                               if (auto self = weak.lock())
                                                   static_cast<ChatMsgDecorator&>(*self).addNewMessage(note);
                                           });
    });
}

std::optional<QVariantMap> ChatMsgDecorator::friendNewsSince(quint64 uid, quint64 checkTime)
{
    if (friendNewsHook())
        return friendNewsHook()(uid, checkTime);
    return DynamicMsgNet::instance()->getFriendDynamicMsgWithUid(QString::number(uid), double(checkTime));
}

ChatMsgPtr ChatMsgDecorator::makeFriendNewsNote(const QVariantMap& answer)
{
    const QString business = answer.value(QStringLiteral("business")).toString();
    QString titleKey;
    if (business == u"MICROBLOG")
        titleKey = QStringLiteral("User_update_microblog");
    else if (business == u"SIGNATURE")
        titleKey = QStringLiteral("User_update_signature");
    else
        return nullptr;
    const quint64 author = answer.value(QStringLiteral("uid")).toULongLong();
    const qint64 newsTime = answer.value(QStringLiteral("time")).toLongLong();
    const QString detail = answer.value(QStringLiteral("detail")).toString();
    const QString title = platform::format(platform::localizedString(titleKey), displayNameOf(author));

    auto note = std::make_shared<ChatMsg>();
    note->setTime(quint32(platform::Clock::shared().now().toSecsSinceEpoch()));
    note->fromUid = author;
    note->friendUid = author;
    note->type = kNewsNoteType;
    note->subType = kNoteSubType;
    note->isRead = true;
    QJsonObject text{{QStringLiteral("title"), title},
                     {QStringLiteral("detail"), detail},
                     {QStringLiteral("time"), DateExt::dynamicTime(QDateTime::fromSecsSinceEpoch(newsTime))},
                     {QStringLiteral("checkTime"), newsTime}};
    if (answer.contains(QStringLiteral("images")))
        text.insert(QStringLiteral("images"), QJsonArray::fromStringList(answer.value(QStringLiteral("images")).toStringList()));
    note->text = compactJson(text);
    ChatMsgProcess::decodeMessageContent(note);
    note->decodeText = business == u"MICROBLOG" ? title : detail;
    return note;
}

void ChatMsgDecorator::addFriendNewsNote()
{
    const quint64 uid = m_uid;
    dispatch_async_counted(platform::DispatchQueue::global(), [uid] {
        const ChatMsgPtr last = MsgDao::instance().getLastMicroblogSignificanceMsgWithId(uid);
        const quint64 checkTime =
            last ? quint64(QJsonDocument::fromJson(last->text.toUtf8()).object().value(QStringLiteral("checkTime")).toInteger()) : 0;
        const std::optional<QVariantMap> answer = friendNewsSince(uid, checkTime);
        if (!answer)
            return;
        // The store's event brings the stored note onto the screen.
        if (const ChatMsgPtr note = makeFriendNewsNote(*answer))
            MsgDao::instance().addChatMsg(note);
    });
}

void ChatMsgDecorator::setHeaderTitleName(quint64 uid)
{
    MessageViewController* screen = controller();
    if (!screen)
        return;
    screen->navigationHeader()->setupTitle(QString::number(uid));
    if (const auto users = UserInterface::singleton()) {
        QPointer<MessageViewController> guard = screen;
        users->userInfoWithUid(uid, [guard](const DetailUserInfoPtr& info, UserInfoCacheType, const std::optional<platform::Error>&) {
            if (!guard || !info)
                return;
            guard->navigationHeader()->setupTitle(info->name());
            guard->setTitleUserBirthday(info->strBirthDay);
        });
    }
    layoutAudioTelReceiverImageView();
}
