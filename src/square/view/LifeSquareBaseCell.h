#pragma once

#include "ui_framework/view/ZqBaseTableViewCell.h"

#include <QList>
#include <QVariant>

class UIButton;
class UIImageView;
class UILabel;
class UIView;

// The base of the square home's section rows: a white card (`bgView`), and for the title rows a
// title strip and a more button. Item rows fill themselves from one record in setLifeSquareInfo().
class LifeSquareBaseCell : public ZqBaseTableViewCell {
public:
    LifeSquareBaseCell(UITableViewCellStyle style, const QString& reuseIdentifier);

    // One record of the row's list; the base shows nothing.
    virtual void setLifeSquareInfo(const QVariant& /*info*/) {}

    // Item rows show the highlight on their card and texts instead of the standard background.
    void setHighlighted(bool highlighted, bool animated = false) override;

    UIImageView* bgView() const { return m_bgView; }
    UIImageView* titleBarView() const { return m_titleBarView; }
    UIButton* moreButton() const { return m_moreButton; }

protected:
    // A text that turns white while the row is highlighted.
    void addHighlightedLabel(UILabel* label);

    UIImageView* m_bgView = nullptr;       // owned by the content view
    UIImageView* m_titleBarView = nullptr; // owned by the content view; title rows only
    UIButton* m_moreButton = nullptr;      // owned by the content view; title rows only

private:
    QList<UILabel*> m_highlightedLabels; // owned by the content view
};

// The card of an item row: white, and while the row is highlighted filled with the theme's
// selected-row colour. Main thread.
UIImageView* makeLifeSquareItemCard(const QRectF& frame);
// The thin line under an item row.
UIView* makeLifeSquareItemSeparator();
