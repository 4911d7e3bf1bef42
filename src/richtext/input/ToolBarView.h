#pragma once

#include "uikit/UIView.h"

#include <array>

class UIButton;
class UILabel;

// What the chat composer bar's tool board reports.
class ToolBarViewDelegate {
public:
    virtual ~ToolBarViewDelegate() = default;
    // Items 1 to 4.
    virtual void toolDidClickedAtIndex(int index) = 0;
};

// The chat composer bar's board of labelled picture buttons. Only items with a caption are
// laid out; the others stay invisible.
class ToolBarView : public UIView {
public:
    explicit ToolBarView(const QRectF& frame);

    UIButton* btnTool(int item) const { return m_buttons.at(static_cast<size_t>(item - 1)); }
    UILabel* btnLabel(int item) const { return m_labels.at(static_cast<size_t>(item - 1)); }
    ToolBarViewDelegate* delegate() const { return m_delegate; }
    void setDelegate(ToolBarViewDelegate* delegate) { m_delegate = delegate; }
    QPointF pointShow() const { return m_pointShow; }
    void setPointShow(const QPointF& point) { m_pointShow = point; }

    static UILabel* createLabel();
    void onBtnClick(UIButton* button);
    void layoutSubviews() override;

private:
    std::array<UIButton*, 4> m_buttons{}; // owned as subviews
    std::array<UILabel*, 4> m_labels{};   // owned as subviews
    UILabel* m_btnLabel5 = nullptr;       // made like the others, never shown; owned here
    ToolBarViewDelegate* m_delegate = nullptr; // not owned
    QPointF m_pointShow;
};
