#include "FlowerListFixture.h"

#include "shell/core/InterfaceFactory.h"
#include "ui_framework/hud/NotifyHUD.h"

#include "uikit/UIApplication.h"
#include "uikit/UIWindow.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

DetailUserInfoPtr FlowerPeopleDirectory::userInfoSyncWithUid(std::uint64_t uid, ErrorOut)
{
    {
        QMutexLocker lock(&m_mutex);
        if (m_held != 0 && uid == m_held) {
            m_holding = true;
            while (m_held != 0)
                m_released.wait(&m_mutex);
            m_holding = false;
        }
    }
    if (uid < kFirstUid || unknown.contains(uid))
        return nullptr;
    auto user = std::make_shared<DetailUserInfo>();
    user->qwUid = uid;
    user->strUserName = u"花友%1"_s.arg(uid - kFirstUid);
    return user;
}

void FlowerPeopleDirectory::hold(std::uint64_t uid)
{
    QMutexLocker lock(&m_mutex);
    m_held = uid;
}

bool FlowerPeopleDirectory::isHolding() const
{
    QMutexLocker lock(&m_mutex);
    return m_holding;
}

void FlowerPeopleDirectory::release()
{
    QMutexLocker lock(&m_mutex);
    m_held = 0;
    m_released.wakeAll();
}

UIViewController* RecordingFlowerHomes::createYbQXVwCtrlPeopleHome(std::uint64_t uid, const QString& name)
{
    opened.append(u"%1 %2"_s.arg(uid).arg(name));
    return new UIViewController;
}

void FlowerListFixture::SetUp()
{
    RankingTilesFixture::SetUp();
    for (const QString& path : {kReceivedPath, kSentPath}) {
        recorder.server.route("POST", path, [this, path](const HttpRequest& request) {
            const int pos = QJsonDocument::fromJson(request.body()).object().value(u"pos"_s).toInt();
            QMutexLocker lock(&m_mutex);
            if (m_failing)
                return HttpResponse::json(QJsonObject{{u"msg"_s, u"鲜花服务忙"_s}}, 503);
            return HttpResponse::json(QJsonObject{{u"data"_s, m_pages.value(path).value(pos)}, {u"flowertotal"_s, 99}});
        });
    }
    auto& registry = InterfaceFactory::factory();
    registry.registerCreator(InterfaceFactory::kUserInterface, [this] { return directory; });
    registry.registerCreator(InterfaceFactory::kPersonalHomeInterface, [this] { return homes; });
    navigation = new UINavigationController(new UIViewController);
    navigation->setNavigationBarHidden(true);
    window->setRootViewController(navigation);
}

void FlowerListFixture::TearDown()
{
    // A request still on its way (a load the test stopped) must not reach the scripted pages
    // once they are gone: the server stops before the fixture's members do.
    recorder.server.close();
    directory->release(); // a failed test may have left a look-up waiting
    RankingTilesFixture::TearDown();
}

QJsonArray FlowerListFixture::flowerRows(int from, int count, bool sent)
{
    QJsonArray rows;
    for (int i = from; i < from + count; ++i)
        rows.append(QJsonObject{{u"count"_s, 100 - i}, {sent ? u"tuid"_s : u"fuid"_s, qint64(FlowerPeopleDirectory::kFirstUid) + i}});
    return rows;
}

void FlowerListFixture::script(const QString& path, int pos, const QJsonArray& rows)
{
    QMutexLocker lock(&m_mutex);
    m_pages[path][pos] = rows;
}

void FlowerListFixture::setFailing(bool failing)
{
    QMutexLocker lock(&m_mutex);
    m_failing = failing;
}

QList<int> FlowerListFixture::askedPositions(const QString& path) const
{
    QList<int> asked;
    for (const HttpRequest& request : recorder.requestsTo(path))
        asked << QJsonDocument::fromJson(request.body()).object().value(u"pos"_s).toInt();
    return asked;
}

void FlowerListFixture::host(UIViewController* screen)
{
    UIViewController* root = navigation->topViewController();
    root->addChildViewController(screen);
    screen->view()->setFrame(root->view()->bounds());
    root->view()->addSubview(screen->view());
}

QStringList FlowerListFixture::toasts()
{
    QStringList texts;
    for (UIWindow* shown : UIApplication::sharedApplication()->windows())
        for (const NotifyHUD* toast : uikittest::subviewsOfType<NotifyHUD>(shown))
            texts << toast->text();
    return texts;
}
