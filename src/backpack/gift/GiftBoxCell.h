#pragma once

#include "uikit/UITableViewCell.h"

#include <QString>

#include <cstdint>
#include <memory>

class GiftBoxCell;
class ImageLoadOperation;
class STDocument;
class STDocumentView;
class UIButton;
class UIGestureRecognizer;
class UIImageView;
class UILabel;

// Told of the taps on a gift-box row.
class GiftBoxCellCellDelegate {
public:
    virtual ~GiftBoxCellCellDelegate() = default;
    virtual void onThankGiftAction(std::uint64_t uid, std::int64_t itemType) = 0;
    virtual void onReturnGiftAction(std::uint64_t uid) = 0;
    virtual void onOpenPersonHomeViewController(std::uint64_t uid) = 0;
    virtual void onPlayAudio(GiftBoxCell* cell) = 0;
};

// One received gift as an entry of the gift box's time line: the giver's avatar on a line that
// runs down through every row, under it the voice-greeting button when the gift has one, and a
// card with the gift's icon, name and count, the giver, the time, the greeting and the thank and
// give-back buttons. The screen fills the views and hears the taps through the delegate; the
// row's height follows from its greeting. Main thread.
class GiftBoxCell : public UITableViewCell {
public:
    static constexpr qreal kBaseHeight = 157;
    // The greeting's width, and the height it takes before the row grows.
    static constexpr qreal kWishWidth = 136.5;
    static constexpr qreal kWishHeight = 60;
    static constexpr qreal kCardWidth = 254;

    GiftBoxCell(UITableViewCellStyle style, const QString& reuseIdentifier);

    GiftBoxCellCellDelegate* delegate = nullptr; // not owned; the gift box outlives its rows
    std::uint64_t qwUid = 0;
    std::int64_t itemType = 0;

    UIImageView* avatarImageView() const { return m_avatarImageView; }
    UIImageView* giftImageView() const { return m_giftImageView; }
    UILabel* giftNameLabel() const { return m_giftNameLabel; }
    UILabel* senderNameLabel() const { return m_senderNameLabel; }
    UILabel* timerLabel() const { return m_timerLabel; }
    UILabel* giftNumLabel() const { return m_giftNumLabel; }
    UIImageView* voiceImageView() const { return m_voiceImageView; }
    STDocumentView* wishDocumentView() const { return m_wishDocumentView; }
    UIView* bottomView() const { return m_bottomView; }
    // None until the row first shows a voice greeting.
    UIView* voiceView() const { return m_voiceView; }
    UIView* leftView() const { return m_leftView; }
    UIView* lineImageView() const { return m_lineImageView; }
    UIImageView* rightImageView() const { return m_rightImageView; }
    UIButton* thankButton() const { return m_thankButton; }
    UIButton* returnGiftButton() const { return m_returnGiftButton; }

    // Shows the voice button, making it the first time; hiding leaves a row without one as it is.
    void showVoiceImageView();
    void hideVoiceImageView();
    void setGiftNumber(std::int64_t number);
    void setGiftBoxDocumentView(const std::shared_ptr<STDocument>& document);
    // The gift's picture: the placeholder until the web address's picture came.
    void setGiftIconURL(const QString& url);

    // The row's height for a greeting (none: no greeting). Gives the document its layout and
    // default look the first time, so that the row draws it as it was measured.
    static qreal cellHeightForSTDocument(const std::shared_ptr<STDocument>& document);

    void layoutSubviews() override;

private:
    void initSubView();
    void initCard();
    UIButton* addCardButton(const QRectF& frame, const QString& titleKey, const QColor& normal, const QColor& highlighted);
    void handleSingleFingerEvent(UIGestureRecognizer* recognizer);
    void addSingleTap(UIView* view);
    void onThank();
    void onReturnGift();

    UIView* m_leftView = nullptr;
    UIImageView* m_avatarImageView = nullptr;
    UIView* m_lineImageView = nullptr;
    UIView* m_voiceView = nullptr;
    UIImageView* m_voiceImageView = nullptr;
    UIImageView* m_rightImageView = nullptr;
    UIImageView* m_giftImageView = nullptr;
    UILabel* m_giftNameLabel = nullptr;
    UILabel* m_giftNumLabel = nullptr;
    UILabel* m_senderNameLabel = nullptr;
    UILabel* m_timerLabel = nullptr;
    STDocumentView* m_wishDocumentView = nullptr;
    UIView* m_bottomView = nullptr;
    UIButton* m_thankButton = nullptr;
    UIButton* m_returnGiftButton = nullptr;
    std::shared_ptr<ImageLoadOperation> m_giftIconLoad;
};
