#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

// The two calls an article's script makes through the browser's bridge, checked before the page
// acts on them: the page's script is the server's HTML and may send anything.
namespace NewsScriptCalls {

inline const QString kImagesOpen = QStringLiteral("onNativeNewsImagesOpen");
inline const QString kArticleOpen = QStringLiteral("onNativeNewsArticleOpen");

struct Picture {
    QString url;
    std::optional<QString> desc; // only when the call gave text
};

// "param1" a list of {"image", "desc"}, "param2" the 1-based position of the tapped picture.
struct ImagesOpen {
    QList<Picture> pictures; // the http and https ones, in order; never empty
    qint64 photoIndex = 0;   // 0-based, inside the list
};
// Objects whose "image" is not an http or https URL are dropped; "param2" is an integer or its
// decimal text (missing: 1), clamped to the pictures kept. None when no picture is left or
// "param1" is no list.
std::optional<ImagesOpen> imagesOpen(const QVariantMap& parameters);

// "param1" {"title", "aid", "cate"}.
struct ArticleOpen {
    QString title;
    QString aid; // decimal digits
    qint64 cate = 0;
};
// None unless "title" is text, "aid" decimal digits (as text or a non-negative integer) and
// "cate" an integer.
std::optional<ArticleOpen> articleOpen(const QVariantMap& parameters);

} // namespace NewsScriptCalls
