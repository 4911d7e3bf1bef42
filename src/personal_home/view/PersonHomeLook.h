#pragma once

#include <QColor>
#include <QList>
#include <QStringList>
#include <QtGlobal>

class UIControl;
class UILabel;

// The look that the home page's rows, entries and buttons share.
namespace home_look {

inline constexpr qreal kRowHeight = 44;
inline constexpr qreal kRowInset = 15;
inline constexpr qreal kRowsGap = 20;
inline const QColor kTitleColor(51, 51, 51);
inline const QColor kDetailColor(136, 136, 136);
inline const QColor kSeparatorColor(220, 220, 220);

// A row's or an entry's title: its first subview, when that is a label.
UILabel* titleLabelOf(UIControl* row);
// The titles of those rows, from the top.
QStringList titlesOf(const QList<UIControl*>& rows);

} // namespace home_look
