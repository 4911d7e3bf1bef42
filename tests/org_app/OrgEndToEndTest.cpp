// The organisation directory as the application fills it, against the stand-in backend with the
// generated 2,000-student university: the application started the way its entry point starts it
// and the seeded teacher logged in on the login screen, on the virtual clock. Once the IM link is
// online the directory waits 5 s, refreshes once, and the organisation interface then answers
// names, departments and classmates from the filled database; the school page, opened from the
// address book's school row, shows the tree and its search finds students locally and, through
// the server row, people the database lacks.
#include "AppLogin.h"
#include "BackendTest.h"
#include "RefreshEvents.h"

#include "org/OrgInterfaceInstance.h"
#include "org/address_book/controller/AddrBookMainViewController.h"
#include "org/controller/OrgListCompleteViewController.h"
#include "org/controller/OrgListViewController.h"
#include "org/store/OrgSearchResultInfo.h"

#include "chat/controller/MessageContainerViewController.h"
#include "chat/view/MessageNavgationbarView.h"
#include "ui_framework/view/CustomSegmentControl.h"
#include "im/service/IMService.h"
#include "shell/core/InterfaceFactory.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "testsupport/Wait.h"
#include "uikittest/UIKitTestSupport.h"

#include "uikit/UIButton.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScrollView.h"
#include "uikit/UISearchBar.h"
#include "uikit/UITableView.h"
#include "uikit/UITextField.h"

#include "platform/VirtualClock.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

const QString kTeacherAccount = u"zhangzihan"_s;
const QString kTeacherPassword = u"tv200001"_s;
constexpr quint64 kTeacher = 200001;
const QString kTeacherName = u"张子涵"_s;
const QString kTeacherDepartment = u"计算机学院"_s;
// The teacher's unit, above its sub-units under the staff root.
const QString kMainCampus = u"校本部"_s;
constexpr quint64 kStudent = 100001;
constexpr auto kPatience = 60s;
// The address book is the second page of the chat tab's switch; the school is its fourth row.
constexpr int kAddressBookPage = 1;
constexpr int kSchoolRow = 3;

// The university the backend serves.
QJsonObject university()
{
    QFile file(QStringLiteral(TOVANE_UNIVERSITY_SEED));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    return QJsonDocument::fromJson(file.readAll()).object();
}

// The students of the student's class, by the university's own records.
QList<qint64> classmatesInSeed(quint64 student)
{
    const QJsonArray accounts = university().value(u"accounts"_s).toArray();
    QList<std::pair<qint64, qint64>> students; // uid, class
    for (const QJsonValue& account : accounts) {
        for (const QJsonValue& identity : account[u"identities"_s].toArray()) {
            if (identity[u"type"_s].toInt() == 2)
                students.append({identity[u"uid"_s].toInteger(), identity[u"class"_s].toInteger()});
        }
    }
    const auto own = std::find_if(students.cbegin(), students.cend(),
                                  [&](const auto& entry) { return entry.first == qint64(student); });
    if (own == students.cend())
        return {};
    QList<qint64> mates;
    for (const auto& [uid, classId] : students) {
        if (classId == own->second)
            mates.append(uid);
    }
    std::sort(mates.begin(), mates.end());
    return mates;
}

struct SeedStudent {
    qint64 uid = 0;
    QString name;
    qint64 classId = 0;
};

// Two generated students in a class whose names no other person of the university has or
// contains, so that a search for one of them finds that student alone.
QList<SeedStudent> uniquelyNamedStudents()
{
    const QJsonArray accounts = university().value(u"accounts"_s).toArray();
    QStringList names;
    for (const QJsonValue& account : accounts)
        names << account[u"name"_s].toString();
    QList<SeedStudent> found;
    for (const QJsonValue& account : accounts) {
        const QString name = account[u"name"_s].toString();
        if (name.size() < 3)
            continue;
        if (std::count_if(names.cbegin(), names.cend(), [&](const QString& other) { return other.contains(name); }) != 1)
            continue;
        for (const QJsonValue& identity : account[u"identities"_s].toArray()) {
            const qint64 uid = identity[u"uid"_s].toInteger();
            if (identity[u"type"_s].toInt() == 2 && uid != qint64(kStudent) && identity[u"class"_s].toInteger() != 0)
                found.append({uid, name, identity[u"class"_s].toInteger()});
        }
        if (found.size() == 2)
            break;
    }
    return found;
}

