#pragma once

#include "uikit/UIView.h"

#include <QMap>
#include <QRectF>
#include <QString>
#include <QVariantMap>

class UIImageView;
class UILabel;

// The widths of one marquee entry's texts, by the entry's keys ("organization", "name",
// "level", "Date").
using LotteryEntryWidths = QMap<QString, float>;

// One winner in the marquee: avatar, department, name, the prize's grade and name, the day.
// Labels in the system font 14, white with the name in yellow until setFontColorToRed.
// Main thread.
class LotteryTopCellView : public UIView {
public:
    LotteryTopCellView();

    // Shows the entry (the marquee's entry dictionary) laid out by the widths; the cell's frame
    // keeps its y and becomes 30 high, as wide as its texts.
    void setContentWithElementContent(const QVariantMap& entry, const LotteryEntryWidths& widths);
    // The one-line form's colours of the theme.
    void setFontColorToRed();
    // The x where the next label starts: the frame's right edge plus 5.
    static qreal getPointX(const QRectF& frame);

    UIImageView* photo() const { return m_photo; }
    UILabel* organization() const { return m_organization; }
    UILabel* name() const { return m_name; }
    UILabel* level() const { return m_level; }
    UILabel* Date() const { return m_date; }

private:
    UIImageView* m_photo = nullptr; // owned by this view, like every label below
    UILabel* m_organization = nullptr;
    UILabel* m_name = nullptr;
    UILabel* m_level = nullptr;
    UILabel* m_date = nullptr;
};
