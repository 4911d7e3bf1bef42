#pragma once

#include <QString>

namespace message_html {

// Text placed in HTML, in content or in an attribute: "&" first, so an entity the user typed
// shows as typed, then the characters that would end a tag or an attribute.
inline QString escapeForHtml(QString text)
{
    text.replace(u'&', QStringLiteral("&amp;"));
    text.replace(u'<', QStringLiteral("&lt;"));
    text.replace(u'>', QStringLiteral("&gt;"));
    text.replace(u'"', QStringLiteral("&quot;"));
    return text;
}

} // namespace message_html
