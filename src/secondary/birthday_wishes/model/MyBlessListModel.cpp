#include "secondary/birthday_wishes/model/MyBlessListModel.h"

#include "secondary/birthday_wishes/model/detail/BirthdayRecordFields.h"

BlessUserModel BlessUserModel::initFromDictionary(const QVariantMap& dictionary)
{
    BlessUserModel user;
    birthday_records::assignPresent<BlessUserModel>(user, dictionary,
                                                    {{u"uid", &BlessUserModel::qwUid},
                                                     {u"username", &BlessUserModel::strUserName},
                                                     {u"workid", &BlessUserModel::qwWorkId},
                                                     {u"addtime", &BlessUserModel::qwAddTime}});
    return user;
}

MyBlessListModel MyBlessListModel::initFromDictionary(const QVariantMap& dictionary)
{
    MyBlessListModel list;
    birthday_records::assignPresent<MyBlessListModel>(list, dictionary,
                                                      {{u"code", &MyBlessListModel::swResultCode},
                                                       {u"msg", &MyBlessListModel::strMsg},
                                                       {u"total", &MyBlessListModel::qwTotal},
                                                       {u"updatetime", &MyBlessListModel::qwUpdateTime}});
    list.blessUsers = birthday_records::presentList<BlessUserModel>(dictionary, QStringLiteral("bless_users"));
    return list;
}
