#include "lottery/controller/detail/LotteryPrizeGrades.h"

#include "org/core/OrgInterface.h"
#include "org/store/Dept.h"

#include <algorithm>

namespace lottery_detail {

namespace {

TPrize prizeWonBy(const TLotteryInfoLog& winner)
{
    TPrize prize;
    prize.prize_id = winner.prize_id;
    prize.prize_name = winner.prize_name;
    prize.short_name = winner.prize_name;
    prize.type = winner.type;
    prize.rank = winner.rank;
    prize.category = winner.category;
    prize.flag = winner.flag;
    prize.status = winner.status;
    return prize;
}

bool rowHolds(const QList<TPrize>& row, std::int64_t prizeId)
{
    return std::any_of(row.begin(), row.end(), [prizeId](const TPrize& prize) { return prize.prize_id == prizeId; });
}

} // namespace

LotteryPrizeGrades groupPrizesByGrade(const QList<TLotteryLogList>& prizeGroups,
                                      const QList<TLotteryLogList>& winnerGroups)
{
    LotteryPrizeGrades grades;
    for (const TLotteryLogList& group : winnerGroups)
        if (group.rank > 0)
            grades.allPrizeArray.append(QList<TPrize>());
    const auto rows = std::int64_t(grades.allPrizeArray.size());
    const auto inTable = [rows](std::int64_t rank) { return rank >= 1 && rank <= rows; };

    for (const TLotteryLogList& group : prizeGroups) {
        if (!inTable(group.rank))
            continue;
        for (const LotteryInfoParamPtr& entry : group.prizeArray())
            if (const auto* prize = dynamic_cast<const TPrize*>(entry.get()))
                grades.allPrizeArray[group.rank - 1].append(*prize);
    }
    for (const TLotteryLogList& group : winnerGroups) {
        if (!inTable(group.rank))
            continue;
        QList<TPrize>& row = grades.allPrizeArray[group.rank - 1];
        for (const LotteryInfoParamPtr& entry : group.prizeArray()) {
            const auto* winner = dynamic_cast<const TLotteryInfoLog*>(entry.get());
            if (!winner)
                continue;
            grades.lotteryDic[winner->prize_id].append(*winner);
            if (!rowHolds(row, winner->prize_id))
                row.append(prizeWonBy(*winner));
        }
    }
    return grades;
}

QVariantList winnerUids(const QList<TLotteryLogList>& winnerGroups)
{
    QVariantList uids;
    for (const TLotteryLogList& group : winnerGroups)
        for (const LotteryInfoParamPtr& entry : group.prizeArray())
            if (const auto* winner = dynamic_cast<const TLotteryInfoLog*>(entry.get()))
                uids.append(QVariant::fromValue<qint64>(winner->uid));
    return uids;
}

QHash<std::int64_t, QString> departmentNames(const OrgInterface& org, const QVariantList& uids)
{
    QHash<std::int64_t, QString> names;
    for (const auto& [uid, dept] : org.getDeptsInfoByUids(uids))
        if (dept)
            names.insert(uid.toLongLong(), dept->strDeptName);
    return names;
}

QList<TLotteryLogList> withDepartments(const QList<TLotteryLogList>& winnerGroups,
                                       const QHash<std::int64_t, QString>& names)
{
    QList<TLotteryLogList> groups = winnerGroups;
    for (TLotteryLogList& group : groups) {
        QList<LotteryInfoParamPtr> entries;
        for (const LotteryInfoParamPtr& entry : group.prizeArray()) {
            const auto* winner = dynamic_cast<const TLotteryInfoLog*>(entry.get());
            if (!winner) {
                entries.append(entry);
                continue;
            }
            auto named = std::make_shared<TLotteryInfoLog>(*winner);
            named->deptName = names.value(winner->uid);
            entries.append(std::move(named));
        }
        group.setPrizeArray(entries);
    }
    return groups;
}

const TLotteryLogList* winnersOfGrade(const QList<TLotteryLogList>& winnerGroups, std::int64_t rank)
{
    const auto found = std::find_if(winnerGroups.begin(), winnerGroups.end(),
                                    [rank](const TLotteryLogList& group) { return group.rank == rank; });
    return found == winnerGroups.end() ? nullptr : &*found;
}

} // namespace lottery_detail
