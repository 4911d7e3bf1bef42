#include "secondary/birthday_wishes/model/BirthRemindList.h"

#include "secondary/birthday_wishes/model/detail/BirthdayRecordFields.h"

BirthRemindUser BirthRemindUser::initFromDictionary(const QVariantMap& dictionary)
{
    BirthRemindUser user;
    birthday_records::assignPresent<BirthRemindUser>(user, dictionary,
                                                     {{u"uid", &BirthRemindUser::qwUid},
                                                      {u"type", &BirthRemindUser::swType},
                                                      {u"username", &BirthRemindUser::strUserName},
                                                      {u"workid", &BirthRemindUser::qwWorkId},
                                                      {u"birthday", &BirthRemindUser::strBirthday}});
    return user;
}

BirthRemindList BirthRemindList::initFromDictionary(const QVariantMap& dictionary)
{
    BirthRemindList list;
    birthday_records::assignPresent<BirthRemindList>(list, dictionary,
                                                     {{u"code", &BirthRemindList::swResultCode},
                                                      {u"msg", &BirthRemindList::strMsg},
                                                      {u"updatetime", &BirthRemindList::qwUpdateTime}});
    list.remindUsers = birthday_records::presentList<BirthRemindUser>(dictionary, QStringLiteral("remind_users"));
    return list;
}