class OrgEndToEndTest : public BackendTest {
protected:
    devserver::DevServerOptions backendOptions() const override
    {
        devserver::DevServerOptions options;
        options.seedFile = QStringLiteral(TOVANE_UNIVERSITY_SEED);
        return options;
    }
    void SetUp() override
    {
        BackendTest::SetUp();
        // The backend makes its TLS certificate on the real clock (the TLS layer checks it
        // against the real date); the virtual one takes over afterwards.
        platform::Clock::setShared(clock);
    }
    void TearDown() override
    {
        shelltest::shutDown(m_screens, m_delegate, kPatience);
        platform::Clock::setShared(nullptr);
        BackendTest::TearDown();
    }

    // Moves the virtual clock in frame-sized steps, turning the event loop between them.
    void advance(std::chrono::milliseconds duration)
    {
        for (std::chrono::milliseconds done(0); done < duration; done += 16ms) {
            clock->advance(std::min(16ms, duration - done));
            QCoreApplication::processEvents();
        }
    }

    // Starts the application, logs the teacher in on the login screen and waits for the IM link.
    void logInTeacher()
    {
        m_delegate = std::make_unique<ZqVexoUAppDelegate>();
        m_screens = shelltest::launchToLogin(*m_delegate);
        m_tabs = shelltest::logIn(m_screens, kTeacherAccount, kTeacherPassword);
        ASSERT_NE(m_tabs, nullptr);
        const std::shared_ptr<im::IMService> im = im::IMService::instance();
        ASSERT_TRUE(testsupport::waitUntil([&] { return im->status() == im::IMService::Online; }, kPatience));
        ASSERT_NE(organisation(), nullptr);
    }

    // Waits for the condition, the virtual clock moving along with real time.
    bool waitFor(const std::function<bool()>& condition)
    {
        return testsupport::waitAdvancing([this](std::chrono::milliseconds step) { clock->advance(step); }, condition,
                                          kPatience);
    }
    // Waits until every queued block has run, the clock moving along.
    bool settle()
    {
        return waitFor([] { return pendingDispatchCount() == 0; });
    }

    // Opens the school page as a person does: the chat tab, its address-book page, the school
    // row. Answers the page pushed over the chat tab, or none with the test failed.
    OrgListCompleteViewController* openSchoolFromAddressBook()
    {
        auto* container = dynamic_cast<MessageContainerViewController*>(m_tabs->recentListController());
        EXPECT_NE(container, nullptr) << "the chat tab's root is the two-page container";
        if (!container)
            return nullptr;
        UINavigationController* stack = container->navigationController();
        m_tabs->setSelectedIndex(int(m_tabs->viewControllers().indexOf(stack)));
        const QList<UIButton*>& segments = container->titleBarView()->segmentControl()->segmentArray();
        EXPECT_GT(segments.size(), kAddressBookPage);
        if (segments.size() <= kAddressBookPage)
            return nullptr;
        uikittest::tapView(segments.at(kAddressBookPage));
        UIScrollView* pages = container->contentScrollView();
        EXPECT_TRUE(waitFor([&] { return pages->contentOffset().x() == kAddressBookPage * pages->bounds().width(); }))
            << "the page area moved to the address book";
        auto* book = dynamic_cast<AddrBookMainViewController*>(container->addrBookViewController());
        EXPECT_NE(book, nullptr);
        if (!book || HasFailure())
            return nullptr;
        UITableView* rows = book->categoryTableView();
        const NSIndexPath schoolRow = NSIndexPath::indexPathForRow(kSchoolRow, 0);
        rows->layoutIfNeeded();
        UITableViewCell* cell = rows->cellForRowAtIndexPath(schoolRow);
        EXPECT_NE(cell, nullptr);
        if (!cell)
            return nullptr;
        EXPECT_TRUE(uikittest::takesTouches(cell)) << "the school row is in reach of a finger";
        uikittest::tapView(cell);
        OrgListCompleteViewController* school = nullptr;
        EXPECT_TRUE(waitFor([&] {
            school = dynamic_cast<OrgListCompleteViewController*>(stack->topViewController());
            return school != nullptr;
        })) << "the school row pushed the school page";
        // Its list takes a finger once the push has slid it in.
        EXPECT_TRUE(school && waitFor([&] { return uikittest::takesTouches(school->orgListViewController()->orgTableView()); }));
        return school;
    }

    static std::shared_ptr<OrgInterfaceInstance> organisation()
    {
        return std::dynamic_pointer_cast<OrgInterfaceInstance>(InterfaceFactory::factory().orgInterface());
    }

