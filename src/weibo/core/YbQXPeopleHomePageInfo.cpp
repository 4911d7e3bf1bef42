#include "weibo/core/YbQXPeopleHomePageInfo.h"

#include "weibo/core/detail/WeiboJsonRead.h"

using namespace Qt::StringLiterals;
using weibo_detail::int32Of;

std::shared_ptr<YbQXPeopleHomePageInfo> YbQXPeopleHomePageInfo::instanceFromJsonOfHomePageInfo(const QVariantMap& reply)
{
    auto info = std::make_shared<YbQXPeopleHomePageInfo>();
    info->_id = weibo_detail::unsignedOf(reply, u"uid"_s);
    // A null name (textOf gives a null text) shows as an empty one.
    info->nickName = weibo_detail::textOf(reply, u"nickname"_s);
    if (info->nickName.isNull())
        info->nickName = u""_s;
    info->topic_count = quint64(int32Of(reply, u"topics"_s));
    info->latest_tid = quint64(int32Of(reply, u"latest_tid"_s));
    info->top_tid = quint64(int32Of(reply, u"top_tid"_s));
    info->follow_count = quint64(int32Of(reply, u"idols"_s));
    info->fans_count = quint64(int32Of(reply, u"fans"_s));
    info->favs_count = quint64(int32Of(reply, u"favs"_s));
    info->is_following = quint64(int32Of(reply, u"is_following"_s));
    return info;
}

std::shared_ptr<YbQXPeopleSignResult> YbQXPeopleSignResult::instanceFromJsonOfSignResult(const QVariantMap& result)
{
    auto sign = std::make_shared<YbQXPeopleSignResult>();
    const auto number = [&](const QString& key) {
        const QVariant value = result.value(key);
        return value.canConvert<double>() ? value.toDouble() : 0.0;
    };
    sign->addcoin = number(u"addcoin"_s);
    sign->alumnus_coin = number(u"alumnus_coin"_s);
    return sign;
}
