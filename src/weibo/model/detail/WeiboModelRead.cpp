#include "weibo/model/detail/WeiboModelRead.h"

#include "weibo/model/YbQXEntpWeiboV2Friends.h"

#include "weibo/core/detail/WeiboJsonRead.h"

#include "foundation/category/SafeDictionary.h"

using namespace Qt::StringLiterals;

namespace weibo_detail {

QVariant safeObjectForKeyQuietly(const QVariantMap& dictionary, const QString& key)
{
    const auto found = dictionary.constFind(key);
    if (found == dictionary.constEnd() || isNullObject(*found))
        return {};
    return *found;
}

QString withBookTitleMarks(QString text)
{
    text.replace(QChar(0x226A), QChar(0x300A));
    text.replace(QChar(0x226B), QChar(0x300B));
    return text;
}

QString sourceLine(const QVariantMap& dictionary)
{
    const QString source = textOf(dictionary, u"from_string"_s);
    if (source.isNull())
        return {};
    return u"来自 "_s + source;
}

YbQXEntpWeiboV2UserPtr userOf(const QVariant& value)
{
    if (value.metaType().id() != QMetaType::QVariantMap)
        return YbQXEntpWeiboV2User::empty();
    return YbQXEntpWeiboV2User::initWithDictionary(value.toMap());
}

std::shared_ptr<STDocument> documentOf(const QString& text, bool isLongArticle)
{
    auto document = std::make_shared<STDocument>();
    if (auto elements = YbQXEntpWeiboV2Friends::parseWeiboTopicMessage(text, isLongArticle))
        document->setChildElements(std::move(*elements));
    return document;
}

} // namespace weibo_detail
