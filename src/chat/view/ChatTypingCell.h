#pragma once

#include "uikit/UITableViewCell.h"

class UIImageView;

// The row that tells that the peer is typing: three pictures cycled every 1.5 s. A plain row
// with no message behind it, so it has no menu and no delegate.
class ChatTypingCell : public UITableViewCell {
public:
    static constexpr double kCellHeight = 70;

    ChatTypingCell(UITableViewCellStyle style, const QString& reuseIdentifier);

    static double cellHeight() { return kCellHeight; }
    void startAnimating();
    UIImageView* typingView() const { return m_typingView; }

private:
    UIImageView* m_typingView; // owned by the content view
};
