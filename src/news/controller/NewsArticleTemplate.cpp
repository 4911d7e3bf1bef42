#include "news/controller/NewsArticleTemplate.h"

#include "platform/Bundle.h"

#include <QDateTime>
#include <QFile>
#include <QTimeZone>

using namespace Qt::StringLiterals;

QString NewsArticleTemplate::templateText()
{
    QFile file(platform::Bundle::mainBundle().pathForResource(u"shownews"_s, u"html"_s, u"html"_s));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

QString NewsArticleTemplate::escaped(const QString& text)
{
    QString out = text;
    out.replace(u'&', u"&amp;"_s);
    out.replace(u'<', u"&lt;"_s);
    out.replace(u'>', u"&gt;"_s);
    out.replace(u'"', u"&quot;"_s);
    out.replace(u'\'', u"&#39;"_s);
    return out;
}

QString NewsArticleTemplate::fill(const QString& templateText, const QString& title, const QString& body, quint64 timeMs,
                                  const QString& source, const QTimeZone& zone)
{
    // Whole seconds: the remainder of the milliseconds is dropped.
    const QDateTime published = QDateTime::fromSecsSinceEpoch(qint64(timeMs / 1000), zone);
    QString html = templateText;
    html.replace(u"[-kTheTitle-]"_s, escaped(title));
    html.replace(u"[-kTheBody-]"_s, body);
    html.replace(u"[-kThePTime-]"_s, escaped(published.toString(u"yyyy.MM.dd"_s)));
    html.replace(u"[-kTheSource-]"_s, escaped(source));
    return html;
}
