#include "BackpackAppTest.h"

#include "backpack/core/BackPackInterface.h"
#include "backpack/core/BackpackNetRequest.h"
#include "backpack/core/BackpackRequestOperationManager.h"
#include "backpack/gift/BackPackViewController.h"
#include "backpack/gift/MyBackpackModelViewController.h"
#include "backpack/gift/MyBackpackTableViewCell.h"
#include "backpack/gift/MyBackpackViewController.h"
#include "im/service/IMService.h"
#include "ui_framework/controller/ZqBaseViewController.h"
#include "ui_framework/hud/NotifyHUD.h"

#include "testbackend/StandInBackend.h"

#include "uikit/UIApplication.h"
#include "uikit/UIWindow.h"

#include <QFile>
#include <QJsonObject>

#include <cmath>

using namespace Qt::StringLiterals;
using namespace backpack_app;

bool backpack_app::writeSpokenWav(const QString& path)
{
    constexpr int kRate = 8000;
    constexpr int kSamples = 2 * kRate;
    QByteArray pcm;
    for (int i = 0; i < kSamples; ++i) {
        const auto sample = static_cast<qint16>(8000 * std::sin(2 * 3.14159265358979 * 440 * i / kRate));
        pcm.append(char(sample & 0xff)).append(char((sample >> 8) & 0xff));
    }
    const auto le32 = [](quint32 v) {
        const char bytes[] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
        return QByteArray(bytes, 4);
    };
    const auto le16 = [](quint16 v) {
        const char bytes[] = {char(v), char(v >> 8)};
        return QByteArray(bytes, 2);
    };
    const QByteArray wav = QByteArray("RIFF") + le32(36 + quint32(pcm.size())) + "WAVEfmt " + le32(16) + le16(1) + le16(1) + le32(kRate) +
                     le32(kRate * 2) + le16(2) + le16(16) + "data" + le32(quint32(pcm.size())) + pcm;
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(wav) == wav.size();
}

void BackpackAppTest::TearDown()
{
    if (m_screens.front && m_screens.front->presentedViewController())
        EXPECT_TRUE(shelltest::logOut(m_screens, kPatience));
    if (m_delegate)
        m_delegate->applicationWillTerminate();
    m_delegate.reset();
    BackendTest::TearDown();
}

MainTabViewController* BackpackAppTest::launchAndLogIn()
{
    m_delegate = std::make_unique<ZqVexoUAppDelegate>();
    m_screens = shelltest::launchToLogin(*m_delegate);
    MainTabViewController* tabs = shelltest::logIn(m_screens, kStudentAccount, kStudentPassword);
    if (tabs)
        EXPECT_TRUE(testsupport::waitUntil([] { return im::IMService::instance()->status() == im::IMService::Online; }, kPatience));
    return tabs;
}

UINavigationController* BackpackAppTest::selectedStack(MainTabViewController* tabs)
{
    auto* navigation = tabs ? dynamic_cast<UINavigationController*>(tabs->selectedViewController()) : nullptr;
    EXPECT_TRUE(navigation) << "the selected tab is a navigation stack";
    return navigation;
}

MyBackpackViewController* BackpackAppTest::openList(MainTabViewController* tabs, std::int64_t type, quint64 uid)
{
    UINavigationController* navigation = selectedStack(tabs);
    if (!navigation)
        return nullptr;
    auto* list = ZqBaseViewController::create<MyBackpackViewController>();
    list->type = type;
    list->uid = uid;
    navigation->pushViewController(list, false);
    EXPECT_TRUE(testsupport::waitUntil([&] { return list->dataArray().size() == 20 && !list->isReLoading(); }, kPatience));
    return list;
}

BackPackViewController* BackpackAppTest::openBackpack(MainTabViewController* tabs)
{
    UINavigationController* navigation = selectedStack(tabs);
    auto* backpack = dynamic_cast<BackPackViewController*>(BackPackInterface::backPackInterface()->createBackPackViewController());
    EXPECT_TRUE(backpack) << "the module's factory makes the container";
    if (!navigation || !backpack)
        return nullptr;
    navigation->pushViewController(backpack, false);
    MyBackpackViewController* list = backpack->myBackPackController();
    EXPECT_TRUE(testsupport::waitUntil([&] { return list->dataArray().size() == 20 && !list->isReLoading(); }, kPatience));
    return backpack;
}

MyBackpackModelViewController* BackpackAppTest::tapItem(BackPackViewController* backpack, const MyItemList& item)
{
    MyBackpackViewController* list = backpack->myBackPackController();
    UITableView* table = list->mainTableView();
    // Scrolling may bring the next page, which lays the rows out again: the item's row is
    // looked for again until the list is still with the slot in reach.
    UIControl* slot = nullptr;
    EXPECT_TRUE(testsupport::waitUntil([&] {
        slot = nullptr;
        const QList<MyItemList>& items = list->dataArray();
        const auto at = std::find_if(items.begin(), items.end(), [&](const MyItemList& held) { return held.itemid == item.itemid; });
        if (list->isReLoading() || at == items.end())
            return false;
        const int row = int(at - items.begin()) / MyBackpackTableViewCell::kSlotCount;
        table->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0), UITableViewScrollPosition::Middle, false);
        table->layoutIfNeeded();
        auto* cell = dynamic_cast<MyBackpackTableViewCell*>(table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)));
        for (qsizetype k = 0; cell && k < cell->datas.size(); ++k)
            if (cell->datas.at(k).itemid == item.itemid)
                slot = cell->slot(int(k)).control;
        return slot && uikittest::takesTouches(slot);
    }, kPatience)) << "the item's slot is in reach of a finger";
    if (!slot)
        return nullptr;
    uikittest::tapView(slot);
    auto* panel = dynamic_cast<MyBackpackModelViewController*>(backpack->modelViewController());
    EXPECT_TRUE(panel) << "the tapped item opens its use panel";
    return panel;
}

