// Fuzzes the birthday service's replies: the daily remind list with the reminder message of each
// person on it (as the reminders store them and the birthday application's screen reads them), the birthday
// users of the wishes screen, a user's birthday record, a wish's reply and the wishes received.
// A reminder decodes to the name, id and sentence it was made of: no name from the server can
// break out of its value.
#include "JsonReply.h"

#include "secondary/birthday_wishes/model/BirthUserListModel.h"
#include "secondary/birthday_wishes/model/BirthdayUserInfo.h"
#include "secondary/birthday_wishes/model/BirthdayWishInfo.h"
#include "secondary/birthday_wishes/model/MyBlessListModel.h"
#include "secondary/birthday_wishes/remind/BirthdayRemindMsg.h"

#include "message/ChatMsgProcess.h"
#include "message/content/MessageContentBirthdayRemind.h"

using fuzz::check;

namespace {

// A text that UTF-8 carries whole (no surrogate without its pair).
bool isWhole(const QString& text)
{
    return QString::fromUtf8(text.toUtf8()) == text;
}

void readRemindList(const QVariant& reply)
{
    const BirthRemindList list = BirthRemindList::initFromDictionary(reply.toMap());
    for (const BirthRemindUser& user : list.remindUsers.value_or(QList<BirthRemindUser>())) {
        const QString sentence = QStringLiteral("今天是@%1 的生日").arg(user.strUserName);
        const auto uid = static_cast<std::uint64_t>(user.qwUid);
        const ChatMsgPtr message = BirthdayRemindMsg::sharedBirthdayRemindMsg().makeChatMs(
            BirthdayRemindMsg::reminderBody(sentence, uid, user.strUserName));
        ChatMsgProcess::parseAppMsg(message, ChatMsgProcess::appTypeFromAppid(message->appId, message->appCode));
        const auto reminder = std::dynamic_pointer_cast<MessageContentBirthdayRemind>(message->content);
        check(reminder != nullptr);
        if (isWhole(user.strUserName))
            check(reminder->name == user.strUserName && reminder->content == sentence && reminder->uid == uid);
    }
}


} // namespace

const fuzz::ReplySetUp fuzz::kReplySetUp = fuzz::ReplySetUp::RichText;

const std::vector<fuzz::ReplyDecoder>& fuzz::replyDecoders()
{
    static const std::vector<ReplyDecoder> table = {
        readRemindList,
        [](const QVariant& reply) { (void)BirthUserListModel::initFromDictionary(reply.toMap()); },
        [](const QVariant& reply) { (void)BirthdayUserInfo::initFromDictionary(reply.toMap()); },
        [](const QVariant& reply) { (void)BirthdayWishInfo::initFromDictionary(reply.toMap()); },
        [](const QVariant& reply) { (void)MyBlessListModel::initFromDictionary(reply.toMap()); },
    };
    return table;
}
