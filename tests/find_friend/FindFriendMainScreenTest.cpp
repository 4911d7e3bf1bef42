// The conditional friend search as a finger fills it, over the shipped region database and a
// guide whose student search records the conditions it was sent: which forms search, what a
// typed school counts for, the home-town titles, and what each answer opens.
#include "find_friend/controller/FindFriendMainViewController.h"
#include "find_friend/controller/FindFriendResultViewController.h"

#include "register/GuideNetRequestInterface.h"
#include "register/core/RegionDao.h"

#include "shell/core/BaseInterface.h"
#include "shell/core/InterfaceFactory.h"

#include "ui_framework/hud/NotifyHUD.h"

#include "platform/Bundle.h"
#include "platform/Services.h"

#include "uikit/UIApplication.h"
#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScrollView.h"
#include "uikit/UITableView.h"
#include "uikit/UITextField.h"
#include "uikit/UIWindow.h"

#include "testsupport/FakeReachability.h"
#include "testsupport/TempSandbox.h"
#include "testsupport/Wait.h"
#include "uikittest/UIKitTestSupport.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// The student search: records each search's conditions and answers `found` people.
class RecordingGuide final : public BaseInterface, public GuideNetRequestInterface {
public:
    QNGuidingNetRequest::OperationPtr findFriendsNetRequestWithParam(const FindFriendRequestPram& param,
                                                                     QNGuidingNetRequest::SearchBlock block) override
    {
        sent << param;
        QList<FindFriendResultModel> people;
        for (int i = 0; i < found; ++i) {
            FindFriendResultModel person;
            person.uid = quint64(500 + i);
            person.name = u"同学%1"_s.arg(i);
            people << person;
        }
        QTimer::singleShot(0, qApp, [block, people] { block(nullptr, QString(), true, people, people.size()); });
        return nullptr;
    }

    QList<FindFriendRequestPram> sent;
    int found = 0;
};

class FindFriendMainScreenTest : public uikittest::UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
        UIImage::setResourceFolder(QStringLiteral(TOVANE_RESOURCES_DIR));
        platform::Services::setReachability(reachability);
        InterfaceFactory::factory().registerCreator(InterfaceFactory::kGuideInterface, [this] { return guide; });
        navigation = new UINavigationController(new UIViewController);
        navigation->setNavigationBarHidden(true, false);
        window->setRootViewController(navigation);
        screen = ZqBaseViewController::create<FindFriendMainViewController>();
        navigation->pushViewController(screen, false);
        advance(100ms);
    }
    void TearDown() override
    {
        window->setRootViewController(nullptr);
        UIKitTest::TearDown();
    }

    void search()
    {
        uikittest::tapView(screen->searchButton());
        advance(100ms);
        QCoreApplication::processEvents();
        advance(100ms);
    }
    QStringList shownToasts() const
    {
        QStringList texts;
        for (UIWindow* shown : UIApplication::sharedApplication()->windows())
            for (const NotifyHUD* toast : uikittest::subviewsOfType<NotifyHUD>(shown))
                texts.append(toast->text());
        return texts;
    }
    void typeSchool(const QString& text)
    {
        UITextField* field = screen->highschoolView()->txtField();
        field->setText(QString());
        if (!text.isEmpty())
            uikittest::typeInto(field, text);
        advance(100ms);
        screen->goResignGes();
        advance(100ms);
    }
    // Taps the rows with these texts in the shown list or picker, then confirms.
    void pick(qint32 fieldIndex, const QStringList& texts)
    {
        screen->withIndex(nullptr, fieldIndex);
        advance(100ms);
        ASSERT_TRUE(testsupport::waitUntil([&] {
            auto* table = uikittest::subviewsOfType<UITableView>(screen->shownPicker()->view()).value(0);
            return table && (texts.isEmpty() || table->numberOfRowsInSection(0) > 0);
        }));
        for (const QString& text : texts) {
            auto* table = uikittest::subviewsOfType<UITableView>(screen->shownPicker()->view()).first();
            bool tapped = false;
            for (int row = 0; row < table->numberOfRowsInSection(0) && !tapped; ++row) {
                table->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0), UITableViewScrollPosition::Middle, false);
                UIApplication::sharedApplication()->layoutAllWindows();
                UITableViewCell* cell = table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0));
                for (UILabel* label : uikittest::subviewsOfType<UILabel>(cell))
                    if (label->text() == text && !tapped) {
                        uikittest::tapView(cell);
                        advance(500ms);
                        tapped = true;
                    }
            }
            ASSERT_TRUE(tapped) << text.toStdString();
        }
        auto* base = dynamic_cast<SelectInfoBaseViewController*>(screen->shownPicker());
        ASSERT_TRUE(base);
        uikittest::tapView(base->sureBtn());
        advance(100ms);
    }

    testsupport::TempSandbox sandbox;
    std::shared_ptr<testsupport::FakeReachability> reachability = std::make_shared<testsupport::FakeReachability>();
    std::shared_ptr<RecordingGuide> guide = std::make_shared<RecordingGuide>();
    UINavigationController* navigation = nullptr;  // owned by the window
    QPointer<FindFriendMainViewController> screen; // owned by the navigation controller
};

