#include "forum_sdk/model/ForumCoreRecords.h"

namespace forum {

std::vector<ZEBJSONProperty<ForumUserInfo>> RecordKeys<ForumUserInfo>::JSONKeyPathsByPropertyKey()
{
    return {key(QStringLiteral("uid"), QStringLiteral("uid"), &ForumUserInfo::uid),
            key(QStringLiteral("sysavatar"), QStringLiteral("sysavatar"), &ForumUserInfo::sysavatar),
            key(QStringLiteral("nickname"), QStringLiteral("nickname"), &ForumUserInfo::nickname)};
}

std::vector<ZEBJSONProperty<ForumPraiseInfo>> RecordKeys<ForumPraiseInfo>::JSONKeyPathsByPropertyKey()
{
    return {nestedValue(QStringLiteral("user"), QStringLiteral("user_info"), &ForumPraiseInfo::user),
            key(QStringLiteral("time"), QStringLiteral("timestamp"), &ForumPraiseInfo::time)};
}

std::vector<ZEBJSONProperty<ForumPraiseList>> RecordKeys<ForumPraiseList>::JSONKeyPathsByPropertyKey()
{
    return {key(QStringLiteral("total"), QStringLiteral("total"), &ForumPraiseList::total),
            key(QStringLiteral("count"), QStringLiteral("count"), &ForumPraiseList::count),
            key(QStringLiteral("maxTimestamp"), QStringLiteral("max_ts"), &ForumPraiseList::maxTimestamp),
            key(QStringLiteral("minTimestamp"), QStringLiteral("min_ts"), &ForumPraiseList::minTimestamp),
            nestedArray<ForumPraiseInfo>(QStringLiteral("praises"), QStringLiteral("users"), &ForumPraiseList::praises)};
}

std::vector<ZEBJSONProperty<ForumBussinesErrorInfo>> RecordKeys<ForumBussinesErrorInfo>::JSONKeyPathsByPropertyKey()
{
    ZEBJSONProperty<ForumBussinesErrorInfo> code{
        QStringLiteral("code"), QStringLiteral("code"), [](ForumBussinesErrorInfo& info, const QVariant& value) {
            qint64 number = 0;
            if (zeb::detail::assignJSONValue(number, value)) {
                info.code = QString::number(number);
                return true;
            }
            return zeb::detail::assignJSONValue(info.code, value);
        }};
    return {std::move(code), key(QStringLiteral("msg"), QStringLiteral("msg"), &ForumBussinesErrorInfo::msg)};
}

} // namespace forum
