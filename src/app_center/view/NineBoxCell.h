#pragma once

#include "uikit/UITableViewCell.h"

#include <QList>

class AppUnit;
class UIImageView;

// One section's applications as a grid of tiles, four to a line, with a divider underneath.
// Main thread.
class NineBoxCell : public UITableViewCell {
public:
    static inline const QString kIdentifier = QStringLiteral("NineBoxCell");

    NineBoxCell(UITableViewCellStyle style, const QString& reuseIdentifier);

    // Replaces the tiles on show (the old ones go) with these, in record order; takes them.
    void setupBox(const QList<AppUnit*>& units);
    const QList<AppUnit*>& appUnitArray() const { return m_appUnitArray; }
    UIImageView* bottomView() const { return m_bottomView; }

    // The grid's height for that many tiles: 0 for none, else 78 per line plus 16.
    static qreal heightForCount(qsizetype count);
    qreal heightForSelf() const { return heightForCount(m_appUnitArray.size()); }

    void layoutSubviews() override;

private:
    void layoutBox();

    QList<AppUnit*> m_appUnitArray; // owned by the content view
    UIImageView* m_bottomView;      // owned by the view
};
