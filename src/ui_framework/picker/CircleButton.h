#pragma once

#include "uikit/UIView.h"

class UIImageView;
class UILabel;

// The selection circle on a picker photo: an empty ring, or a filled one with the photo's
// number in the order of choosing. It takes no touches of its own: a tap on it selects the cell.
class CircleButton : public UIView {
public:
    static constexpr double kSide = 30;

    explicit CircleButton(const QRectF& frame);

    UIImageView* choiceMask() const { return m_choiceMask; }
    bool choosed() const { return m_choosed; }
    // "selected_selected" with the number when chosen, "selection_normal" without it otherwise.
    void setChoosed(bool choosed);
    quint64 index() const { return m_index; }
    void setIndex(quint64 index);
    // Made on first read; shown only while chosen.
    UILabel* indexLabel();

    void layoutSubviews() override;

private:
    UIImageView* m_choiceMask;     // owned as a subview
    UILabel* m_indexLabel = nullptr; // owned by the mask
    bool m_choosed = false;
    quint64 m_index = 0;
};