    std::shared_ptr<platform::VirtualClock> clock = std::make_shared<platform::VirtualClock>();
    std::unique_ptr<ZqVexoUAppDelegate> m_delegate;
    shelltest::FrontScreens m_screens;
    MainTabViewController* m_tabs = nullptr; // presented over the front screen
};

// The school page the address book opened, with the finger helpers of its list.
class SchoolPage {
public:
    explicit SchoolPage(OrgListCompleteViewController* page) : school(page), list(page ? page->orgListViewController() : nullptr) {}

    QStringList titles() const
    {
        QStringList rows;
        for (const TreeNodePtr& node : list->arrOrg())
            rows << node->strTitle();
        return rows;
    }
    int rowOf(const QString& title) const { return int(titles().indexOf(title)); }
    // The person rows of the tree, by uid.
    QList<std::uint64_t> people() const
    {
        QList<std::uint64_t> uids;
        for (const TreeNodePtr& node : list->arrOrg()) {
            if (node->bIsLeaf())
                uids.append(node->nodeKey().qwUserId);
        }
        return uids;
    }
    static void tapRow(UITableView* table, int row)
    {
        const NSIndexPath path = NSIndexPath::indexPathForRow(row, 0);
        table->scrollToRowAtIndexPath(path, UITableViewScrollPosition::None, false);
        table->layoutIfNeeded();
        UITableViewCell* cell = table->cellForRowAtIndexPath(path);
        ASSERT_TRUE(cell) << "row " << row;
        uikittest::tapView(cell);
    }
    void tapBranch(const QString& title) const
    {
        const int row = rowOf(title);
        ASSERT_GE(row, 0) << title.toStdString() << " among " << titles().join(u',').toStdString();
        tapRow(list->orgTableView(), row);
    }

    // Types a new text into the search bar (the keyboard raised first).
    void search(const QString& text) const
    {
        UISearchBar* bar = list->searchOrgBar();
        if (!bar->isFirstResponder())
            uikittest::tapView(bar->searchField());
        bar->setText(QString());
        uikittest::typeInto(bar->searchField(), text);
    }
    UITableView* results() const { return list->searchController()->searchResultsTableView(); }
    QList<OrgSearchResultInfoPtr> found() const
    {
        QList<OrgSearchResultInfoPtr> people;
        for (const QVariant& entry : list->searchResultArray()) {
            if (entry.canConvert<OrgSearchResultInfoPtr>())
                people.append(entry.value<OrgSearchResultInfoPtr>());
        }
        return people;
    }
    QList<std::uint64_t> foundUids() const
    {
        QList<std::uint64_t> uids;
        for (const OrgSearchResultInfoPtr& person : found())
            uids.append(person->uid);
        return uids;
    }
    // The row offering the server search, last, or -1.
    int serverRow() const
    {
        const QVariantList& entries = list->searchResultArray();
        return !entries.isEmpty() && entries.last().typeId() == QMetaType::QString ? int(entries.size() - 1) : -1;
    }

    OrgListCompleteViewController* school = nullptr; // owned by the tab's stack
    OrgListViewController* list = nullptr;           // a child of the school page
};

TEST_F(OrgEndToEndTest, OneRefreshFiveSecondsAfterTheLinkIsOnlineFillsTheDirectory)
{
    RefreshEvents refreshes;
    ASSERT_NO_FATAL_FAILURE(logInTeacher());

    // Nothing before the 5 s are up.
    advance(4900ms);
    EXPECT_TRUE(refreshes.statuses().isEmpty());
    EXPECT_EQ(requestCount(u"/unit/depts"_s), 0);

    advance(200ms);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !refreshes.statuses().isEmpty(); }, kPatience));
    EXPECT_EQ(refreshes.statuses(), QList<std::int64_t>{200});
    EXPECT_EQ(requestCount(u"/unit/depts"_s), 1);
    EXPECT_EQ(requestCount(u"/api/class/snapshotver"_s), 1);

    const auto org = organisation();
    EXPECT_EQ(org->getDeptNameByUid(kTeacher), kTeacherDepartment);
    const auto member = org->getDeptUserByUid(kTeacher);
    ASSERT_NE(member, nullptr);
    const DeptPtr department = org->getDeptByDeptId(member->dwDeptId, testsupport::kSeedUnitId);
    ASSERT_NE(department, nullptr);
    EXPECT_EQ(department->strDeptName, kTeacherDepartment);
    // The profiles the refresh handed to the user module are stored by it.
    EXPECT_TRUE(testsupport::waitUntil([&] { return org->uidsWithName(kTeacherName, {}).value_or(QList<qint64>()).contains(kTeacher); },
                                       kPatience));
    QList<qint64> classmates = org->getClassmateUidsByUid(kStudent);
    std::sort(classmates.begin(), classmates.end());
    EXPECT_EQ(classmates, classmatesInSeed(kStudent));
    EXPECT_GT(classmates.size(), 1);

    // One online, one refresh.
    advance(10s);
    EXPECT_EQ(refreshes.statuses().size(), 1);
}

