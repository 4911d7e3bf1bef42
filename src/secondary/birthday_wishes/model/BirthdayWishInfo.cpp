#include "secondary/birthday_wishes/model/BirthdayWishInfo.h"

#include "secondary/birthday_wishes/model/detail/BirthdayRecordFields.h"

BirthdayWishInfo BirthdayWishInfo::initFromDictionary(const QVariantMap& dictionary)
{
    BirthdayWishInfo info;
    birthday_records::assignAll<BirthdayWishInfo>(info, dictionary,
                                                  {{u"code", &BirthdayWishInfo::resultCode},
                                                   {u"msg", &BirthdayWishInfo::message},
                                                   {u"uid", &BirthdayWishInfo::uid},
                                                   {u"blesscount", &BirthdayWishInfo::blessCount},
                                                   {u"exp", &BirthdayWishInfo::exp},
                                                   {u"money", &BirthdayWishInfo::money},
                                                   {u"updatetime", &BirthdayWishInfo::updateTime}});
    return info;
}
