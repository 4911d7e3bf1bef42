#pragma once

// What the square's post, comment and reply records share when they are built from the forum's
// records and pages, and when their JSON forms are read.

#include "square/model/PostInfo.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

namespace square_model_detail {

// "≪" and "≫" as the forum sends them stand for the book-title marks "《" and "》".
QString withBookTitleMarks(QString text);

// The author of a comment or reply; an empty user when the forum sent none.
std::shared_ptr<ReplyUserInfo> replyUserOf(const std::optional<ForumUserInfo>& forumUser);

// The "user" key of a comment's or reply's JSON form: a dictionary read into `field`, anything
// else leaves it as it is.
template<typename T>
ZEBJSONProperty<T> replyUserProperty(std::shared_ptr<ReplyUserInfo> T::*field)
{
    QString key = QStringLiteral("user");
    QString path = key;
    return {std::move(key), std::move(path), [field](T& model, const QVariant& value) {
                if (value.metaType().id() == QMetaType::QVariantMap)
                    model.*field = square_json::replyUserFromJSON(value.toMap());
                return true;
            }};
}

// Each present item of a forum list made into a record, in order; a missing item is left out.
template<typename Items, typename Make>
auto mapItems(const Items& items, Make make)
{
    QList<decltype(make(*items.front()))> mapped;
    for (const auto& item : items) {
        if (item)
            mapped << make(*item);
    }
    return mapped;
}

// The cursors and counts of a forum list page, which a comment or reply page keeps as they are.
template<typename Page, typename ForumPage>
void copyPageCounts(Page& page, const ForumPage& forumPage)
{
    page.total = forumPage.total;
    page.count = forumPage.count;
    page.maxActive = forumPage.maxTs;
    page.minActive = forumPage.minTs;
}

} // namespace square_model_detail
