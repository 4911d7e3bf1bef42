// The feedback pages against the stand-in backend, driven offscreen like a finger: the counter,
// what submit sends and refuses, the clear question, the history rows with their answers and
// separator, and the answer fetch on opening.
#include "SecondaryScreenTest.h"

#include "secondary/feedback/controller/FeedbackViewController.h"
#include "secondary/feedback/controller/YbVwCtrlUserFeedback.h"
#include "secondary/feedback/controller/detail/FeedbackHistoryRow.h"
#include "secondary/feedback/db/FeedbackDao.h"

#include "ui_framework/view/ZqCommonNavigationHeader.h"
#include "ui_framework/hud/ProgressHUDExtOverlay.h"

#include "uikit/UIAlertView.h"
#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewCell.h"

#include "testsupport/Wait.h"
#include "uikittest/UIKitTestSupport.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

constexpr std::int64_t kPageUser = 42;
constexpr std::int64_t kPageProduct = 1;

class FeedbackScreensTest : public SecondaryScreenTest {
protected:
    YbVwCtrlUserFeedback* openPage()
    {
        auto* page = static_cast<YbVwCtrlUserFeedback*>(m_feedback->viewControllerForCommonFeedbackWithWemUID(
            kPageUser, false, u"枫屿"_s, kPageProduct, u"v1.2.0"_s));
        push(page);
        return page;
    }
    void storeQuestion(const QString& number, const QString& text, const QString& askTime, const QString& answer = {})
    {
        FeedbackDBRec record;
        record.wem_uid = kPageUser;
        record.prodcutId = kPageProduct;
        record.questNo = number;
        record.quest = text;
        record.askTime = askTime;
        record.answer = answer;
        record.answerTime = answer.isEmpty() ? QString() : u"2026-01-02 09:30:00"_s;
        record.bAnswer = !answer.isEmpty();
        ASSERT_TRUE(m_feedback->feedbackDao().insertFeedback(record));
    }
    static UILabel* rowLabel(UITableViewCell* cell, int tag)
    {
        return static_cast<UILabel*>(cell->contentView()->viewWithTag(tag));
    }
    static UITableViewCell* cellAt(UITableView* table, int row)
    {
        return table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0));
    }
};

} // namespace

