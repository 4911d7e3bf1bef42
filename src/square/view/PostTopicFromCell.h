#pragma once

#include "ui_framework/view/ZqBaseTableViewCell.h"

class UILabel;
class UIView;

// The one-line row over a post's detail naming the community or team it comes from: grey text
// on a light ground under a thin top line. Main thread.
class PostTopicFromCell : public ZqBaseTableViewCell {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("topicFromCell");
    static constexpr double kHeight = 33;

    using ZqBaseTableViewCell::ZqBaseTableViewCell;

    void initSubViews() override;
    void drawCellWithData(const QString& text);

    UILabel* label() const { return m_label; }
    UIView* lineView() const { return m_lineView; }

private:
    UILabel* m_label = nullptr;   // owned by the content view
    UIView* m_lineView = nullptr; // owned by the content view
};
