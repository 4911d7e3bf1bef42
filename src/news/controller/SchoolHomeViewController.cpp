#include "news/controller/SchoolHomeViewController.h"

#include "news/NewsInterface.h"

#include "user/core/CurUserInfo.h"

#include "shell/browser/ZqWebViewContentDecorator.h"
#include "shell/browser/ZqWebViewController.h"
#include "shell/browser/ZqWebViewControllerFactory.h"
#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/UINavigationController.h"

#include "platform/Log.h"

#include <QPointer>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <QUrl>

namespace {

constexpr qreal kStatusBarHeight = 20;

QString encoded(const QString& value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

} // namespace

SchoolHomeViewController* SchoolHomeViewController::initWithUrl(const QString& url)
{
    const CurUserInfo& user = CurUserInfo::instance();
    return ZqBaseViewController::create<SchoolHomeViewController>(
        homePageAddress(url, user.dwUnitId(), user.getCurUid(), user.strSid()));
}

QString SchoolHomeViewController::homePageAddress(const QString& url, std::uint32_t unitId, quint64 uid, const QString& sid)
{
    const QString trimmed = url.trimmed();
    const QString scheme = QUrl(trimmed).scheme().toLower();
    if (scheme != QStringLiteral("http") && scheme != QStringLiteral("https"))
        return QString();
    // The user's values go in front of a fragment, after the address's own query.
    const qsizetype hash = trimmed.indexOf(u'#');
    QString address = hash < 0 ? trimmed : trimmed.first(hash);
    const QString fragment = hash < 0 ? QString() : trimmed.sliced(hash);
    const bool hasQuery = address.contains(u'?');
    if (hasQuery && !address.endsWith(u'?') && !address.endsWith(u'&'))
        address += u'&';
    else if (!hasQuery)
        address += u'?';
    address += QStringLiteral("unitid=%1&uid=%2&sid=%3").arg(unitId).arg(uid).arg(encoded(sid));
    return address + fragment;
}

std::optional<quint64> SchoolHomeViewController::albumIdOf(const QVariant& parameters)
{
    if (parameters.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap object = parameters.toMap();
    if (!object.contains(QStringLiteral("id")))
        return 0;
    const QVariant id = object.value(QStringLiteral("id"));
    switch (id.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        if (id.toLongLong() < 0)
            return std::nullopt;
        return quint64(id.toLongLong());
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return id.toULongLong();
    case QMetaType::Double: {
        // A JSON number may arrive as a double: only a whole, non-negative one names an album.
        const double number = id.toDouble();
        if (number < 0 || number != std::floor(number) || number > 9.0e15)
            return std::nullopt;
        return quint64(number);
    }
    case QMetaType::QString: {
        const QString text = id.toString();
        bool ok = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit() && c.unicode() < 128; });
        const quint64 number = ok ? text.toULongLong(&ok) : 0;
        return ok ? std::optional<quint64>(number) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

void SchoolHomeViewController::viewDidLoad()
{
    ZqBaseViewController::viewDidLoad();
    createWebView();
    if (m_urlString.isEmpty())
        LOG_WARN("school home page not opened: its address is not http or https");
    else
        m_schoolHomePageViewController->loadRequestURL(m_urlString);
}

void SchoolHomeViewController::createWebView()
{
    m_schoolHomePageViewController = ZqWebViewControllerFactory::sharedFactory().webViewOnlyControllerWithURL(QUrl());
    auto* strip = new UIView(QRectF(0, 0, gScreenWidth, kStatusBarHeight));
    strip->setBackgroundColor(Qt::black);
    view()->addSubview(strip);

    addChildViewController(m_schoolHomePageViewController);
    UIView* page = m_schoolHomePageViewController->view();
    page->setFrame(QRectF(0, kStatusBarHeight, gScreenWidth, view()->bounds().height() - kStatusBarHeight));
    page->setBackgroundColor(Qt::transparent);
    page->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    view()->addSubview(page);
    m_schoolHomePageViewController->didMoveToParentViewController(this);

    auto* content = dynamic_cast<ZqWebViewContentDecorator*>(m_schoolHomePageViewController->decoratorController());
    if (!content)
        return;
    QPointer<SchoolHomeViewController> guard(this);
    content->setJavascript2NativeHandler([guard](const QString& name, qint64 actionType, const QVariant& parameters, qint64) {
        if (guard)
            guard->handleJavascriptCall(name, actionType, parameters);
    });
}

void SchoolHomeViewController::handleJavascriptCall(const QString& name, qint64 actionType, const QVariant& parameters)
{
    if (name == kAlbumOpenMessage && actionType == ZqWebViewContentDecorator::kActionOpen)
        jumpToPicturesViewControllerWithDictionary(parameters);
    else if (name == kCloseMessage && actionType == ZqWebViewContentDecorator::kActionExec)
        zq_popViewControllerAnimated(this, true);
}

void SchoolHomeViewController::jumpToPicturesViewControllerWithDictionary(const QVariant& parameters)
{
    const std::optional<quint64> albumId = albumIdOf(parameters);
    if (!albumId) {
        LOG_WARN("album call of the school home page ignored: its parameters are not an album");
        return;
    }
    const std::shared_ptr<NewsInterface> news = NewsInterface::newsInterface();
    UIViewController* album = news ? news->createAtlasViewControllerWithAlbumID(QString::number(*albumId)) : nullptr;
    if (album && navigationController())
        navigationController()->pushViewController(album, true);
    else
        delete album;
}
