#pragma once

#include "chat/view/MessageCell.h"

#include "richtext/STDocumentView.h"

#include <memory>

class STLinkButton;
class STLinkElement;

// What the bubble of an application message asks of the handler that made it, beyond the
// message cell's operations: a link in the text was touched.
class AppMsgCellDelegate {
public:
    virtual ~AppMsgCellDelegate() = default;
    virtual void linkButtonDidClick(const MsgBasePtr& message, const std::shared_ptr<STLinkElement>& element) = 0;
};

// An application message's rich text (text, smileys, links, pictures) laid out as a document in
// a chat bubble, black on the bubble, 175 points wide at most. The layout is made once per
// content and kept there (with its height) until the content asks to be measured again, so a
// height query and the bubble share it. Links are buttons that go to the delegate when it is an
// AppMsgCellDelegate too. Main thread.
class AppMsgCell : public MessageCell, public STDocumentViewDelegate {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("AppMsgCell");
    static constexpr double kLayoutWidth = 175;
    static constexpr double kLayoutHeight = 5000;
    static constexpr double kFontSize = 14;
    static constexpr double kLineSpacing = 6;

    AppMsgCell(UITableViewCellStyle style, const QString& reuseIdentifier);
    ~AppMsgCell() override;

    // The document's height and 35 (the bubble's 10 above and 10 below, 5 and 10 around the
    // bubble), kept in the content until it is marked for recalculation. 0 for a message that is
    // not rich text.
    static double cellHeightForMsg(const MsgBasePtr& message);

    STDocumentView* documentView() const { return m_documentView; }

    UIView* viewForElement(const STElementPtr& element) override;
    void linkPushed(STLinkButton* button);

protected:
    void willShowMessage(const MsgBasePtr& message) override;

private:
    void initSubViews();

    STDocumentView* m_documentView = nullptr; // owned by the bubble
};