TEST_F(OrgEndToEndTest, TheSchoolPageShowsTheFilledTreeAndItsSearchReachesTheServer)
{
    const QList<SeedStudent> students = uniquelyNamedStudents();
    ASSERT_GE(students.size(), 2);
    const SeedStudent& known = students.at(0);
    // A newcomer out of class when the directory is filled, placed in a class after it.
    const SeedStudent& newcomer = students.at(1);
    control(u"/control/org"_s, {{u"change"_s, u"removeStudent"_s}, {u"uid"_s, newcomer.uid}});

    RefreshEvents refreshes;
    ASSERT_NO_FATAL_FAILURE(logInTeacher());
    advance(5100ms);
    ASSERT_TRUE(waitFor([&] { return !refreshes.statuses().isEmpty(); }));
    ASSERT_EQ(refreshes.statuses(), QList<std::int64_t>{200});
    control(u"/control/org"_s, {{u"change"_s, u"addStudent"_s}, {u"uid"_s, newcomer.uid}, {u"class"_s, newcomer.classId}});

    // The tree, opened from the address book's school row: the staff and the teacher's classes;
    // his unit, then his department, opens with its people.
    SchoolPage page(openSchoolFromAddressBook());
    ASSERT_NE(page.list, nullptr);
    ASSERT_TRUE(waitFor([&] { return page.titles() == QStringList{u"教职工"_s, u"我的班级"_s}; }))
        << page.titles().join(u',').toStdString();
    const qsizetype roots = page.list->arrOrg().size();
    ASSERT_NO_FATAL_FAILURE(page.tapBranch(u"教职工"_s));
    ASSERT_TRUE(waitFor([&] { return page.rowOf(kMainCampus) >= 0; })) << page.titles().join(u',').toStdString();
    ASSERT_NO_FATAL_FAILURE(page.tapBranch(kMainCampus));
    ASSERT_TRUE(waitFor([&] { return page.rowOf(kTeacherDepartment) >= 0; })) << page.titles().join(u',').toStdString();
    const qsizetype withDepartments = page.list->arrOrg().size();
    EXPECT_GT(withDepartments, roots);
    ASSERT_NO_FATAL_FAILURE(page.tapBranch(kTeacherDepartment));
    ASSERT_TRUE(waitFor([&] { return page.people().contains(kTeacher); })) << page.titles().join(u',').toStdString();
    EXPECT_GT(page.list->arrOrg().size(), withDepartments);
    ASSERT_TRUE(settle());
    advance(500ms); // the rows' avatars fade in
    EXPECT_FALSE(uikittest::saveGalleryImage(u"org_app_department.png"_s).isNull());

    // A student of the filled database is found as the letters come, without asking the server.
    const int serverSearches = requestCount(u"/search/user"_s);
    page.search(known.name);
    ASSERT_TRUE(waitFor([&] { return page.foundUids() == QList<std::uint64_t>{std::uint64_t(known.uid)}; }))
        << known.name.toStdString();
    EXPECT_GE(page.serverRow(), 0) << "one match offers the server";
    EXPECT_EQ(requestCount(u"/search/user"_s), serverSearches);

    // The newcomer is no row of the database: the server row finds him and takes his place.
    page.search(newcomer.name);
    ASSERT_TRUE(waitFor([&] { return page.foundUids().isEmpty() && page.serverRow() == 0; }))
        << newcomer.name.toStdString();
    ASSERT_NO_FATAL_FAILURE(SchoolPage::tapRow(page.results(), page.serverRow()));
    ASSERT_TRUE(waitFor([&] { return page.foundUids().contains(std::uint64_t(newcomer.uid)); }));
    EXPECT_EQ(page.foundUids(), QList<std::uint64_t>{std::uint64_t(newcomer.uid)});
    EXPECT_EQ(page.found().constFirst()->nodeName, OrgListViewController::kServerSearchNodeName);
    EXPECT_EQ(page.serverRow(), -1) << "the server's person replaces the row";
    EXPECT_GT(requestCount(u"/search/user"_s), serverSearches) << "the row asked the server";
}

} // namespace
