#pragma once

#include "lottery/model/TLotteryInfoLog.h"
#include "lottery/model/TLotteryLogList.h"
#include "lottery/model/TPrize.h"

#include <QHash>
#include <QList>
#include <QVariantList>

#include <cstdint>

class OrgInterface;

namespace lottery_detail {

// The prize lists' grades: row i holds the prizes of grade i + 1; `lotteryDic` maps a prize id
// to its winners in list order.
struct LotteryPrizeGrades {
    QList<QList<TPrize>> allPrizeArray;
    QHash<std::int64_t, QList<TLotteryInfoLog>> lotteryDic;
};

// One row per winners group of a grade above 0; each row takes the prizes of its grade's prize
// groups, then a prize built from the first winner of each won prize the row lacks. Groups
// whose grade is outside 1 to the number of rows are left out. Any thread.
LotteryPrizeGrades groupPrizesByGrade(const QList<TLotteryLogList>& prizeGroups,
                                      const QList<TLotteryLogList>& winnerGroups);

// The user ids of every winner of the groups, in list order, as numbers.
QVariantList winnerUids(const QList<TLotteryLogList>& winnerGroups);

// Each found user's department name from the directory (blocks on its store: not the main
// thread).
QHash<std::int64_t, QString> departmentNames(const OrgInterface& org, const QVariantList& uids);

// The groups with each winner's department set from the names (empty when not found).
QList<TLotteryLogList> withDepartments(const QList<TLotteryLogList>& winnerGroups,
                                       const QHash<std::int64_t, QString>& names);

// The winners group of the grade (the first one), or none.
const TLotteryLogList* winnersOfGrade(const QList<TLotteryLogList>& winnerGroups, std::int64_t rank);

} // namespace lottery_detail
