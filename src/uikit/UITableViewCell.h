#pragma once

#include "uikit/UIView.h"
#include "uikit/detail/CellBackgrounds.h"

#include <functional>

class UIButton;
class UIImageView;
class UILabel;
class UITableView;
namespace detail {
class CellAccessoryView;
}

enum class UITableViewCellStyle { Default, Value1, Subtitle };
enum class UITableViewCellAccessoryType { None, DisclosureIndicator, Checkmark };
enum class UITableViewCellSelectionStyle { None, Blue, Gray, Default };
enum class UITableViewCellEditingStyle { None, Delete, Insert };

// One row of a table: a background, a selected background shown while selected or highlighted,
// a content view with the style's labels and image, and an accessory at the right edge.
// Subclasses add their views to contentView() and reset them in prepareForReuse().
//
// A cell dequeued from its table's pool comes back through prepareForReuse(); the table owns
// the cells it shows and the cells in its pool.
class UITableViewCell : public UIView {
public:
    UITableViewCell(UITableViewCellStyle style, const QString& reuseIdentifier);
    ~UITableViewCell() override;

    UITableViewCellStyle style() const { return m_style; }
    const QString& reuseIdentifier() const { return m_reuseIdentifier; }

    UIView* contentView() const { return m_contentView; }
    UILabel* textLabel() const { return m_textLabel; }
    // None in the default style.
    UILabel* detailTextLabel() const { return m_detailTextLabel; }
    UIImageView* imageView() const { return m_imageView; }

    // Owned; setting one deletes the previous.
    UIView* backgroundView() const { return m_backgrounds.background(); }
    void setBackgroundView(UIView* view);
    // The default is a light grey view; none with the selection style None.
    UIView* selectedBackgroundView() const { return m_backgrounds.selectedBackground(); }
    void setSelectedBackgroundView(UIView* view);

    UITableViewCellAccessoryType accessoryType() const { return m_accessoryType; }
    void setAccessoryType(UITableViewCellAccessoryType type);
    // A view in place of the accessory type's mark; owned.
    UIView* accessoryView() const { return m_accessoryView; }
    void setAccessoryView(UIView* view);

    UITableViewCellSelectionStyle selectionStyle() const { return m_selectionStyle; }
    void setSelectionStyle(UITableViewCellSelectionStyle style);
    bool isSelected() const { return m_selected; }
    virtual void setSelected(bool selected, bool animated = false);
    bool isHighlighted() const { return m_highlighted; }
    virtual void setHighlighted(bool highlighted, bool animated = false);

    // Whether the row's delete button shows (swipe to delete).
    bool showingDeleteConfirmation() const { return m_swipeOffset < 0; }

    virtual void prepareForReuse();
    void layoutSubviews() override;
    void drawRect(QPainter& painter, const QRectF& rect) override;

protected:
    // Swipe to delete: the content moves left by `offset` over what the swipe uncovers.
    qreal swipeOffset() const { return m_swipeOffset; }
    // What the swipe uncovers: by default the delete button with the table's title, whose tap
    // runs `onTap`. A cell with buttons of its own shows them instead (and answers their width).
    virtual void prepareDeleteButton(const QString& title, std::function<void()> onTap);
    virtual qreal deleteButtonWidth() const;

private:
    friend class UITableView;

    void updateSelectionAppearance(bool animated);
    // The width the accessory takes at the right edge.
    qreal accessoryWidth() const;
    // The separator under the row (and over it, for the first row of a grouped section).
    void setSeparator(const QColor& color, qreal leftInset, bool topLine);
    void setSwipeOffset(qreal offset, bool animated);

    UITableViewCellStyle m_style;
    QString m_reuseIdentifier;
    UIView* m_contentView;               // owned as a subview
    UILabel* m_textLabel;                // owned by the content view
    UILabel* m_detailTextLabel = nullptr; // owned by the content view
    UIImageView* m_imageView;            // owned by the content view
    detail::CellBackgrounds m_backgrounds;
    UIView* m_accessoryView = nullptr;
    detail::CellAccessoryView* m_accessoryMark; // owned as a subview
    UIButton* m_deleteButton = nullptr;  // owned as a subview, made on the first swipe
    UITableViewCellAccessoryType m_accessoryType = UITableViewCellAccessoryType::None;
    UITableViewCellSelectionStyle m_selectionStyle = UITableViewCellSelectionStyle::Default;
    bool m_selected = false;
    bool m_highlighted = false;
    qreal m_swipeOffset = 0;
    QColor m_separatorColor;
    qreal m_separatorInset = 0;
    bool m_separatorTop = false;
};
