#pragma once

#include "uikit/UITableViewCell.h"

#include <QVariant>

class UIImageView;

// The row the detail page shows when the current tab's list is empty: a picture for the tab
// (0 forwards, 1 comments, 2 praises). Main thread.
class WeiboEmptyCell : public UITableViewCell {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("emptyCell");
    static constexpr double kHeight = 240;

    WeiboEmptyCell(int type, const QString& reuseIdentifier);

    // Another tab number leaves the picture as it was.
    void initDataWithType(int type);
    static double cellHeightForWeiboCell(const QVariant& = {}) { return kHeight; }

    UIImageView* showImageView() const { return m_showImageView; }

private:
    UIImageView* m_showImageView = nullptr; // subview of the row
};
