#include "devserver/core/detail/LotteryModel.h"

#include <algorithm>
#include <random>

namespace devserver::detail {

const LotteryCategory* LotteryModel::category(qint64 id) const
{
    const auto found = std::find_if(m_categories.begin(), m_categories.end(), [id](const LotteryCategory& c) { return c.id == id; });
    return found == m_categories.end() ? nullptr : &*found;
}

const LotteryPrize* LotteryModel::prize(qint64 id) const
{
    const auto found = m_prizes.find(id);
    return found == m_prizes.end() ? nullptr : &found->second;
}

const LotteryPrize* LotteryModel::prizeOf(qint64 category) const
{
    for (const auto& [id, prize] : m_prizes) {
        if (prize.category == category && prize.listed)
            return &prize;
    }
    return nullptr;
}

qint64 LotteryModel::addWin(LotteryWin win)
{
    win.id = m_nextWin++;
    const qint64 id = win.id;
    m_wins.emplace(id, std::move(win));
    return id;
}

LotteryWin* LotteryModel::win(qint64 id)
{
    const auto found = m_wins.find(id);
    return found == m_wins.end() ? nullptr : &found->second;
}

std::vector<const LotteryWin*> LotteryModel::wins() const
{
    std::vector<const LotteryWin*> all;
    for (const auto& [id, win] : m_wins)
        all.push_back(&win);
    std::stable_sort(all.begin(), all.end(), [](const LotteryWin* a, const LotteryWin* b) {
        return a->time != b->time ? a->time > b->time : a->id > b->id;
    });
    return all;
}

bool LotteryModel::removeWin(qint64 id)
{
    return m_wins.erase(id) > 0;
}

qint64 LotteryModel::drawCategory()
{
    if (m_fixedNext) {
        const qint64 fixed = *m_fixedNext;
        m_fixedNext.reset();
        return fixed;
    }
    if (m_categories.empty())
        return 0;
    // The same sequence on every start, so a demo run draws what the last one did.
    std::mt19937 generator(std::mt19937::result_type(111 + m_draws++));
    std::uniform_int_distribution<size_t> pick(0, m_categories.size() - 1);
    return m_categories.at(pick(generator)).id;
}

} // namespace devserver::detail