TEST_F(FeedbackScreensTest, TheCounterGoesFrom140ToMinusOneInRed)
{
    YbVwCtrlUserFeedback* page = openPage();
    const struct {
        qsizetype length;
        const char* shown;
        bool red;
    } cases[] = {{0, "140", false}, {1, "139", false}, {140, "0", true}, {141, "-1", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        page->txt4Suggest()->setText(QString(c.length, u'字'));
        page->textViewDidChange(page->txt4Suggest());
        EXPECT_EQ(page->lbInputLeft()->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(page->lbInputLeft()->textColor() == QColor(Qt::red), c.red);
        EXPECT_EQ(page->btnClearText()->isHidden(), c.length == 0);
    }
    uikittest::saveGalleryImage(u"feedback_counter_minus_one.png"_s);
}

TEST_F(FeedbackScreensTest, SubmitTrimsAndRefusesEmptyOrOverLongText)
{
    YbVwCtrlUserFeedback* page = openPage();
    const struct {
        const char* name;
        QString typed;
        QString hint;
        QString left;
    } cases[] = {
        {"blanks and line breaks", u"  \n\t \n"_s, u"请输入您的建议"_s, u""_s},
        {"141 characters", QString(141, u'a'), u"建议不能超过140字"_s, QString(141, u'a')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        uikittest::tapView(page->txt4Suggest());
        uikittest::typeInto(page->txt4Suggest(), c.typed);
        page->rightHeaderButtonClick(nullptr);
        EXPECT_TRUE(waitFor([&] { return shownToasts().contains(c.hint); }));
        EXPECT_EQ(page->txt4Suggest()->text(), c.left);
        page->txt4Suggest()->setText(QString());
        advance(std::chrono::seconds(3));
    }
    EXPECT_EQ(count(u"/sendsuggest"_s), 0);
}

TEST_F(FeedbackScreensTest, ExactlyOneHundredFortyCharactersAfterTrimmingAreSentAndListed)
{
    YbVwCtrlUserFeedback* page = openPage();
    const QString text = QString(139, u'好') + u'!';
    uikittest::typeInto(page->txt4Suggest(), u"  "_s + text + u"\n"_s);
    uikittest::tapView(page->navigationHeader()->rightButton());
    ASSERT_TRUE(waitFor([&] { return page->h_Internal().arr4HisFeedback.size() == 1; }));
    EXPECT_EQ(page->h_Internal().arr4HisFeedback.first().quest, text);
    EXPECT_EQ(page->txt4Suggest()->text(), u""_s);
    EXPECT_EQ(page->lbInputLeft()->text(), u"140"_s);
    EXPECT_TRUE(shownToasts().contains(u"提交成功"_s));
    EXPECT_FALSE(ProgressHUDExtOverlay::instance().isLoadingShown());
    EXPECT_EQ(lastBody(u"/sendsuggest"_s).value(u"quest"_s).toString(), u"(42)"_s + text);
    EXPECT_EQ(lastBody(u"/sendsuggest"_s).value(u"app_version"_s).toString(), u"v1.2.0"_s);
}

TEST_F(FeedbackScreensTest, AFailedSendKeepsTheTextAndSaysSo)
{
    script(u"/sendsuggest"_s, 500, QJsonObject{{u"msg"_s, u"服务忙"_s}});
    YbVwCtrlUserFeedback* page = openPage();
    uikittest::typeInto(page->txt4Suggest(), u"会丢吗"_s);
    uikittest::tapView(page->navigationHeader()->rightButton());
    ASSERT_TRUE(waitFor([&] { return shownToasts().contains(u"提交建议反馈时发生异常，提交失败"_s); }));
    EXPECT_EQ(page->txt4Suggest()->text(), u"会丢吗"_s);
    EXPECT_TRUE(page->h_Internal().arr4HisFeedback.isEmpty());
    EXPECT_FALSE(ProgressHUDExtOverlay::instance().isLoadingShown());
}

TEST_F(FeedbackScreensTest, ClearingAsksFirst)
{
    YbVwCtrlUserFeedback* page = openPage();
    uikittest::typeInto(page->txt4Suggest(), u"草稿"_s);
    for (const auto& [button, left] : {std::pair{u"取消"_s, u"草稿"_s}, std::pair{u"确定"_s, u""_s}}) {
        uikittest::tapView(page->btnClearText());
        advance(std::chrono::milliseconds(500));
        ASSERT_EQ(uikittest::shownAlerts().size(), 1);
        UIAlertView* alert = uikittest::shownAlerts().first();
        EXPECT_EQ(alert->title(), u"提示"_s);
        EXPECT_EQ(alert->message(), u"确定要清空输入的全部文字吗？"_s);
        uikittest::pressAlertButton(alert, button);
        advance(std::chrono::milliseconds(500));
        EXPECT_EQ(page->txt4Suggest()->text(), left);
    }
    EXPECT_TRUE(page->btnClearText()->isHidden());
    EXPECT_EQ(page->lbInputLeft()->text(), u"140"_s);
}

TEST_F(FeedbackScreensTest, OpeningWithoutOpenQuestionsAsksNothing)
{
    storeQuestion(u"done"_s, u"答过了"_s, u"2026-01-01 08:00:00"_s, u"是的"_s);
    YbVwCtrlUserFeedback* page = openPage();
    EXPECT_FALSE(ProgressHUDExtOverlay::instance().isLoadingShown());
    testsupport::spinFor(std::chrono::milliseconds(200));
    EXPECT_EQ(count(u"/getanswer"_s), 0);
    EXPECT_EQ(page->h_Internal().arr4HisFeedback.size(), 1);
}

TEST_F(FeedbackScreensTest, RowsShowAnswersInBlackAndOpenQuestionsInGreyWithTheLineUnderTheLast)
{
    storeQuestion(u"answered"_s, u"图书馆几点开门？"_s, u"2026-01-01 08:00:00"_s, u"早上八点。"_s);
    storeQuestion(u"open"_s, u"食堂周末开吗？"_s, u"2026-01-03 08:00:00"_s);
    YbVwCtrlUserFeedback* page = openPage();
    // The open question is asked for; the backend does not know it, so it stays open.
    ASSERT_TRUE(waitFor([&] { return count(u"/getanswer"_s) == 1 && !ProgressHUDExtOverlay::instance().isLoadingShown(); }));
    UITableView* table = page->tbv4History();
    ASSERT_EQ(table->numberOfRowsInSection(0), 2);
    namespace row = feedback_history_row;

    UITableViewCell* open = cellAt(table, 0);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(rowLabel(open, row::QuestionText)->text(), u"食堂周末开吗？  "_s);
    EXPECT_EQ(rowLabel(open, row::AskTime)->text(), u"[2026-01-03 08:00:00]"_s);
    EXPECT_EQ(rowLabel(open, row::AnswerText)->text(), u"暂无回复"_s);
    EXPECT_EQ(rowLabel(open, row::AnswerText)->textColor(), QColor(Qt::gray));
    EXPECT_TRUE(rowLabel(open, row::AnswerTime)->isHidden());
    EXPECT_TRUE(open->contentView()->viewWithTag(row::BottomLine)->isHidden());

    UITableViewCell* answered = cellAt(table, 1);
    ASSERT_NE(answered, nullptr);
    EXPECT_EQ(rowLabel(answered, row::AnswerText)->text(), u"早上八点。  "_s);
    EXPECT_EQ(rowLabel(answered, row::AnswerText)->textColor(), QColor(Qt::black));
    EXPECT_FALSE(rowLabel(answered, row::AnswerTime)->isHidden());
    EXPECT_EQ(rowLabel(answered, row::AnswerTime)->text(), u"[2026-01-02 09:30:00]"_s);
    UIView* line = answered->contentView()->viewWithTag(row::BottomLine);
    ASSERT_NE(line, nullptr);
    EXPECT_FALSE(line->isHidden());
    EXPECT_EQ(line->frame().top(), rowLabel(answered, row::AnswerTime)->frame().bottom());
    EXPECT_EQ(table->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0)).height(),
              rowLabel(answered, row::AnswerTime)->frame().bottom() + 1);
    uikittest::saveGalleryImage(u"feedback_page_history.png"_s);
}

TEST_F(FeedbackScreensTest, TheCodeBuiltVariant)
{
    storeQuestion(u"answered"_s, u"图书馆几点开门？"_s, u"2026-01-01 08:00:00"_s, u"早上八点。"_s);
    auto* page = new FeedbackViewController(kPageUser, false, u"枫屿"_s, kPageProduct, u"v1"_s);
    navigation->setNavigationBarHidden(false);
    navigation->pushViewController(page, false);
    advance(std::chrono::milliseconds(100));
    page->txt4Suggest()->setText(QString(141, u'字'));
    page->textViewDidChange(page->txt4Suggest());
    EXPECT_EQ(page->lbInputLeft()->text(), u"你还可以输入-1字"_s);
    EXPECT_TRUE(page->btnClearText()->isEnabled());
    EXPECT_EQ(page->model().arr4HisFeedback.size(), 1);
    uikittest::saveGalleryImage(u"feedback_code_built_variant.png"_s);
}