void BackpackAppTest::wangGangGivesABear(const QString& greeting, const QByteArray& amr)
{
    control(u"/control/items/grant"_s, {{u"uid"_s, qint64(kWangGang)}, {u"itemtype"_s, qint64(kBearType)}, {u"amount"_s, 1}});
    qint64 itemid = 0;
    const QVariantMap held = itemServiceAnswer(u"/itemc/myitemlist"_s, {{u"type"_s, 1}, {u"start"_s, 0}, {u"count"_s, 20}});
    for (const QVariant& entry : held.value(u"data"_s).toList()) {
        if (entry.toMap().value(u"itemtype"_s).toLongLong() == kBearType)
            itemid = entry.toMap().value(u"itemid"_s).toLongLong();
    }
    ASSERT_NE(itemid, 0) << "王刚 holds the granted bear";
    QJsonObject give{{u"uid"_s, qint64(kWangGang)}, {u"tuid"_s, qint64(kStudent)}, {u"itemid"_s, itemid},
                     {u"amount"_s, 1}, {u"message"_s, greeting}};
    if (!amr.isEmpty())
        give.insert(u"voicedata"_s, QString::fromLatin1(amr.toBase64()));
    control(u"/control/items/give"_s, give);
}

void BackpackAppTest::wangGangGivesFlowers(int amount)
{
    control(u"/control/items/grant"_s, {{u"uid"_s, qint64(kWangGang)}, {u"itemtype"_s, qint64(kFlowerType)}, {u"amount"_s, amount}});
    control(u"/control/flowers/send"_s, {{u"uid"_s, qint64(kWangGang)}, {u"tuid"_s, qint64(kStudent)}, {u"amount"_s, amount}});
}

QString BackpackAppTest::wangGangSession()
{
    const QString sid = testsupport::loginSession(server(), kWangGangAccount, kWangGangPassword);
    EXPECT_FALSE(sid.isEmpty()) << "王刚 logs in";
    return sid;
}

RecentViewController* BackpackAppTest::showChatTab(MainTabViewController* tabs)
{
    RecentViewController* conversations = shelltest::conversationList();
    EXPECT_TRUE(conversations) << "a conversation list after the login";
    if (tabs && conversations)
        tabs->setSelectedIndex(tabs->viewControllers().indexOf(conversations->navigationController()));
    return conversations;
}

std::unique_ptr<ImClientProcess> BackpackAppTest::wangGangOnline(const testsupport::TempDir& folder)
{
    ImClientProcess::Options options;
    options.dataDir = folder.filePath(u"wanggang"_s);
    options.imPort = server().imPort();
    options.uid = kWangGang;
    options.sid = wangGangSession();
    options.unit = testsupport::kSeedUnitId;
    if (options.sid.isEmpty())
        return nullptr;
    auto client = std::make_unique<ImClientProcess>(options);
    const auto online = client->command(u"online"_s);
    if (!online || online->isEmpty() || !online->at(0).value(u"online"_s).toBool()) {
        ADD_FAILURE() << "王刚 is not online: " << client->errors().toStdString();
        return nullptr;
    }
    return client;
}

QVariantMap BackpackAppTest::itemServiceAnswer(const QString& path, QVariantMap query)
{
    query.insert(u"sid"_s, wangGangSession());
    query.insert(u"cuid"_s, QVariant::fromValue<quint64>(kWangGang));
    QVariantMap answer;
    StandInBackendTest::inBackground([&] {
        BackpackRequestOperationManager items(BackpackRequestOperationManager::configuredBaseURL());
        std::optional<platform::Error> error;
        const auto reply = items.GETSynchronous(path, query, &error);
        if (reply && !error)
            answer = reply->responseObject().toMap();
    });
    return answer;
}

QByteArray BackpackAppTest::download(const QString& url)
{
    QByteArray bytes;
    StandInBackendTest::inBackground([&] {
        BackpackRequestOperationManager items(BackpackRequestOperationManager::configuredBaseURL());
        std::optional<platform::Error> error;
        const auto reply = items.DOWNLOADSynchronous(url, QVariant(), nullptr, &error);
        if (reply && !error)
            bytes = reply->responseObject().toByteArray();
    });
    return bytes;
}

std::int64_t BackpackAppTest::receivedFlowers(quint64 uid)
{
    std::int64_t told = -1;
    const auto request = BackpackNetRequest::netReqUserFlowerInfoWithUid(
        uid, [&](const BackpackNetRequest::OperationPtr&, const QString&, bool success, const FlowerInfo& info) {
            told = success ? info.flowerReceiveCount : -2;
        });
    EXPECT_TRUE(testsupport::waitUntil([&] { return told != -1; }, kPatience));
    return told;
}

int BackpackAppTest::acknowledgedByStudent() const
{
    const QString by = u"im: uid %1 acknowledged "_s.arg(kStudent);
    int removed = 0;
    for (const QString& line : m_log.messages()) {
        const qsizetype start = line.indexOf(by);
        const qsizetype end = line.indexOf(u" messages of uid"_s);
        if (start >= 0 && end > start)
            removed += line.mid(start + by.size(), end - start - by.size()).toInt();
    }
    return removed;
}

QStringList BackpackAppTest::toasts()
{
    QStringList texts;
    for (UIWindow* shown : UIApplication::sharedApplication()->windows())
        for (const NotifyHUD* toast : uikittest::subviewsOfType<NotifyHUD>(shown))
            texts << toast->text();
    return texts;
}
