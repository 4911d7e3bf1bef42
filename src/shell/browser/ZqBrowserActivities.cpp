#include "shell/browser/ZqBrowserActivities.h"

#include "shell/browser/ZqActivityViewController.h"
#include "shell/browser/ZqWebView.h"

#include "platform/Bundle.h"
#include "platform/Pasteboard.h"
#include "platform/Services.h"
#include "platform/UrlOpener.h"

#include <QUrlQuery>

namespace {

QString titleOf(const char* key)
{
    return platform::localizedString(QString::fromLatin1(key));
}

UIImage imageOf(const char* name)
{
    return UIImage::imageNamed(QString::fromLatin1(name));
}

// Starts closing the sheet and runs `then` once it has slid out.
void closeThen(ZqActivityViewController* sheet, std::function<void()> then = {})
{
    if (sheet)
        sheet->dismissViewControllerAnimated(true, std::move(then));
    else if (then)
        then();
}

} // namespace

ZqWebViewActionBaseActivity::ZqWebViewActionBaseActivity(const QString& title, const UIImage& image,
                                                         const UIImage& backgroundImage, ActionBlock actionBlock,
                                                         ZqWebView* webView)
    : ZqActivity(title, image, backgroundImage, std::move(actionBlock))
    , m_webView(webView)
{
    if (!this->actionBlock())
        setActionBlock([](ZqActivity*, ZqActivityViewController* sheet) { closeThen(sheet); });
}

ZqWebView* ZqWebViewActionBaseActivity::webView() const
{
    return m_webView;
}

ZqWebViewRefreshActivity::ZqWebViewRefreshActivity(ZqWebView* webView)
    : ZqWebViewActionBaseActivity(titleOf("ZqActivityViewController.activity.Refresh.title"), imageOf("Action_Refresh.png"),
                                  imageOf("Action_Button.png"), {}, webView)
{
    setActionBlock([](ZqActivity* activity, ZqActivityViewController* sheet) {
        const QPointer<ZqWebView> page = static_cast<ZqWebViewRefreshActivity*>(activity)->webView();
        closeThen(sheet, [page] {
            if (page)
                page->reload();
        });
    });
}

ZqSinaWeiboActivity::ZqSinaWeiboActivity()
    : ZqActivity(titleOf("ZqActivityViewController.activity.SinaWeibo.title"), imageOf("Action_Weibo.png"), UIImage(),
                 [](ZqActivity*, ZqActivityViewController* sheet) { closeThen(sheet); })
{
}

ZqCopyToPasteboardActivity::ZqCopyToPasteboardActivity()
    : ZqActivity(titleOf("ZqActivityViewController.activity.CopyURLToPasteboard.title"), imageOf("Action_Copy.png"),
                 imageOf("Action_Button.png"), [](ZqActivity* activity, ZqActivityViewController* sheet) {
                     const auto content = activity->content(sheet);
                     closeThen(sheet);
                     if (content && !content->url.isEmpty())
                         platform::Services::pasteboard()->setUrl(content->url);
                 })
{
}

ZqSafariActivity::ZqSafariActivity()
    : ZqActivity(titleOf("ZqActivityViewController.activity.Safari.title"), imageOf("Action_Safari.png"),
                 imageOf("Action_Button.png"), [](ZqActivity* activity, ZqActivityViewController* sheet) {
                     const auto content = activity->content(sheet);
                     closeThen(sheet);
                     if (content && content->url.isValid() && !content->url.isEmpty())
                         platform::Services::urlOpener()->openURL(content->url);
                 })
{
}

ZqChromeActivity::ZqChromeActivity()
    : ZqActivity(titleOf("ZqActivityViewController.activity.Chrome.title"), imageOf("Action_Chrome.png"), UIImage(),
                 [](ZqActivity* activity, ZqActivityViewController* sheet) {
                     const auto content = activity->content(sheet);
                     closeThen(sheet);
                     if (!content)
                         return;
                     const QUrl chrome = chromeURL(content->url);
                     if (!chrome.isEmpty())
                         platform::Services::urlOpener()->openURL(chrome);
                 })
{
}

bool ZqChromeActivity::isAvailableOnDevice() const
{
    return platform::Services::urlOpener()->canOpenURL(QUrl(QStringLiteral("googlechrome://")));
}

QUrl ZqChromeActivity::chromeURL(const QUrl& url)
{
    QString scheme;
    if (url.scheme() == u"http")
        scheme = QStringLiteral("googlechrome");
    else if (url.scheme() == u"https")
        scheme = QStringLiteral("googlechromes");
    else
        return {};
    const QString text = url.toString(QUrl::FullyEncoded);
    return QUrl(scheme + text.mid(text.indexOf(u':')));
}

ZqMailActivity::ZqMailActivity()
    : ZqActivity(titleOf("ZqActivityViewController.activity.Mail.title"), imageOf("Action_Mail.png"), UIImage(),
                 [](ZqActivity* activity, ZqActivityViewController* sheet) {
                     const auto content = activity->content(sheet);
                     closeThen(sheet, [content] {
                         platform::Services::urlOpener()->openURL(mailtoURL(content ? *content : ZqActivityUserInfo()));
                     });
                 })
{
}

QString ZqMailActivity::body(const QString& text, const QUrl& url)
{
    const QString link = url.isEmpty() ? QString() : url.toString(QUrl::FullyEncoded);
    if (!text.isEmpty() && !link.isEmpty())
        return text + u' ' + link;
    if (!text.isEmpty())
        return text;
    return link;
}

QUrl ZqMailActivity::mailtoURL(const ZqActivityUserInfo& content)
{
    QUrlQuery query;
    if (!content.subject.isEmpty())
        query.addQueryItem(QStringLiteral("subject"), QString::fromLatin1(QUrl::toPercentEncoding(content.subject)));
    const QString text = body(content.text, content.url);
    if (!text.isEmpty())
        query.addQueryItem(QStringLiteral("body"), QString::fromLatin1(QUrl::toPercentEncoding(text)));
    QUrl mail(QStringLiteral("mailto:"));
    mail.setQuery(query);
    return mail;
}

ZqMessageActivity::ZqMessageActivity()
    : ZqActivity(titleOf("ZqActivityViewController.activity.Message.title"), imageOf("Action_Message.png"), UIImage(),
                 [](ZqActivity*, ZqActivityViewController* sheet) { closeThen(sheet); })
{
}
