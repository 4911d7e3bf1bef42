#include "secondary/birthday_wishes/remind/BirthdayRemindMsg.h"

#include "secondary/birthday_wishes/net/BirthdayWishesRequestManager.h"

#include "app_center/net/AppMsgNet.h"
#include "foundation/category/StringExt.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/event/UiNotification.h"
#include "message/ChatMsgProcess.h"
#include "message/db/MsgDao.h"
#include "user/core/CurUserInfo.h"

#include "platform/Clock.h"
#include "platform/Format.h"
#include "platform/Log.h"
#include "platform/UserDefaults.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Posted by the shell's update check when the application returns to the foreground on a new day.
const QString kEnterForegroundAndCrossDay = u"EnterForegroundAndCrossDay"_s;
constexpr qint16 kReplyOk = 200;
constexpr qint64 kRemindAheadDays = 5;
constexpr quint32 kAppMessageType = 100;
constexpr quint32 kTextSubType = 1;

QString compactJson(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// The current user's key in "BirthdayRemindLastTime".
QString currentUserKey()
{
    return md5String16(QString::number(CurUserInfo::instance().qwUid()));
}

bool sameMonthAndDay(const QDate& first, const QDate& second)
{
    return first.month() == second.month() && first.day() == second.day();
}

} // namespace

BirthdayRemindMsg& BirthdayRemindMsg::sharedBirthdayRemindMsg()
{
    static BirthdayRemindMsg* const instance = new BirthdayRemindMsg; // never released
    return *instance;
}

BirthdayRemindMsg::BirthdayRemindMsg() : m_queue(platform::DispatchQueue::createSerial(u"BirthdayRemindMsg.queue"_s))
{
    m_crossDayObservation = platform::NotificationCenter::defaultCenter().addObserver(
        kEnterForegroundAndCrossDay, [this](const platform::Notification& notification) {
            notifyEnterForegroundAndCrossDay(notification);
        });
}

void BirthdayRemindMsg::getBirthdayRemindList()
{
    dispatch_async_counted(m_queue, [this] { remind(); });
}

void BirthdayRemindMsg::notifyEnterForegroundAndCrossDay(const platform::Notification& /*notification*/)
{
    getBirthdayRemindList();
}

bool BirthdayRemindMsg::isDateReminded(const QDateTime& date)
{
    const QVariant remembered =
        platform::UserDefaults::standardUserDefaults().objectForKey(kLastRemindTimeKey).toMap().value(currentUserKey());
    if (!remembered.isValid())
        return false;
    return QDateTime::fromSecsSinceEpoch(remembered.toLongLong()).date() == date.toLocalTime().date();
}

void BirthdayRemindMsg::saveLastRemindTime(std::uint64_t seconds)
{
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    QVariantMap remembered = defaults.objectForKey(kLastRemindTimeKey).toMap();
    remembered.insert(currentUserKey(), QVariant::fromValue<qint64>(static_cast<qint64>(seconds)));
    defaults.setObject(remembered, kLastRemindTimeKey);
    if (const platform::Status written = defaults.synchronize(); !written)
        LOG_WARN(u"birthday reminders: the reminded day is not written: %@", written.error().localizedDescription());
}

ChatMsgPtr BirthdayRemindMsg::makeChatMs(const QString& body) const
{
    auto message = std::make_shared<ChatMsg>();
    message->toUid = CurUserInfo::instance().qwUid();
    message->setTime(static_cast<quint32>(lastUpdateTime()));
    message->type = kAppMessageType;
    message->subType = kTextSubType;
    message->appId = kBirthdayAppId;
    message->appCode = kBirthdayRemindAppCode;
    message->multiDesc = u""_s;
    message->omsId = 0;
    message->isAck = true;
    // Serialised, so that no quote or backslash of a name or sentence can break out of its value.
    message->text = compactJson(QJsonObject{{u"appid"_s, qint64(kBirthdayAppId)},
                                            {u"permcode"_s, kBirthdayRemindAppCode},
                                            {u"msgtype"_s, 0},
                                            {u"msgbody"_s, body},
                                            {u"msgobject"_s, QJsonValue::Null}});
    ChatMsgProcess::decodeMessageContent(message);
    return message;
}

QString BirthdayRemindMsg::reminderBody(const QString& sentence, std::uint64_t uid, const QString& name)
{
    return compactJson(QJsonObject{{u"content"_s, sentence}, {u"uid"_s, QString::number(uid)}, {u"name"_s, name}});
}

bool BirthdayRemindMsg::saveMsg(const QString& sentence, std::uint64_t uid, const QString& name) const
{
    return MsgDao::instance().addChatMsg(makeChatMs(reminderBody(sentence, uid, name)));
}

void BirthdayRemindMsg::sendRecentListChatMsg(const QString& summary) const
{
    UiNotification event = UiNotification::initWithCode(AppMsgNet::kAppMsgArrivedEvent, 200);
    event.setExData(QVariant::fromValue(makeChatMs(summary)));
    event.postNotification();
}

void BirthdayRemindMsg::remind()
{
    if (isDateReminded(platform::Clock::sharedPtr()->now()))
        return;
    const std::optional<BirthRemindList> list = BirthdayWishesRequestManager::sharedManager()->getBirthRemindList();
    if (!list || list->swResultCode != kReplyOk)
        return; // nothing remembered: the next trigger asks again
    remindWithList(*list);
}

void BirthdayRemindMsg::remindWithList(const BirthRemindList& list)
{
    const QDateTime listTime = QDateTime::fromSecsSinceEpoch(list.qwUpdateTime);
    if (isDateReminded(listTime))
        return;
    // The list's day counts as reminded from here on, whatever follows.
    const auto updateTime = static_cast<std::uint64_t>(list.qwUpdateTime);
    saveLastRemindTime(updateTime);
    m_lastUpdateTime.store(updateTime);

    const QDate day = listTime.date();
    const QDate ahead = day.addDays(kRemindAheadDays);
    const QList<BirthRemindUser> users = list.remindUsers.value_or(QList<BirthRemindUser>());
    QString summary;
    // From the last entry to the first, so the summary, built from the front, keeps list order.
    for (auto user = users.crbegin(); user != users.crend(); ++user) {
        const QDate birthday = QDate::fromString(user->strBirthday, u"yyyyMMdd"_s);
        if (!birthday.isValid())
            continue;
        const bool fiveDaysAhead = user->swType == 1 && sameMonthAndDay(birthday, ahead);
        if (!fiveDaysAhead && !sameMonthAndDay(birthday, day))
            continue;
        const QString sentence = fiveDaysAhead
                                     ? platform::format(kFiveDaysAheadSentence, birthday.month(), birthday.day(), user->strUserName)
                                     : platform::format(kTodaySentence, user->strUserName);
        if (!saveMsg(sentence, static_cast<std::uint64_t>(user->qwUid), user->strUserName))
            LOG_WARN(u"birthday reminders: the reminder of %@ is not stored", user->qwUid);
        summary.prepend(user->strUserName + u"，"_s);
    }
    if (summary.isEmpty())
        return;
    summary.chop(1);
    sendRecentListChatMsg(summary + u"生日"_s);
}
