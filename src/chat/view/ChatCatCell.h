#pragma once

#include "chat/view/MessageCell.h"

class UIImageView;

// One of the application's animated stickers, named by its number, drawn 80 by 80 without a
// bubble. Its file comes with the application, so it needs no download.
class ChatCatCell : public MessageCell {
public:
    // Forward and delete.
    static constexpr quint64 kDefaultMenuMask = 48;
    static constexpr double kRowHeight = 105;
    static constexpr double kStickerSide = 80;
    static constexpr double kPressSide = 90;

    ChatCatCell(UITableViewCellStyle style, const QString& reuseIdentifier);

    // 105, cached in the content; 0 for any other record.
    static double cellHeightForMsg(const MsgBasePtr& message);
    // The resource file of a sticker number: "smiley<number>.gif" among the application's
    // resources; empty when the number is not one or no such file is there.
    static QString resourcePathForCatId(const QString& catId);

    UIImageView* catImageView() const { return m_catImageView; }

protected:
    void willShowMessage(const MsgBasePtr& message) override;
    void didShowMessage(const MsgBasePtr& message) override;

private:
    UIImageView* m_catImageView = nullptr; // owned by the bubble
};
