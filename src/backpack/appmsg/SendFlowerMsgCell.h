#pragma once

#include "richtext/STDocumentView.h"

#include "uikit/UITableViewCell.h"

#include <cstdint>
#include <memory>

class STDocument;
class UIButton;
class UIImageView;

// Told of the taps on a giver's flower card, each with the giver's uid.
class SendFlowerMsgCellDelegate {
public:
    virtual ~SendFlowerMsgCellDelegate() = default;
    virtual void onSendFlowerAction(std::uint64_t uid) = 0;
    virtual void onOpenPersonHomeViewController(std::uint64_t uid) = 0;
    virtual void onThankFlowerAction(std::uint64_t uid) = 0;
};

// The card of a flower message about one giver, in the flower application's message screen: the
// giver's avatar (a tap opens the home page), the message text, and a bar with the thank button
// on the left and the give-back button on the right. The card grows with its text beyond 74
// points. Main thread.
class SendFlowerMsgCell : public UITableViewCell, public STDocumentViewDelegate {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("SendFlowerMsgCell");
    static constexpr qreal kBaseHeight = 146;
    static constexpr qreal kTextWidth = 236;
    static constexpr qreal kTextHeight = 74;

    SendFlowerMsgCell(UITableViewCellStyle style, const QString& reuseIdentifier);
    ~SendFlowerMsgCell() override;

    SendFlowerMsgCellDelegate* delegate = nullptr; // not owned; the handler outlives its cards
    std::uint64_t qwUid = 0;

    UIImageView* bgImageView() const { return m_bgImageView; }
    UIImageView* avatarImageView() const { return m_avatarImageView; }
    STDocumentView* documentView() const { return m_documentView; }
    UIView* bottomView() const { return m_bottomView; }
    UIButton* thankButton() const { return m_thankButton; }
    UIButton* sendFlowerButton() const { return m_sendFlowerButton; }

    // The row's height for the message text. Lays the document out the first time, in the
    // card's text look, so that the card draws it as it was measured.
    static qreal cellHeightForSTDocument(const std::shared_ptr<STDocument>& document);
    // Shows the laid-out text beside the avatar, at the document's size.
    void setSendFlowerDocumentView(const std::shared_ptr<STDocument>& document);

    // The card places no view over any run of the text.
    UIView* viewForElement(const STElementPtr&) override { return nullptr; }

    void layoutSubviews() override;

private:
    void initSubView();
    void initBottomView();
    UIButton* addBarButton(const QRectF& frame, const QString& titleKey, const QColor& normal, const QColor& pressed);

    UIImageView* m_bgImageView = nullptr;
    UIImageView* m_avatarImageView = nullptr;
    STDocumentView* m_documentView = nullptr;
    UIView* m_bottomView = nullptr;
    UIButton* m_thankButton = nullptr;
    UIButton* m_sendFlowerButton = nullptr;
};
