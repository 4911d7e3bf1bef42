#pragma once

#include "chat/view/MessageCell.h"

#include "richtext/STChatImageView.h"
#include "richtext/STDocumentView.h"

class MessageContentRichText;
class STLinkButton;

// What a rich-text bubble asks of its delegate beyond the message cell's operations; the cell's
// delegate answers them when it is one of these too.
class ChatRichTextCellDelegate {
public:
    virtual ~ChatRichTextCellDelegate() = default;
    virtual void linkButtonDidClick(const MsgBasePtr& message, const std::shared_ptr<STLinkElement>& element) = 0;
    virtual void imageViewDidClick(const MsgBasePtr& message, const std::shared_ptr<STImageElement>& element) = 0;
};

// A rich text (text, smileys, links, phone numbers and inline pictures) laid out as a document
// in the bubble: white on the user's own bubble, grey on the peer's. Links and phone numbers
// are buttons, inline pictures follow their download. A text with a web link offers "打开链接"
// in place of copy in its menu.
class ChatRichTextCell : public MessageCell, public STDocumentViewDelegate, public STChatImageViewDelegate {
public:
    // Copy, forward and delete.
    static constexpr quint64 kDefaultMenuMask = 116;
    static constexpr double kLayoutWidth = 175;
    static constexpr double kLayoutHeight = 5000;
    static constexpr double kFontSize = 14;
    static constexpr double kLineSpacing = 6;

    ChatRichTextCell(UITableViewCellStyle style, const QString& reuseIdentifier);
    ~ChatRichTextCell() override;

    // max(document height + 20, 44) + 20, cached in the content until it asks to be measured
    // again; the document gets its builder and attributes on the first measuring. 0 for any
    // other record.
    static double cellHeightForMsg(const MsgBasePtr& message);
    // The content's document, laid out; a record the model gave no document (an application
    // text) gets one of its display text. None for any other record.
    static STDocumentPtr layoutDocument(const MsgBasePtr& message);
    // The first web link of the document (first text element in order, first link with a
    // non-empty address in it); none without one.
    static std::shared_ptr<STLinkElement> firstWebLink(const STDocumentPtr& document);

    STDocumentView* documentView() const { return m_documentView; }

    UIView* viewForElement(const STElementPtr& element) override;
    void imageViewDidClick(const std::shared_ptr<STImageElement>& element) override;
    void linkPushed(STLinkButton* button);
    // The document's first web link goes to the delegate as if it had been tapped.
    void menuItemOpenLink();
    // With a web link in the document, "打开链接" takes copy's place.
    void showMenuItems(const QList<std::pair<QString, std::function<void()>>>& items) override;

protected:
    void willShowMessage(const MsgBasePtr& message) override;

private:
    void initSubViews();
    ChatRichTextCellDelegate* richTextDelegate() const;

    STDocumentView* m_documentView = nullptr; // owned by the bubble
};
