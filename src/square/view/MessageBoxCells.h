#pragma once

#include "square/model/MessageBoxRecords.h"

#include "ui_framework/view/ZqBaseTableViewCell.h"

#include "richtext/STDocumentView.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <functional>

class MessageInfoView;
class UIImageView;
class UILabel;

// The card and header shared by the message-box rows: a stretched card 2 points inside the row
// (5 at the sides) with the MessageInfoView on top, and the buttons laid over mentions (and, in
// reply and praise rows, web links) of the texts. A row's texts are laid out by its height
// operation on the record's own documents, once; filling a cell only shows them at the sizes the
// documents keep, so a measuring cell and the cell on screen agree. Main thread.
class MessageBoxBaseCell : public ZqBaseTableViewCell, private STDocumentViewDelegate {
public:
    // Called with a mentioned user's id and a link's text; set by the row handler.
    std::function<void(quint64 uid)> jumpToUserHome;
    std::function<void(const QString& linkText)> jumpToUrl;

    ~MessageBoxBaseCell() override;

    void initSubViews() override;

    UIImageView* cellBackImageView() const { return m_cellBackImageView; }
    MessageInfoView* infoView() const { return m_infoView; }
    // W, the card's width when the cell was made.
    qreal cardWidth() const { return m_cardWidth; }

protected:
    MessageBoxBaseCell(UITableViewCellStyle style, const QString& reuseIdentifier, bool linkButtons);

    STDocumentView* addDocumentView(const QRectF& frame, UIView* parent);
    // The grey box quoting the item, on the card.
    UIImageView* addQuoteBox(qreal top);
    // The hidden picture mark.
    static UIImageView* addPictureTag(const QRectF& frame, UIView* parent);
    // Shows the document at the size it keeps, from the view's origin.
    static void showDocument(STDocumentView* view, const STDocumentPtr& document);
    // The item's one line in a quote box: its width leaves room for the picture tag.
    qreal quotedTextWidth(bool withPicture) const;
    // Shows the quoted item (none: an empty quote) in the box: the text, the box's height, the
    // tag centred on the text when the item has a picture.
    static void showQuotedItem(UIImageView* box, STDocumentView* text, UIImageView* tag, const OriginalInfo* item);

private:
    UIView* viewForElement(const STElementPtr& element) override;

    bool m_linkButtons;
    QList<QPointer<STDocumentView>> m_documentViews;
    qreal m_cardWidth = 0;
    UIImageView* m_cellBackImageView = nullptr; // owned by the content view
    MessageInfoView* m_infoView = nullptr;      // owned by the card
};

// A mention of me: the item's text (at most 5 lines) under the header; mentions are tappable,
// links are not.
class AtMessageCell : public MessageBoxBaseCell {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("AtMessageCell");

    AtMessageCell(UITableViewCellStyle style, const QString& reuseIdentifier);

    void initSubViews() override;
    qreal calculateCellHeightWithMention(const MyReceiveMention& mention) const;
    void drawCellWithMention(const MyReceiveMention& mention);

    STDocumentView* documentView() const { return m_documentView; }

private:
    STDocumentView* m_documentView = nullptr; // owned by the card
};

// A reply or comment to me: its text (at most 5 lines, a tag when it has a picture) above a
// grey box quoting my item in one line.
class ReplyMessageCell : public MessageBoxBaseCell {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("ReplyMessageCell");

    ReplyMessageCell(UITableViewCellStyle style, const QString& reuseIdentifier);

    void initSubViews() override;
    qreal calculateCellHeightWithReply(const MyReceiveReplyAndComment& reply) const;
    void drawCellWithReply(const MyReceiveReplyAndComment& reply);

    STDocumentView* replyDocumentView() const { return m_replyDocumentView; }
    UIImageView* contentImageView() const { return m_contentImageView; }
    UIImageView* contentBackView() const { return m_contentBackView; }
    STDocumentView* contentDocumentView() const { return m_contentDocumentView; }
    UIImageView* containImageView() const { return m_containImageView; }

private:
    STDocumentView* m_replyDocumentView = nullptr;   // owned by the card
    UIImageView* m_contentImageView = nullptr;       // owned by the card
    UIImageView* m_contentBackView = nullptr;        // owned by the card
    STDocumentView* m_contentDocumentView = nullptr; // owned by the quote box
    UIImageView* m_containImageView = nullptr;       // owned by the quote box
};

// A praise of my post: "赞了我的帖子" with a thumb above the quoted post.
class PraiseMessageCell : public MessageBoxBaseCell {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("PraiseMessageCell");
    static inline const QString kPraiseText = QStringLiteral("赞了我的帖子");

    PraiseMessageCell(UITableViewCellStyle style, const QString& reuseIdentifier);

    void initSubViews() override;
    qreal calculateCellHeightWithReply(const MyReceivePraise& praise) const;
    void drawCellWithPraiseMessage(const MyReceivePraise& praise);

    UILabel* praiseLabel() const { return m_praiseLabel; }
    UIImageView* praiseIcon() const { return m_praiseIcon; }
    UIImageView* contentBackView() const { return m_contentBackView; }
    STDocumentView* documentView() const { return m_documentView; }
    UIImageView* containImageView() const { return m_containImageView; }

private:
    UILabel* m_praiseLabel = nullptr;         // owned by the card
    UIImageView* m_praiseIcon = nullptr;      // owned by the card
    UIImageView* m_contentBackView = nullptr; // owned by the card
    STDocumentView* m_documentView = nullptr; // owned by the quote box
    UIImageView* m_containImageView = nullptr; // owned by the quote box
};
