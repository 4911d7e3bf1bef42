// The feedback history store on a file made from the built template: bound values, the
// history's order and nulls, the open questions, answers scoped to their own rows, a folder
// that cannot be made, and the template copied once.
#include "secondary/feedback/FeedbackInterfaceInstance.h"
#include "secondary/feedback/db/FeedbackDao.h"

#include "foundation/common_framework/YbCommonFunc.h"

#include "platform/Bundle.h"

#include "testsupport/TempSandbox.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

constexpr std::int64_t kUser = 42;
constexpr std::int64_t kProduct = 1;

FeedbackDBRec question(const QString& number, const QString& text, const QString& askTime,
                       std::int64_t user = kUser, std::int64_t product = kProduct)
{
    FeedbackDBRec record;
    record.wem_uid = user;
    record.prodcutId = product;
    record.questNo = number;
    record.quest = text;
    record.askTime = askTime;
    return record;
}

class FeedbackDaoTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR)); }
    void TearDown() override { platform::Bundle::setMainResourcePath({}); }

    static std::unique_ptr<FeedbackDao> makeDao()
    {
        return std::make_unique<FeedbackDao>(u"tovane/UserFeedback"_s, FeedbackInterfaceInstance::kTemplateName,
                                             FeedbackInterfaceInstance::kDBFileName);
    }

    testsupport::TempSandbox m_sandbox;
    std::unique_ptr<FeedbackDao> m_dao = makeDao();
};

} // namespace

TEST_F(FeedbackDaoTest, TheFileLivesUnderTheProductCodeInTheDocumentsFolder)
{
    EXPECT_EQ(m_dao->pathOfDBInstanceFile(),
              QDir(YbCommonFunc::getDocumentsDir()).filePath(u"tovane/UserFeedback/userfeedback.db3"_s));
    EXPECT_FALSE(QFile::exists(m_dao->pathOfDBInstanceFile())) << "nothing is touched before the first use";
}

