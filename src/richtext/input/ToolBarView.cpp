#include "richtext/input/ToolBarView.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

namespace {

constexpr int kToolTagBase = 200;
constexpr int kStretchedTag = 400;
constexpr qreal kItemX[] = {22, 94, 168, 242};
constexpr qreal kCaptionWidth[] = {54, 54, 60, 60};

} // namespace

ToolBarView::ToolBarView(const QRectF& frame) : UIView(frame)
{
    setBackgroundColor(Qt::darkGray);
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        auto* button = new UIButton(UIButtonType::Custom);
        button->setTag(kToolTagBase + static_cast<int>(i) + 1);
        button->addAction(UIControlEvent::TouchUpInside, [this, button](UIControl*, UIEvent*) { onBtnClick(button); });
        addSubview(button);
        m_buttons[i] = button;
        m_labels[i] = createLabel();
        addSubview(m_labels[i]);
    }
    m_btnLabel5 = createLabel();
    m_btnLabel5->setParent(this);
    m_btnLabel5->QWidget::hide();
}

UILabel* ToolBarView::createLabel()
{
    auto* label = new UILabel;
    label->setTextColor(Qt::white);
    label->setTextAlignment(NSTextAlignment::Center);
    label->setBackgroundColor(Qt::transparent);
    label->setFont(UIFont::systemFontOfSize(14));
    return label;
}

void ToolBarView::onBtnClick(UIButton* button)
{
    if (m_delegate)
        m_delegate->toolDidClickedAtIndex(button->tag() - kToolTagBase);
}

void ToolBarView::layoutSubviews()
{
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        if (m_labels[i]->text().isEmpty())
            continue;
        m_buttons[i]->setFrame(QRectF(kItemX[i], 18, 54, 54));
        m_labels[i]->setFrame(QRectF(kItemX[i], 55, kCaptionWidth[i], 54));
    }
    if (UIView* stretched = viewWithTag(kStretchedTag))
        stretched->setFrame(bounds());
}
