#include "SeededTeacher.h"

#include "EventLoopWait.h"
#include "PerTextTimes.h"
#include "UserDatabases.h"

#include "org/TovaneUnvOrgInterface.h"
#include "org/manager/BaseOrgUpdateManager.h"
#include "org/store/OrgDao.h"

#include "user/core/UserInterface.h"

#include "foundation/db/DatabaseInterfaceInstance.h"
#include "foundation/db/ZqEncryptoDatabaseQueue.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "shell/core/InterfaceFactory.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QTimer>

#include <atomic>
#include <thread>

namespace orgbench {

std::unique_ptr<benchsupport::GeneratedUniversity> startAsSeededTeacher(const QString& folder, int students, int staff,
                                                                        const std::function<std::shared_ptr<UserInterface>()>& makeUsers)
{
    auto backend = benchsupport::GeneratedUniversity::start(
        folder, {QStringLiteral("--students"), QString::number(students), QStringLiteral("--staff"), QString::number(staff)});
    if (!backend)
        return nullptr;
    if (backend->signInAsSeededTeacher().isEmpty())
        return nullptr;

    InterfaceFactory& registry = InterfaceFactory::factory();
    TovaneUnvOrgInterface::registerInterface(registry);
    (void)registry.orgInterface();
    if (!benchsupport::setUpUserDatabases(QDir(folder).filePath(QStringLiteral("cache")),
                                            benchsupport::GeneratedUniversity::kSeededTeacher))
        return nullptr;
    registry.registerCreator(InterfaceFactory::kUserInterface, [users = makeUsers()] { return users; });
    BaseOrgUpdateManager::instance()->createOrgRequestManager();
    BaseOrgUpdateManager::instance()->initData();
    return backend;
}

std::shared_ptr<ZqEncryptoDatabaseQueue> userQueue()
{
    return DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->userDatabaseQueue();
}

void refreshOnce()
{
    const auto manager = BaseOrgUpdateManager::instance();
    manager->prepareForceUpdateData();
    std::atomic<bool> done{false};
    std::thread worker([&] {
        (void)manager->updateOrg();
        done = true;
        QMetaObject::invokeMethod(QCoreApplication::instance(), [] {}, Qt::QueuedConnection);
    });
    sleepInEventLoopUntil([&done] { return done && pendingDispatchCount() == 0; });
    worker.join();
}

std::shared_ptr<UserInterface> cachedUsers(std::shared_ptr<UserInfoCache> cache)
{
    return std::make_shared<CachedUserInterface>(std::move(cache));
}

void timeStoreQueryAlone(benchmark::State& state, const QStringList& texts)
{
    // The store's search as a screen runs it, with its search held open.
    OrgDao::instance().prepareMemberSearch();
    timeEachText(state, texts, [](const QString& text) {
        const auto found = OrgDao::instance().searchOrgUserWithKeyword(text);
        return found ? found->size() : 0;
    });
    OrgDao::instance().endMemberSearch();
}

bool startSynced(SyncedUniversity& university, int students, int staff, const MakeStoredUsers& makeUsers)
{
    university.backend = startAsSeededTeacher(university.folder.path(), students, staff, [&university, &makeUsers] {
        university.users = std::make_unique<UserDao>([] { return userQueue(); });
        university.faces = std::make_unique<UserFaceIncDao>([] { return userQueue(); });
        auto cache = UserInfoCache::create(QStringLiteral("bench"), *university.users, *university.faces, QUrl());
        return makeUsers ? makeUsers(std::move(cache)) : std::make_shared<StoredUserInterface>(std::move(cache));
    });
    if (!university.backend)
        return false;
    refreshOnce();
    return true;
}

void tearDown()
{
    BaseOrgUpdateManager::instance()->deleteOrgRequestManager();
    DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->releaseDatabases();
}

} // namespace orgbench
