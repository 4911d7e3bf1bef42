#pragma once

#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace devserver::detail {

// What winning a prize means ("flag" of a draw and its record).
namespace lottery {
constexpr int kNothing = 0; // "谢谢参与"
constexpr int kGoods = 1;   // a prize sent to the winner
constexpr int kPoints = 2;  // experience added to the winner's points
constexpr int kVirtual = 3; // a virtual prize
// The draw tickets: the item types a draw may spend.
constexpr qint64 kFirstTicket = 10000;
constexpr qint64 kLastTicket = 19999;
} // namespace lottery

// One prize of the turn's jackpot; a category's draws win its first prize.
struct LotteryPrize {
    qint64 id = 0;
    QString name;
    QString shortName;
    int rank = 0;  // the grade, 1 first
    qint64 category = 0;
    int flag = lottery::kGoods;
    qint64 points = 0; // kPoints: the experience it adds
    bool listed = true;
};

// One prize category of the turn, a field of the draw wheel.
struct LotteryCategory {
    qint64 id = 0;
    int rank = 0;
    QString name;
    int flag = lottery::kGoods;
};

// One winning record.
struct LotteryWin {
    qint64 id = 0;
    quint64 uid = 0;
    QString userName;
    qint64 prizeId = 0;
    QString prizeName;
    int rank = 0;
    int flag = lottery::kGoods;
    qint64 time = 0; // seconds since 1970
    int status = 0;  // 1: the winner received the prize
    int sale = 0;    // 1: the winner may offer it for sale
    QString comment;
    bool verified = false; // the winner gave where to send it
};

// The lottery's turn with its categories and prizes, and every winning record. Nothing here
// reads a request.
//
// Not thread-safe: it lives on the backend's state queue.
class LotteryModel {
public:
    qint64 turn() const { return m_turn; }
    // A new turn with the same categories; draws naming the old one are refused.
    qint64 newTurn() { return ++m_turn; }

    void addCategory(LotteryCategory category) { m_categories.push_back(std::move(category)); }
    const std::vector<LotteryCategory>& categories() const { return m_categories; }
    const LotteryCategory* category(qint64 id) const;
    void addPrize(LotteryPrize prize) { m_prizes[prize.id] = std::move(prize); }
    const std::map<qint64, LotteryPrize>& prizes() const { return m_prizes; }
    const LotteryPrize* prize(qint64 id) const;
    // The first listed prize of the category.
    const LotteryPrize* prizeOf(qint64 category) const;

    qint64 addWin(LotteryWin win);
    LotteryWin* win(qint64 id);
    // Newest first.
    std::vector<const LotteryWin*> wins() const;
    bool removeWin(qint64 id);

    // The category the next draw lands on: a fixed one once, else the seeded sequence.
    void fixNext(qint64 category) { m_fixedNext = category; }
    qint64 drawCategory();

private:
    qint64 m_turn = 1;
    std::vector<LotteryCategory> m_categories;
    std::map<qint64, LotteryPrize> m_prizes;
    std::map<qint64, LotteryWin> m_wins;
    qint64 m_nextWin = 1;
    std::optional<qint64> m_fixedNext;
    quint64 m_draws = 0;
};

} // namespace devserver::detail
