#include "secondary/birthday_wishes/model/BirthdayUserInfo.h"

#include "secondary/birthday_wishes/model/detail/BirthdayRecordFields.h"

BirthdayUserData BirthdayUserData::initFromDictionary(const QVariantMap& dictionary)
{
    BirthdayUserData data;
    birthday_records::assignAll<BirthdayUserData>(data, dictionary,
                                                  {{u"birthday", &BirthdayUserData::birthday},
                                                   {u"blesscount", &BirthdayUserData::blessCount},
                                                   {u"isblessed", &BirthdayUserData::isBlessed}});
    return data;
}

BirthdayUserInfo BirthdayUserInfo::initFromDictionary(const QVariantMap& dictionary)
{
    BirthdayUserInfo info;
    birthday_records::assignAll<BirthdayUserInfo>(info, dictionary,
                                                  {{u"code", &BirthdayUserInfo::resultCode},
                                                   {u"msg", &BirthdayUserInfo::message},
                                                   {u"uid", &BirthdayUserInfo::uid},
                                                   {u"updatetime", &BirthdayUserInfo::updateTime}});
    const QVariant data = birthday_records::presentValue(dictionary, QStringLiteral("data"));
    if (data.isValid())
        info.data = BirthdayUserData::initFromDictionary(data.toMap());
    return info;
}