TEST_F(FindFriendMainScreenTest, AnEmptyFormOrAnUnknownSchoolSendsNothing)
{
    search();
    EXPECT_TRUE(shownToasts().contains(FindFriendMainViewController::kNoConditionText));
    typeSchool(u"不存在的中学"_s);
    search();
    EXPECT_TRUE(shownToasts().contains(FindFriendMainViewController::kUnknownSchoolText));
    EXPECT_TRUE(guide->sent.isEmpty());
}

TEST_F(FindFriendMainScreenTest, AnExactSchoolNameCountsAndAnEmptiedFieldDropsIt)
{
    const QList<SchoolModel> schools = RegionDao::shareRegionDao()->getHighSchoolResultWithInputString(u"中学"_s);
    ASSERT_FALSE(schools.isEmpty());
    // Typing lists the matching schools in the drop-down below the field.
    uikittest::typeInto(screen->highschoolView()->txtField(), u"中学"_s);
    advance(100ms);
    ASSERT_FALSE(screen->highschoolView()->searchDatas().isEmpty());
    EXPECT_EQ(screen->highschoolView()->searchDatas().first().code, schools.first().code);
    EXPECT_TRUE(screen->highschoolView()->searchTableView()->isVisible());
    uikittest::saveGalleryImage(u"find_friend_conditional_school_drop_down.png"_s);

    typeSchool(schools.first().name);
    search();
    ASSERT_EQ(guide->sent.size(), 1);
    EXPECT_EQ(guide->sent.first().highSchoolCode, schools.first().code);
    EXPECT_EQ(guide->sent.first().curentPage, 1);
    EXPECT_EQ(guide->sent.first().pageSize, 20);
    EXPECT_TRUE(shownToasts().contains(FindFriendMainViewController::kNobodyText)) << "nobody found stays on the form";
    EXPECT_EQ(navigation->topViewController(), screen.data());

    advance(3000ms); // the hint goes before the next tap
    typeSchool(QString());
    uikittest::tapView(screen->sexView()->girlImgView());
    advance(1000ms); // the choice fades in
    EXPECT_EQ(screen->sexView()->getCurrentSexStatus(), 2);
    search();
    ASSERT_EQ(guide->sent.size(), 2);
    EXPECT_TRUE(guide->sent.last().highSchoolCode.isEmpty());
    EXPECT_EQ(guide->sent.last().gender, 2);
}

TEST_F(FindFriendMainScreenTest, GradeCollegeAndHomeTownFillTheirConditionsAndFoundPeopleOpenTheResults)
{
    const QStringList grades = RegionDao::shareRegionDao()->getSchoolStudentAllGrade();
    const QList<SchoolModel> colleges = RegionDao::shareRegionDao()->getAllAcademyDatas();
    ASSERT_FALSE(grades.isEmpty());
    ASSERT_FALSE(colleges.isEmpty());
    pick(FindFriendMainViewController::kGradeIndex, {grades.first() + u"级"_s});
    EXPECT_EQ(screen->classView()->txtField()->text(), grades.first() + u"级"_s);
    pick(FindFriendMainViewController::kAcademyIndex, {colleges.first().name});
    EXPECT_EQ(screen->academyView()->txtField()->text(), colleges.first().name);
    auto province = std::make_shared<QNNode>();
    province->strTitle = u"福建省"_s;
    province->code = u"350000"_s;
    screen->selectCityViewWithNode(province);
    EXPECT_EQ(screen->hometownView()->txtField()->text(), u"福建省"_s) << "a province alone";

    // A list handed back without a mark clears its condition.
    pick(FindFriendMainViewController::kGradeIndex, {grades.first() + u"级"_s});
    EXPECT_TRUE(screen->classView()->txtField()->text().isEmpty());
    pick(FindFriendMainViewController::kGradeIndex, {grades.first() + u"级"_s});

    uikittest::saveGalleryImage(u"find_friend_conditional_form.png"_s);
    guide->found = 3;
    search();
    ASSERT_EQ(guide->sent.size(), 1);
    EXPECT_EQ(guide->sent.first().grade, grades.first());
    EXPECT_EQ(guide->sent.first().collegeCode, colleges.first().code);
    EXPECT_EQ(guide->sent.first().nativeCode, u"350000"_s);
    auto* results = dynamic_cast<FindFriendResultViewController*>(navigation->topViewController());
    ASSERT_TRUE(results);
    EXPECT_EQ(results->datas().size(), 3);
    ASSERT_TRUE(results->requestParam());
    EXPECT_EQ(results->requestParam()->grade, grades.first());
}

TEST_F(FindFriendMainScreenTest, ADistrictShowsItsProvinceCityAndDistrictTitles)
{
    auto province = std::make_shared<QNNode>();
    province->strTitle = u"福建省"_s;
    auto city = std::make_shared<QNNode>();
    city->strTitle = u"厦门市"_s;
    city->nodeParent = province;
    auto district = std::make_shared<QNNode>();
    district->strTitle = u"思明区"_s;
    district->code = u"350203"_s;
    district->nodeParent = city;
    screen->selectCityViewWithNode(district);
    EXPECT_EQ(screen->hometownView()->txtField()->text(), u"福建省厦门市思明区"_s);
    EXPECT_EQ(screen->handleRequestCondition().nativeCode, u"350203"_s);
    screen->selectCityViewWithNode(nullptr);
    EXPECT_TRUE(screen->hometownView()->txtField()->text().isEmpty());
    EXPECT_FALSE(screen->judgingSelectedOneMoreCondition());
}

} // namespace
