// The grouping of the prize and winner lists into grade rows: a row per winners group of a
// grade above 0, the listed prizes first, a won but unlisted prize added after them in the order
// of its first winner, grades outside the rows left out; the winners' uids and departments.
#include "lottery/controller/detail/LotteryPrizeGrades.h"

#include "org/core/OrgInterface.h"
#include "org/store/Dept.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace lottery_detail;

namespace {

TLotteryLogList prizeGroup(std::int64_t rank, const QList<std::int64_t>& prizeIds)
{
    TLotteryLogList group;
    group.rank = rank;
    for (const std::int64_t id : prizeIds) {
        auto prize = std::make_shared<TPrize>();
        prize->prize_id = id;
        prize->prize_name = u"奖品%1"_s.arg(id);
        prize->rank = rank;
        group.appendPrize(prize);
    }
    return group;
}

// Winners as (uid, prize id) pairs.
TLotteryLogList winnerGroup(std::int64_t rank, const QList<std::pair<std::int64_t, std::int64_t>>& wins)
{
    TLotteryLogList group;
    group.rank = rank;
    group.allTotal = wins.size();
    for (const auto& [uid, prizeId] : wins) {
        auto winner = std::make_shared<TLotteryInfoLog>();
        winner->uid = uid;
        winner->prize_id = prizeId;
        winner->prize_name = u"赢得%1"_s.arg(prizeId);
        winner->rank = rank;
        winner->type = 2;
        winner->flag = 1;
        winner->category = 7;
        winner->status = 1;
        group.appendPrize(winner);
    }
    return group;
}

QList<QList<std::int64_t>> rowIds(const LotteryPrizeGrades& grades)
{
    QList<QList<std::int64_t>> rows;
    for (const QList<TPrize>& row : grades.allPrizeArray) {
        QList<std::int64_t> ids;
        for (const TPrize& prize : row)
            ids << prize.prize_id;
        rows << ids;
    }
    return rows;
}

// A directory that knows the department of uid 1 only.
class OneDepartmentDirectory final : public OrgInterface {
public:
    QList<std::pair<QVariant, std::shared_ptr<Dept>>> getDeptsInfoByUids(const QVariantList& uids) const override
    {
        asked = uids;
        auto dept = std::make_shared<Dept>();
        dept->strDeptName = u"数学系"_s;
        QList<std::pair<QVariant, std::shared_ptr<Dept>>> found;
        for (const QVariant& uid : uids)
            if (uid.toLongLong() == 1)
                found.append({uid, dept});
        return found;
    }
    mutable QVariantList asked;
};

} // namespace

TEST(LotteryPrizeGradesTest, GradesTakeListedPrizesThenWonOnesAndLeaveOutOtherGrades)
{
    struct Case {
        const char* name;
        QList<TLotteryLogList> prizes;
        QList<TLotteryLogList> winners;
        QList<QList<std::int64_t>> rows;
    };
    const Case cases[] = {
        {"listed prizes, some won", {prizeGroup(1, {11, 12}), prizeGroup(2, {21})},
         {winnerGroup(1, {{5, 12}}), winnerGroup(2, {})}, {{11, 12}, {21}}},
        {"won but unlisted prizes follow in first-winner order", {prizeGroup(1, {11})},
         {winnerGroup(1, {{5, 19}, {6, 11}, {7, 18}, {8, 19}})}, {{11, 19, 18}}},
        {"ranks outside 1..n and groups at 0 are ignored", {prizeGroup(1, {11}), prizeGroup(3, {31}), prizeGroup(0, {1})},
         {winnerGroup(0, {{5, 1}}), winnerGroup(1, {}), winnerGroup(-2, {{6, 2}})}, {{11}}},
        {"a grade without a prize list keeps its row empty but its won prizes", {},
         {winnerGroup(1, {}), winnerGroup(2, {{5, 29}})}, {{}, {29}}},
        {"no winners groups, no rows", {prizeGroup(1, {11})}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LotteryPrizeGrades grades = groupPrizesByGrade(c.prizes, c.winners);
        EXPECT_EQ(rowIds(grades), c.rows);
    }
}

TEST(LotteryPrizeGradesTest, AWonPrizeIsBuiltFromItsFirstWinnerAndTheWinnersQueueInOrder)
{
    const LotteryPrizeGrades grades =
        groupPrizesByGrade({prizeGroup(1, {11})}, {winnerGroup(1, {{5, 19}, {6, 11}, {7, 19}})});
    const TPrize& won = grades.allPrizeArray.at(0).at(1);
    EXPECT_EQ(won.prize_name, u"赢得19"_s);
    EXPECT_EQ(won.short_name, u"赢得19"_s);
    EXPECT_EQ(won.type, 2);
    EXPECT_EQ(won.rank, 1);
    EXPECT_EQ(won.category, 7);
    EXPECT_EQ(won.flag, 1);
    EXPECT_EQ(won.status, 1);
    ASSERT_EQ(grades.lotteryDic.value(19).size(), 2);
    EXPECT_EQ(grades.lotteryDic.value(19).at(0).uid, 5);
    EXPECT_EQ(grades.lotteryDic.value(19).at(1).uid, 7);
    EXPECT_EQ(grades.lotteryDic.value(11).size(), 1);
    EXPECT_FALSE(grades.lotteryDic.contains(12));
}

TEST(LotteryPrizeGradesTest, DepartmentsComeFromTheDirectoryForEveryWinnerInListOrder)
{
    const QList<TLotteryLogList> groups{winnerGroup(2, {{3, 21}, {1, 22}}), winnerGroup(1, {{1, 11}})};
    const QVariantList uids = winnerUids(groups);
    EXPECT_EQ(uids, (QVariantList{QVariant::fromValue<qint64>(3), QVariant::fromValue<qint64>(1),
                                  QVariant::fromValue<qint64>(1)}));
    OneDepartmentDirectory directory;
    const QList<TLotteryLogList> named = withDepartments(groups, departmentNames(directory, uids));
    EXPECT_EQ(directory.asked, uids);
    QStringList departments;
    for (const TLotteryLogList& group : named)
        for (const LotteryInfoParamPtr& entry : group.prizeArray())
            departments << dynamic_cast<const TLotteryInfoLog&>(*entry).deptName;
    EXPECT_EQ(departments, (QStringList{u""_s, u"数学系"_s, u"数学系"_s}));
    ASSERT_NE(winnersOfGrade(named, 1), nullptr);
    EXPECT_EQ(winnersOfGrade(named, 1)->rank, 1);
    EXPECT_EQ(winnersOfGrade(named, 3), nullptr);
}
