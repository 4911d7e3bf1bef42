#pragma once

#include "uikit/UITableViewCell.h"

#include <QColor>
#include <QString>

#include <cstdint>
#include <memory>

class ImageLoadOperation;
class UIButton;
class UIImageView;
class UILabel;

// Told of the buttons of an item card: the backpack button (required) and the topic button.
class ExistItemMsgCellDelegate {
public:
    virtual ~ExistItemMsgCellDelegate() = default;
    virtual void gotoBackpack() = 0;
    virtual void gotoFriendCircle() {}
};

// The card of an item put into the user's backpack, in the item application's message screen:
// the application's icon, the item's picture and count, the message text with one part in
// colour, and a bar with the topic and backpack buttons. The card grows with its text beyond
// two lines. Main thread.
class ExistItemMsgCell : public UITableViewCell {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("ExistItemMsgCell");
    static constexpr qreal kBaseHeight = 160;
    static constexpr qreal kTextWidth = 225;
    static constexpr qreal kTextHeight = 36;

    ExistItemMsgCell(UITableViewCellStyle style, const QString& reuseIdentifier);
    ~ExistItemMsgCell() override;

    ExistItemMsgCellDelegate* delegate = nullptr; // not owned; the handler outlives its cards

    UIImageView* avatarImageView() const { return m_avatarImageView; }
    UIImageView* itemImageView() const { return m_itemImageView; }
    UIButton* topicButton() const { return m_topicButton; }
    UIButton* backpackButton() const { return m_backpackButton; }
    UIImageView* bgImageView() const { return m_bgImageView; }
    UILabel* itemNumLabel() const { return m_itemNumLabel; }
    UILabel* textMsgLabel() const { return m_textMsgLabel; }
    UIView* bottomView() const { return m_bottomView; }

    void setItemNumber(std::int64_t count);
    void setTextMsg(const QString& text);
    // The text with the first occurrence of `textForColor` in `color`.
    void setTextMsg(const QString& text, const QColor& color, const QString& textForColor);
    // The item's picture over the loading placeholder; only an http or https address is loaded.
    void setItemIconURL(const QString& url);

    static qreal heightForCellWithText(const QString& text);

    void layoutSubviews() override;

private:
    void initSubView();
    void fitTextLabel(const QString& text);
    void onGotoBackpack();
    void onGotoFriendCircle();

    UIImageView* m_bgImageView = nullptr;
    UIImageView* m_avatarImageView = nullptr;
    UIImageView* m_itemImageView = nullptr;
    UILabel* m_itemNumLabel = nullptr;
    UILabel* m_textMsgLabel = nullptr;
    UIView* m_bottomView = nullptr;
    UIButton* m_topicButton = nullptr;
    UIButton* m_backpackButton = nullptr;
    std::shared_ptr<ImageLoadOperation> m_itemIconLoad;
};
