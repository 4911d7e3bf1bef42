// One keystroke in the address book's search over the synced 30,000-student university, with
// 2,000 joined groups and 12 followed public-service accounts stored beside it: from the key to
// the merged rows shown (the four module searches in parallel on the global queue, the merge on
// the main thread, the results table reloaded through the row handler chain, laid out and
// painted), against the organisation store's query alone on the calling thread. The difference
// is what the other three searches, the merge and the handler chain add. Keys of 1 to 4
// characters (Chinese, pinyin, digits); p50 and p95 per key in milliseconds.
#include "EventLoopWait.h"
#include "OffscreenByDefault.h"
#include "SearchKeyTimes.h"
#include "SeededTeacher.h"

#include "org/address_book/controller/AddrBookSearchComponent.h"

#include "group/GroupInterfaceInstance.h"
#include "group/core/GroupInfo.h"
#include "group/db/GroupInfoDao.h"
#include "public_service/db/PublicSrvInfoDao.h"
#include "public_service/model/PublicSrvInfo.h"
#include "sns/core/SNSInterfaceInstance.h"
#include "ui_framework/controller/ZqBaseViewController.h"

#include "platform/Bundle.h"
#include "shell/core/InterfaceFactory.h"

#include "RatioMain.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kStudents = 30000;
constexpr int kStaff = 2000;
constexpr int kGroups = 2000;

// The public-service accounts the teacher follows; some share a key with the people.
const QStringList kAccountNames{
    QStringLiteral("校团委"),       QStringLiteral("图书馆"),   QStringLiteral("教务处"),     QStringLiteral("张江校区后勤"),
    QStringLiteral("李达书院"),     QStringLiteral("研究生院"), QStringLiteral("学生资助中心"), QStringLiteral("就业指导中心"),
    QStringLiteral("2021级新生群"), QStringLiteral("校医院"),   QStringLiteral("保卫处"),     QStringLiteral("信息化中心")};

// Joined groups in four kinds of name, with their spellings as the server gives them.
QList<GroupInfoPtr> joinedGroups()
{
    QList<GroupInfoPtr> groups;
    for (int i = 0; i < kGroups; ++i) {
        auto group = std::make_shared<GroupInfo>();
        group->dwGid = quint32(800000 + i);
        group->dwType = 1;
        switch (i % 4) {
        case 0:
            group->strName = QStringLiteral("%1级计算机%2班").arg(2018 + i % 5).arg(i);
            break;
        case 1:
            group->strName = QStringLiteral("张老师答疑群%1").arg(i);
            group->spell1 = QStringLiteral("zhanglaoshidayiqun%1").arg(i);
            group->spell2 = QStringLiteral("zlsdyq%1").arg(i);
            break;
        case 2:
            group->strName = QStringLiteral("李教授课题组%1").arg(i);
            group->spell1 = QStringLiteral("lijiaoshouketizu%1").arg(i);
            group->spell2 = QStringLiteral("ljsktz%1").arg(i);
            break;
        default:
            group->strName = QStringLiteral("摄影社%1").arg(i);
            group->spell1 = QStringLiteral("sheyingshe%1").arg(i);
            group->spell2 = QStringLiteral("sys%1").arg(i);
            break;
        }
        groups << group;
    }
    return groups;
}

bool storeGroupsAndAccounts()
{
    InterfaceFactory& registry = InterfaceFactory::factory();
    GroupInterfaceInstance::registerInterface(registry);
    SNSInterfaceInstance::registerInterface(registry);
    if (!GroupInfoDao::instance().saveAllGroupInfo(joinedGroups()))
        return false;
    for (qsizetype i = 0; i < kAccountNames.size(); ++i) {
        PublicSrvInfo account;
        account.pspid = QString::number(900000 + i);
        account.type = 40;
        account.name = kAccountNames.at(i);
        if (!PublicSrvInfoDao::instance().addRecords(account.convertToDictionary(), account.pspidNumber()))
            return false;
    }
    return true;
}

void BM_SearchKeyToMergedRows(benchmark::State& state)
{
    auto* host = ZqBaseViewController::create<ZqBaseViewController>();
    host->view()->setFrame(QRectF(QPointF(0, 0), QSizeF(orgbench::kSearchScreen)));
    {
        const auto search = AddrBookSearchComponent::initWithController(host);
        host->view()->addSubview(search->searchBar());
        search->searchController()->setActive(true, false);
        orgbench::timeKeysToRowsShown(
            state, orgbench::kSearchKeys, search->searchBar(), search->searchController()->searchResultsTableView(),
            [&] {
                // This key's run merged: a run started, and every run started has come back.
                const quint64 before = search->generation();
                return std::function<bool()>(
                    [&, before] { return search->generation() != before && search->finishedRuns() == search->generation(); });
            },
            [&] { return search->searchResultArray().size(); });
        search->searchController()->setActive(false, false);
    }
    delete host;
    settleCountedDispatch();
}
BENCHMARK(BM_SearchKeyToMergedRows)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_OrgStoreQueryAlone(benchmark::State& state)
{
    orgbench::timeStoreQueryAlone(state, orgbench::kSearchKeys);
}
BENCHMARK(BM_OrgStoreQueryAlone)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchsupport::useOffscreenUnlessChosen();
    QApplication app(argc, argv);
    platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
    orgbench::SyncedUniversity university;
    const bool synced = orgbench::startSynced(university, kStudents, kStaff, orgbench::cachedUsers);
    if (!synced || !storeGroupsAndAccounts()) {
        std::fprintf(stderr, "the synced university, its groups or its accounts could not be set up\n");
        return 1;
    }
    const int status = benchsupport::runWithRatios(
        argc, argv,
        {{"one address-book search key over 30,000 students, 2,000 groups and 12 accounts, key to merged rows shown "
          "vs the organisation store's query alone",
          "BM_SearchKeyToMergedRows/real_time", "BM_OrgStoreQueryAlone/real_time"}});
    orgbench::tearDown();
    return status;
}
