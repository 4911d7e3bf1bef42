// The secret-love manager driven like a finger against a scripted friends interface: the loading
// row and the empty text before the answer, a cancel asked first ("no" sends nothing, "yes"
// removes the row, the last one brings the empty text back), the admirer count's texts, and a
// closed screen cancelling its requests; the rules page's sections from a fixture plist and none
// from a missing one. PNGs of both.
#include "RelationScreensTest.h"

#include "sns/controller/relation/PersonButtonCell.h"
#include "sns/controller/relation/YbQXVwCtrlPeopleSecretMgr.h"
#include "sns/controller/relation/YbQXVwCtrlSecretRule.h"
#include "sns/internal/SNSModuleInterfaceInstance.h"

#include "uikittest/UIKitTestSupport.h"

#include "ui_framework/view/ZqCommonNavigationHeader.h"

#include "uikit/UIAlertView.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"

#include "platform/Bundle.h"
#include "platform/Format.h"

#include <QFontMetricsF>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

class SecretLoveScreensTest : public RelationScreensTest {
protected:
    YbQXVwCtrlPeopleSecretMgr* open()
    {
        UIViewController* made = SNSModuleInterfaceInstance().secretLoveManagerViewController();
        push(made);
        return dynamic_cast<YbQXVwCtrlPeopleSecretMgr*>(made);
    }
    int requestOf(const char* kind) const
    {
        for (int i = int(relations->requests.size()) - 1; i >= 0; --i)
            if (relations->requests[i].kind == QLatin1StringView(kind))
                return i;
        return -1;
    }
    void answerLoves(int count)
    {
        QList<YbQXPeopleSecretLovePtr> loves;
        for (int i = 0; i < count; ++i) {
            auto love = std::make_shared<YbQXPeopleSecretLove>();
            love->_id = 400000 + std::uint64_t(i);
            love->name = u"暗恋对象%1"_s.arg(i);
            loves.append(love);
        }
        answerResult(requestOf("loves"), QVariantList{5, QVariant::fromValue(loves)});
    }
    void tapCancel(YbQXVwCtrlPeopleSecretMgr* screen, int row)
    {
        auto* cell = dynamic_cast<PersonButtonCell*>(screen->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)));
        ASSERT_TRUE(cell);
        uikittest::tapView(cell->removeButton());
        settle();
    }
    static QString localized(const char* key) { return platform::localizedString(QString::fromLatin1(key)); }
};

TEST_F(SecretLoveScreensTest, CancellingAsksFirstAndTheLastOneBringsTheEmptyTextBack)
{
    YbQXVwCtrlPeopleSecretMgr* screen = open();
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 1) << "the loading row before the answer";
    EXPECT_FALSE(screen->secretEmply()->isHidden()) << "and the empty text with it";
    answerLoves(1);
    EXPECT_TRUE(screen->secretEmply()->isHidden());
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 1);
    uikittest::saveGalleryImage(u"sns_secret_love_manager.png"_s);

    tapCancel(screen, 0);
    ASSERT_EQ(uikittest::shownAlerts().size(), 1);
    uikittest::pressAlertButton(uikittest::shownAlerts().first(), localized("Common_msg_Cancel"));
    settle();
    EXPECT_EQ(requestOf("cancelLove"), -1) << "no sends nothing";

    tapCancel(screen, 0);
    ASSERT_EQ(uikittest::shownAlerts().size(), 1);
    uikittest::pressAlertButton(uikittest::shownAlerts().first(), localized("Common_msg_Confirm"));
    settle();
    const int cancel = requestOf("cancelLove");
    ASSERT_NE(cancel, -1);
    EXPECT_EQ(relations->requests[cancel].uid, 400000u);
    EXPECT_EQ(relations->requests[cancel].page, 0u) << "relation 0 cancels";
    EXPECT_TRUE(screen->maskViewLoad());
    answerRemoval(cancel, true);
    EXPECT_FALSE(screen->maskViewLoad());
    EXPECT_TRUE(screen->arrPeople().isEmpty());
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 0);
    EXPECT_FALSE(screen->secretEmply()->isHidden());
    EXPECT_TRUE(toasts().contains(localized("YbQXVwCtrlPeopleSecretMgr_hub_Msg_CancelLoveSucceed")));
}

