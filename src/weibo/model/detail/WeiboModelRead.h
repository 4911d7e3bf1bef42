#pragma once

#include "weibo/core/YbQXEntpWeiboV2User.h"

#include "richtext/STDocument.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <memory>

// Pieces shared by the microblog's model constructors. Stateless; any thread.
namespace weibo_detail {

// The value under the key, nothing for an absent key or a null (without a log line: a nested
// value that may be absent is no fault).
QVariant safeObjectForKeyQuietly(const QVariantMap& dictionary, const QString& key);
// "≪" and "≫" as "《" and "》".
QString withBookTitleMarks(QString text);
// "来自 " and the "from_string"; a null text when the reply names no source.
QString sourceLine(const QVariantMap& dictionary);
// The user of a nested value; an empty user for a value that is no dictionary.
YbQXEntpWeiboV2UserPtr userOf(const QVariant& value);
// A new document over the parsed text.
std::shared_ptr<STDocument> documentOf(const QString& text, bool isLongArticle);

} // namespace weibo_detail
