#pragma once

#include "message/MsgBase.h"
#include "message/content/MessageContentErp.h"

#include "platform/NotificationCenter.h"

#include "uikit/UITableViewCell.h"

class ChatErpCell;
class UIButton;
class UIImageView;
class UILabel;

// Told about the two buttons of a work-order card.
class ChatErpCellDelegate {
public:
    virtual ~ChatErpCellDelegate() = default;
    virtual void acceptErpDidClick(ChatErpCell* cell) = 0;
    virtual void erpDetailDidClick(ChatErpCell* cell) = 0;
};

// A work-order card: the order's title and text, the action button whose title and state follow
// the order's type and status, and "查看详情". The card follows its record's request state
// (the action button is off while a request about the order runs); whoever changes the order's
// status calls updateLeftButton() again.
class ChatErpCell : public UITableViewCell {
public:
    static constexpr double kTextWidth = 276;
    static inline const QString kDetailTitle = QStringLiteral("查看详情");

    // The card's height for a one-to-one message with a work-order content: measured once and
    // kept in the content until it asks to be measured again; 0 for any other message.
    static double cellHeightForMsg(const MsgBasePtr& message);
    // The action button's title for the order's type and status; none when the button hides.
    struct Action {
        QString title;
        bool enabled = false;
    };
    static std::optional<Action> actionFor(qint64 type, qint64 status);

    ChatErpCell(UITableViewCellStyle style, const QString& reuseIdentifier);
    ~ChatErpCell() override;

    // Shows the order of a one-to-one message; any other message clears the card.
    void setMsg(const MsgBasePtr& message);
    void updateLeftButton(const MessageContentErp& record);
    void layoutSubviews() override;

    ChatErpCellDelegate* delegate() const { return m_delegate; }
    void setDelegate(ChatErpCellDelegate* delegate) { m_delegate = delegate; } // not owned
    const std::shared_ptr<MessageContentErp>& record() const { return m_record; }
    UIView* erpContentView() const { return m_erpContentView; }
    UIImageView* backgroundImageView() const { return m_backgroundImageView; }
    UILabel* titleLabel() const { return m_titleLabel; }
    UILabel* contentLabel() const { return m_contentLabel; }
    UIImageView* splitlineImageView() const { return m_splitlineImageView; }
    UIButton* leftButton() const { return m_leftButton; }
    UIButton* rightButton() const { return m_rightButton; }
    UIImageView* arrowImageView() const { return m_arrowImageView; }

private:
    void initSubViews();
    void setRecord(std::shared_ptr<MessageContentErp> record);

    UIView* m_erpContentView = nullptr;        // owned as a subview
    UIImageView* m_backgroundImageView = nullptr; // owned by the card
    UILabel* m_titleLabel = nullptr;           // owned by the card
    UILabel* m_contentLabel = nullptr;         // owned by the card
    UIImageView* m_splitlineImageView = nullptr; // owned by the card
    UIButton* m_leftButton = nullptr;          // owned by the card
    UIButton* m_rightButton = nullptr;         // owned by the card
    UIImageView* m_arrowImageView = nullptr;   // owned by the card
    std::shared_ptr<MessageContentErp> m_record;
    platform::ObserverToken m_requestingObservation; // ends before the record goes
    ChatErpCellDelegate* m_delegate = nullptr; // not owned
};
