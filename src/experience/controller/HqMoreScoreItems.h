#pragma once

#include "experience/core/IntegralItem2.h"

#include <QList>

#include <functional>

class HqMoreScoreCell;
class UIViewController;

// What the sign-in and more-points screens share about their lists of ways to earn points:
// which items are listed, how a row looks, and where a tap leads. Main thread.
namespace hq_more_score {

// The two screens differ in the sign-in item (only the more-points screen lists it, with its
// history button) and in the reward's text.
enum class Screen { SignIn, MorePoints };

// The items of a reply that are listed, in reply order: open ones ("isopen" 1), never a photo
// item, and on the sign-in screen never the sign-in item.
QList<ActionItemExt> filterItems(QList<ActionItemExt> items, Screen screen);

// Sets the cell up for the item at `row` of `rowCount` rows. On the more-points screen the
// sign-in item's history button runs `openHistory` (it replaces any earlier action).
void configureCell(HqMoreScoreCell& cell, const ActionItemExt& item, qsizetype row, qsizetype rowCount, Screen screen,
                   const std::function<void()>& openHistory = {});

// The row's background picture: the top one for row 0, the bottom one for the last row, the
// middle one between (a list of one row shows the top one).
void setRowBackground(HqMoreScoreCell& cell, qsizetype row, qsizetype rowCount);

// The reward text of an item that grants points on the screen.
QString rewardText(std::uint64_t exp, Screen screen);

// The tap on an item's row: pushes the screen the item leads to from `from`, shows a hint for
// a vote already done or failed, or does nothing.
void openItem(UIViewController* from, const ActionItemExt& item);

} // namespace hq_more_score
