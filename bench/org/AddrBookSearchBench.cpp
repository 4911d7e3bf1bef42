// One keystroke in the address book's search over the synced 30,000-student university with
// 2,000 stored groups and 12 followed accounts, from the key to the merged rows shown (four
// searches in parallel on the default global queue, the merge on the main thread, the results
// table reloaded, laid out and painted), against the organisation store's query alone on the
// calling thread: the difference is the merge and the four modules' row handlers. Keys of 1 to
// 4 characters; p50 and p95 per key in milliseconds.
#include "PerTextTimes.h"
#include "SeededTeacher.h"

#include "org/address_book/controller/AddrBookSearchComponent.h"
#include "org/store/OrgDao.h"

#include "group/GroupInterfaceInstance.h"
#include "group/db/GroupInfoDao.h"
#include "public_service/manager/PublicSrvManager.h"

#include "ui_framework/controller/ZqBaseViewController.h"

#include "shell/core/InterfaceFactory.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "platform/Bundle.h"

#include "uikit/UISearchBar.h"
#include "uikit/UITableView.h"

#include "RatioMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kStudents = 30000;
constexpr int kStaff = 2000;
constexpr int kGroups = 2000;
constexpr int kAccounts = 12;
const QSize kScreen(320, 568);

// Each text is one key more than the one before it, as typed; the group and account names
// share the people's first characters, so most keys find hits of three modules.
const QStringList kKeys{QStringLiteral("张"), QStringLiteral("张子"), QStringLiteral("张子涵"), QStringLiteral("z"),
                        QStringLiteral("zh"), QStringLiteral("zha"),  QStringLiteral("zhan"),   QStringLiteral("2"),
                        QStringLiteral("20"), QStringLiteral("202"),  QStringLiteral("2021"),   QStringLiteral("李")};

// The user's groups and followed accounts in the stores the searches read.
bool storeGroupsAndAccounts()
{
    const QStringList stems{QStringLiteral("张"), QStringLiteral("李"), QStringLiteral("王"), QStringLiteral("zh"),
                            QStringLiteral("20")};
    QList<GroupInfoPtr> groups;
    for (int i = 0; i < kGroups; ++i) {
        auto group = std::make_shared<GroupInfo>();
        group->dwGid = quint32(700000 + i);
        group->dwType = 1;
        group->strName = QStringLiteral("%1学习小组%2").arg(stems.at(i % stems.size())).arg(i);
        group->bIsAlreadyJoin = true;
        groups.append(group);
    }
    if (!GroupInfoDao::instance().saveAllGroupInfo(groups))
        return false;
    for (int i = 0; i < kAccounts; ++i) {
        PublicSrvManager::instance()->savePublicInfoWithNSDictionary(
            {{QStringLiteral("pspid"), QString::number(900000 + i)},
             {QStringLiteral("name"), QStringLiteral("%1校园服务%2").arg(stems.at(i % stems.size())).arg(i)},
             {QStringLiteral("type"), 1}});
    }
    return PublicSrvManager::instance()->getPublicListFromLocalized().size() == kAccounts;
}

void settle()
{
    while (pendingDispatchCount() > 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void BM_SearchKeyToMergedRows(benchmark::State& state)
{
    auto* host = ZqBaseViewController::create<ZqBaseViewController>();
    host->view()->setFrame(QRectF(QPointF(0, 0), QSizeF(kScreen)));
    auto component = AddrBookSearchComponent::initWithController(host);
    host->view()->addSubview(component->searchBar());
    component->searchController()->setActive(true, false);
    UITableView* results = component->searchController()->searchResultsTableView();
    results->setFrame(QRectF(QPointF(0, 0), QSizeF(kScreen)));
    QImage image(kScreen * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    bool answered = true;
    orgbench::timeEachText(state, kKeys, [&](const QString& text) {
        component->searchBar()->setText(text);
        component->filterContentForSearchText(text);
        QElapsedTimer patience;
        patience.start();
        while (component->finishedRuns() < component->generation() && answered) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            answered = patience.elapsed() < 30000;
        }
        results->layoutIfNeeded();
        QPainter painter(&image);
        results->render(&painter);
        return component->searchResultArray().size();
    });
    if (!answered)
        state.SkipWithError("a key had no merged rows within 30 s");
    component->searchController()->setActive(false, false);
    component.reset();
    delete host;
    settle();
}
BENCHMARK(BM_SearchKeyToMergedRows)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_OrgStoreSearchAlone(benchmark::State& state)
{
    orgbench::timeEachText(state, kKeys, [](const QString& text) {
        const auto found = OrgDao::instance().searchOrgUserWithKeyword(text);
        return found ? found->size() : 0;
    });
}
BENCHMARK(BM_OrgStoreSearchAlone)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
    orgbench::SyncedUniversity university;
    if (!orgbench::startSynced(university, kStudents, kStaff)) {
        std::fprintf(stderr, "the synced university could not be set up\n");
        return 1;
    }
    // The group module's store search, as the application registers it.
    InterfaceFactory::factory().registerCreator(InterfaceFactory::kGroupInterface,
                                                [groups = std::make_shared<GroupInterfaceInstance>()] { return groups; });
    if (!storeGroupsAndAccounts()) {
        std::fprintf(stderr, "the groups and accounts could not be stored\n");
        return 1;
    }
    const int status = benchsupport::runWithRatios(
        argc, argv,
        {{"one address-book search key over 30,000 students, 2,000 groups and 12 accounts, key to merged rows vs "
          "the organisation store's query alone",
          "BM_SearchKeyToMergedRows/real_time", "BM_OrgStoreSearchAlone/real_time"}});
    orgbench::tearDown();
    return status;
}
