#pragma once

#include <QString>
#include <QtGlobal>

// The mention markup every microblog caller writes (cards, rows, the editor). A name loses its
// "<" and ">" before it goes in, so a name can neither end the markup nor add any.
namespace weibo_markup {

// "<M 42>@name</M>".
QString mention(quint64 uid, const QString& name);
// "<M 42>@name:</M> ", the forwarder in front of a forwarded text.
QString forwardPrefix(quint64 uid, const QString& name);
// The name without "<" and ">".
QString markupSafeName(const QString& name);

} // namespace weibo_markup
