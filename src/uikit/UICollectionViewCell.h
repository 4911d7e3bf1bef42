#pragma once

#include "uikit/UICollectionReusableView.h"
#include "uikit/detail/CellBackgrounds.h"

// One item of a collection view: a background, a selected background shown while selected or
// highlighted, and a content view for the item's own views. Subclasses reset their views in
// prepareForReuse(). The collection view owns the cells it shows and those in its pool.
class UICollectionViewCell : public UICollectionReusableView {
public:
    explicit UICollectionViewCell(const QRectF& frame = QRectF());

    UIView* contentView() const { return m_contentView; }

    // Owned; setting one deletes the previous.
    UIView* backgroundView() const { return m_backgrounds.background(); }
    void setBackgroundView(UIView* view);
    UIView* selectedBackgroundView() const { return m_backgrounds.selectedBackground(); }
    void setSelectedBackgroundView(UIView* view);

    bool isSelected() const { return m_selected; }
    virtual void setSelected(bool selected);
    bool isHighlighted() const { return m_highlighted; }
    virtual void setHighlighted(bool highlighted);

    void prepareForReuse() override;
    void layoutSubviews() override;

private:
    friend class UICollectionView;
    void updateSelectedBackground();

    UIView* m_contentView;     // owned as a subview
    detail::CellBackgrounds m_backgrounds;
    bool m_selected = false;
    bool m_highlighted = false;
};
