#pragma once

#include "ui_framework/view/ZqBaseTableViewCell.h"

#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include <QPointer>

// A sub-group row of the chooser: its name and, on the chosen row, a tick.
class SelectSubGroupCell : public ZqBaseTableViewCell {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("SelectSubGroupCell");
    static constexpr double kHeight = 44;

    SelectSubGroupCell();
    void initSubViews() override;
    void layoutSubviews() override;

    UILabel* subGroupName() const { return m_name; }
    UIImageView* selectedImageView() const { return m_tick; }

private:
    QPointer<UILabel> m_name;      // owned by the content view
    QPointer<UIImageView> m_tick;  // owned by the content view
    QPointer<UIView> m_line;       // owned by the content view
};
