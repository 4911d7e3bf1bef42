#pragma once

#include "ui_framework/view/ZqBaseTableViewCell.h"

#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include <QPointer>

// The first row of the sub-group manager and the chooser: a plus and "add a sub-group".
class AddSubgroupCell : public ZqBaseTableViewCell {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("AddSubgroupCell");
    static constexpr double kHeight = 48;

    AddSubgroupCell();
    void initSubViews() override;

    UILabel* titleLabel() const { return m_title; }

private:
    QPointer<UIImageView> m_icon; // owned by the content view
    QPointer<UILabel> m_title;    // owned by the content view
};
