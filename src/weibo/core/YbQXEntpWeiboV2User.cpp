#include "weibo/core/YbQXEntpWeiboV2User.h"

#include "weibo/core/detail/WeiboJsonRead.h"

using namespace Qt::StringLiterals;
using namespace weibo_detail;

std::shared_ptr<YbQXEntpWeiboV2User> YbQXEntpWeiboV2User::initWithDictionary(const QVariantMap& dictionary)
{
    auto user = empty();
    user->uid = unsignedOf(dictionary, u"uid"_s);
    user->nickname = textOf(dictionary, u"nickname"_s);
    user->gender = int32Of(dictionary, u"gender"_s);
    user->sysavatar = hasValue(dictionary, u"sysavatar"_s) ? qint64(unsignedOf(dictionary, u"sysavatar"_s)) : -1;
    return user;
}

std::shared_ptr<YbQXEntpWeiboV2User> YbQXEntpWeiboV2User::empty()
{
    return std::make_shared<YbQXEntpWeiboV2User>();
}
