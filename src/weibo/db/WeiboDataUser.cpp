#include "weibo/db/WeiboDataUser.h"

#include "weibo/core/detail/WeiboJsonRead.h"

using namespace Qt::StringLiterals;
using namespace weibo_detail;

std::shared_ptr<WeiboDataUser> WeiboDataUser::initWithDictionary(const QVariantMap& dictionary)
{
    auto user = std::make_shared<WeiboDataUser>();
    user->uid = unsignedOf(dictionary, u"uid"_s);
    user->nickname = textOf(dictionary, u"nickname"_s);
    user->gender = int32Of(dictionary, u"gender"_s);
    return user;
}