TEST_F(SecretLoveScreensTest, TheAdmirerCountSaysHowManyOrNobody)
{
    struct Case {
        qint64 count;
        QString text;
    };
    const Case cases[] = {
        {4, platform::format(localized("YbQXVwCtrlPeopleSecretMgr_lb_Test_SomeoneLoveYou"), 4)},
        {0, localized("YbQXVwCtrlPeopleSecretMgr_lb_Test_NoLoveYou")},
        {-1, localized("YbQXVwCtrlPeopleSecretMgr_lb_Test_NoLoveYou")},
    };
    for (const Case& c : cases) {
        relations->requests.clear();
        YbQXVwCtrlPeopleSecretMgr* screen = open();
        EXPECT_TRUE(screen->secretAmount()->text().isEmpty());
        answerResult(requestOf("lovedBy"), c.count);
        EXPECT_EQ(screen->secretAmount()->text(), c.text) << c.count;
        navigation->popToRootViewControllerAnimated(false);
        settle();
    }
}

TEST_F(SecretLoveScreensTest, AFailedListKeepsTheEmptyTextAndAClosedScreenCancelsItsRequests)
{
    YbQXVwCtrlPeopleSecretMgr* screen = open();
    answerFailure(requestOf("loves"), u"服务器忙"_s);
    EXPECT_TRUE(toasts().contains(u"服务器忙"_s));
    EXPECT_TRUE(screen->bNetException());
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 0);
    EXPECT_FALSE(screen->secretEmply()->isHidden());
    const int count = requestOf("lovedBy");
    navigation->popToRootViewControllerAnimated(false);
    settle();
    EXPECT_TRUE(relations->requests[count].operation->isCancelled());
}

TEST_F(SecretLoveScreensTest, TheRulesPageReadsItsSectionsAndRowHeightsFromThePlist)
{
    const QVariantList rules = YbQXVwCtrlSecretRule::readMessages(QStringLiteral(TOVANE_TEST_DATA_DIR "/SecretRuleFixture.plist"));
    ASSERT_EQ(rules.size(), 2);
    EXPECT_TRUE(YbQXVwCtrlSecretRule::readMessages(QStringLiteral(TOVANE_TEST_DATA_DIR "/missing.plist")).isEmpty());

    YbQXVwCtrlPeopleSecretMgr* manager = open();
    manager->rightHeaderButtonClick(nullptr);
    settle();
    auto* page = dynamic_cast<YbQXVwCtrlSecretRule*>(navigation->topViewController());
    ASSERT_TRUE(page);
    UITableView* table = page->tableView();
    ASSERT_GT(page->numberOfSectionsInTableView(table), 1) << "the application's rules";
    EXPECT_EQ(page->heightForHeaderInSection(table, 0), 0) << "the untitled section has no header space";
    EXPECT_EQ(page->heightForHeaderInSection(table, 1), YbQXVwCtrlSecretRule::kTitledHeaderHeight);
    uikittest::saveGalleryImage(u"sns_secret_love_rules.png"_s);
    platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_TEST_DATA_DIR "/none"));
    auto* empty = ZqBaseViewController::create<YbQXVwCtrlSecretRule>();
    std::unique_ptr<UIViewController> owned(empty);
    empty->view();
    EXPECT_EQ(empty->numberOfSectionsInTableView(empty->tableView()), 0) << "a missing plist gives no section";
    platform::Bundle::setMainResourcePath(QString());
    // A one-line paragraph: its line height plus 5, truncated, plus 5.
    EXPECT_EQ(page->heightForRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 0)),
              std::trunc(QFontMetricsF(UIFont::systemFontOfSize(14))
                             .boundingRect(QRectF(0, 0, 290, 1e6), Qt::TextWordWrap,
                                           page->Message().first().toMap().value(u"ContentArray"_s).toList().first().toString())
                             .height()
                         + 5)
                  + 5);
}

} // namespace
