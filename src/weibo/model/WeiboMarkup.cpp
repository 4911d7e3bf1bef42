#include "weibo/model/WeiboMarkup.h"

using namespace Qt::StringLiterals;

namespace weibo_markup {

QString markupSafeName(const QString& name)
{
    QString safe = name;
    safe.remove(u'<');
    safe.remove(u'>');
    return safe;
}

QString mention(quint64 uid, const QString& name)
{
    return u"<M %1>@%2</M>"_s.arg(QString::number(uid), markupSafeName(name));
}

QString forwardPrefix(quint64 uid, const QString& name)
{
    return u"<M %1>@%2:</M> "_s.arg(QString::number(uid), markupSafeName(name));
}

} // namespace weibo_markup