TEST_F(FeedbackDaoTest, QuestionsAreStoredIntactWhateverTheyHold)
{
    const QString texts[] = {u"it's 100% 好用"_s, u"'); drop table feedback; --"_s, u"%@ %lld %s"_s, u"\"quoted\"\n"_s};
    int n = 0;
    for (const QString& text : texts) {
        ASSERT_TRUE(m_dao->insertFeedback(question(u"q%1"_s.arg(n), text, u"2026-01-0%1 10:00:00"_s.arg(n + 1))));
        ++n;
    }
    const QList<FeedbackItem> history = m_dao->getFeedbackHistoryWithWemUid(kUser, kProduct);
    ASSERT_EQ(history.size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(history.at(3 - i).quest, texts[i]);
}

TEST_F(FeedbackDaoTest, HistoryIsTheUsersOwnNewestFirstWithNullsReadAsEmptyAndOpen)
{
    ASSERT_TRUE(m_dao->insertFeedback(question(u"a"_s, u"older"_s, u"2026-01-01 08:00:00"_s)));
    ASSERT_TRUE(m_dao->insertFeedback(question(u"b"_s, u"newer"_s, u"2026-01-02 08:00:00"_s)));
    ASSERT_TRUE(m_dao->insertFeedback(question(u"c"_s, u"another user"_s, u"2026-01-03 08:00:00"_s, 7)));
    ASSERT_TRUE(m_dao->insertFeedback(question(u"d"_s, u"another product"_s, u"2026-01-03 08:00:00"_s, kUser, 2)));
    // A row an older writer left with nulls.
    ASSERT_EQ(m_dao->cppSqlite3ExecDML(u"insert into feedback (WEM_UID, QUEST_NO, PRODUCT_ID) values (?, ?, ?)"_s,
                                       {qlonglong(kUser), u"e"_s, qlonglong(kProduct)}),
              1);

    const QList<FeedbackItem> history = m_dao->getFeedbackHistoryWithWemUid(kUser, kProduct);
    ASSERT_EQ(history.size(), 3);
    EXPECT_EQ(history.at(0).quest, u"newer"_s);
    EXPECT_EQ(history.at(1).quest, u"older"_s);
    const FeedbackItem& nulls = history.at(2); // a null time sorts last
    EXPECT_EQ(nulls.quest, u""_s);
    EXPECT_EQ(nulls.askTime, u""_s);
    EXPECT_EQ(nulls.answer, u""_s);
    EXPECT_EQ(nulls.answerTime, u""_s);
    EXPECT_FALSE(nulls.bAnswer);
    EXPECT_EQ(m_dao->countUnanswerQuestWithWemUID(kUser, kProduct), 2) << "a null FLAG is not open";
}

TEST_F(FeedbackDaoTest, HistoryHasNoLimit)
{
    ASSERT_TRUE(m_dao->confirmDBOpen());
    ASSERT_TRUE(m_dao->beginTransaction());
    for (int i = 0; i < 1500; ++i)
        ASSERT_TRUE(m_dao->insertFeedback(question(u"n%1"_s.arg(i), u"q"_s, u"2026-01-01 00:%1"_s.arg(qlonglong(i), 5, 10, QLatin1Char('0')))));
    ASSERT_TRUE(m_dao->commitTransaction());
    const QList<FeedbackItem> history = m_dao->getFeedbackHistoryWithWemUid(kUser, kProduct);
    ASSERT_EQ(history.size(), 1500);
    EXPECT_EQ(history.first().askTime, u"2026-01-01 00:01499"_s);
}

TEST_F(FeedbackDaoTest, AnswersChangeOnlyTheAskedRowOfItsOwnUserAndProduct)
{
    ASSERT_TRUE(m_dao->insertFeedback(question(u"mine"_s, u"mine"_s, u"2026-01-01 08:00:00"_s)));
    ASSERT_TRUE(m_dao->insertFeedback(question(u"theirs"_s, u"theirs"_s, u"2026-01-01 09:00:00"_s, 7)));
    ASSERT_TRUE(m_dao->insertFeedback(question(u"other-product"_s, u"p2"_s, u"2026-01-01 09:00:00"_s, kUser, 2)));
    EXPECT_EQ(m_dao->getUnanswerQuestNOWithWemUid(kUser, kProduct), QStringList{u"mine"_s});
    EXPECT_EQ(m_dao->countUnanswerQuestWithWemUID(kUser, kProduct), 1);

    auto answer = [](const QString& number, std::int64_t user, std::int64_t product, const QString& askTime) {
        FeedbackDBRec record = question(number, QString(), askTime, user, product);
        record.answer = u"it's answered"_s;
        record.answerTime = u"2026-01-05 10:00:00"_s;
        record.bAnswer = true;
        return record;
    };
    const int changed = m_dao->updateAnsweredFeedback({
        answer(u"theirs"_s, kUser, kProduct, u"2026-01-04 10:00:00"_s),        // another user's row
        answer(u"other-product"_s, kUser, kProduct, u"2026-01-04 10:00:00"_s), // another product's row
        answer(u"never-asked"_s, kUser, kProduct, u"2026-01-04 10:00:00"_s),
        answer(u"mine"_s, kUser, kProduct, QString()), // no ask time in the reply keeps the stored one
    });
    EXPECT_EQ(changed, 1);

    const QList<FeedbackItem> mine = m_dao->getFeedbackHistoryWithWemUid(kUser, kProduct);
    ASSERT_EQ(mine.size(), 1);
    EXPECT_TRUE(mine.at(0).bAnswer);
    EXPECT_EQ(mine.at(0).answer, u"it's answered"_s);
    EXPECT_EQ(mine.at(0).answerTime, u"2026-01-05 10:00:00"_s);
    EXPECT_EQ(mine.at(0).askTime, u"2026-01-01 08:00:00"_s);
    EXPECT_EQ(m_dao->countUnanswerQuestWithWemUID(kUser, kProduct), 0);
    EXPECT_EQ(m_dao->countUnanswerQuestWithWemUID(7, kProduct), 1);
    EXPECT_EQ(m_dao->countUnanswerQuestWithWemUID(kUser, 2), 1);
    EXPECT_FALSE(m_dao->getFeedbackHistoryWithWemUid(7, kProduct).at(0).bAnswer);
}

TEST_F(FeedbackDaoTest, AFolderThatCannotBeMadeReadsAsNoHistory)
{
    // A plain file where the product's folder would go.
    QFile blocker(QDir(YbCommonFunc::getDocumentsDir()).filePath(u"tovane"_s));
    ASSERT_TRUE(QDir().mkpath(YbCommonFunc::getDocumentsDir()));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    EXPECT_FALSE(m_dao->insertFeedback(question(u"a"_s, u"lost"_s, u"2026-01-01 08:00:00"_s)));
    EXPECT_TRUE(m_dao->getFeedbackHistoryWithWemUid(kUser, kProduct).isEmpty());
    EXPECT_EQ(m_dao->countUnanswerQuestWithWemUID(kUser, kProduct), 0);
    EXPECT_TRUE(m_dao->getUnanswerQuestNOWithWemUid(kUser, kProduct).isEmpty());
    EXPECT_EQ(m_dao->updateAnsweredFeedback({question(u"a"_s, u""_s, u""_s)}), 0);
}

TEST_F(FeedbackDaoTest, TheTemplateIsCopiedOnceAndTheFileKeptAfterwards)
{
    ASSERT_TRUE(m_dao->insertFeedback(question(u"kept"_s, u"kept"_s, u"2026-01-01 08:00:00"_s)));
    m_dao.reset();
    auto reopened = makeDao();
    const QList<FeedbackItem> history = reopened->getFeedbackHistoryWithWemUid(kUser, kProduct);
    ASSERT_EQ(history.size(), 1);
    EXPECT_EQ(history.at(0).quest, u"kept"_s);
}
