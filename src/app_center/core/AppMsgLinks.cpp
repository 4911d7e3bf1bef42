#include "app_center/core/AppMsgLinks.h"

#include "user/core/CurUserInfo.h"

namespace AppMsgLinks {

QString escapedForUrl(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text, "!*'();:@&=+$,/?#[]~"));
}

QUrl linkUrl(const QString& linkText)
{
    qsizetype begin = 0;
    qsizetype end = linkText.size();
    const auto isBlank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (begin < end && isBlank(linkText.at(begin)))
        ++begin;
    while (end > begin && isBlank(linkText.at(end - 1)))
        --end;
    if (begin == end)
        return {};
    const QString unescaped = QUrl::fromPercentEncoding(linkText.mid(begin, end - begin).toUtf8());
    return webUrl(escapedForUrl(unescaped));
}

QUrl businessUrl(const QString& bussUrl, const QString& bussId)
{
    const CurUserInfo& user = CurUserInfo::instance();
    QString filled = bussUrl;
    filled.replace(QStringLiteral("{SID}"), escapedForUrl(user.strSid()));
    filled.replace(QStringLiteral("{UID}"), QString::number(user.getCurUid()));
    filled.replace(QStringLiteral("{BUSSID}"), escapedForUrl(bussId));
    return webUrl(filled);
}

QUrl webUrl(const QString& text)
{
    const QUrl url = QUrl::fromEncoded(text.toUtf8(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != u"http" && scheme != u"https"))
        return {};
    return url;
}

} // namespace AppMsgLinks
