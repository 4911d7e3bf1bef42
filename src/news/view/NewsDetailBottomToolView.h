#pragma once

#include "uikit/UIToolbar.h"

class UIButton;

// The article page's bottom bar: the praise button on the left, the comment button on the
// right. It only lays them out; the page wires them and draws their titles and the praise icon.
class NewsDetailBottomToolView : public UIToolbar {
public:
    explicit NewsDetailBottomToolView(const QRectF& frame);

    UIButton* praiseButton() const { return m_praiseButton; }
    UIButton* commentButton() const { return m_commentButton; }

private:
    UIButton* m_praiseButton = nullptr;  // owned by the bar's item
    UIButton* m_commentButton = nullptr; // owned by the bar's item
};
