#include "shell/browser/ZqWebPageInspection.h"

#include <QStringList>

namespace zq_web_page {

const QString kBackgroundColorScript = QStringLiteral(
    "window.getComputedStyle(document.body,null).getPropertyValue('background-color');");
const QString kViewportScript = QStringLiteral(
    "(function() {var metaTags = document.getElementsByTagName('meta');for (i=0; i<metaTags.length; i++) "
    "{if (metaTags[i].name=='viewport') {return metaTags[i].getAttribute('content');}}})()");

namespace {
// What the platform's integer reading of a text gives: leading digits, 0 when there are none.
int leadingInteger(const QString& text)
{
    qsizetype end = 0;
    if (end < text.size() && (text[end] == u'-' || text[end] == u'+'))
        ++end;
    while (end < text.size() && text[end].isDigit())
        ++end;
    return text.left(end).toInt();
}
} // namespace

QColor backgroundColorFromComputedStyle(const QString& value)
{
    if (value.isEmpty() || !value.contains(u"rgb"))
        return Qt::white;
    QString numbers = value;
    for (const auto* token : {u"rgba", u"rgb", u"(", u")", u" "})
        numbers.remove(QString::fromUtf16(token));
    const QStringList parts = numbers.split(u',');
    if (parts.size() < 3)
        return Qt::white;
    if (parts.size() > 3 && leadingInteger(parts[3]) == 0)
        return Qt::white;
    return QColor(leadingInteger(parts[0]), leadingInteger(parts[1]), leadingInteger(parts[2]));
}

bool widthIsDynamicFromViewport(const QString& content)
{
    if (content.isEmpty())
        return false;
    QString compact = content;
    compact.remove(u' ');
    compact = compact.toLower();
    for (const auto* marker : {u"maximum-scale=1", u"user-scalable=no", u"width=device-width", u"initial-scale=1"}) {
        if (compact.contains(QString::fromUtf16(marker)))
            return true;
    }
    return false;
}

} // namespace zq_web_page
