#pragma once

#include "chat/controller/CellHandler.h"
#include "chat/view/ChatGifCell.h"
#include "chat/view/ChatPictureCell.h"

// Pictures: measures and makes their rows; a tap opens the photo browser, growing out of the
// tapped picture. The user's own picture opens from its files on the device when they are
// there, a received one always from its web addresses (the image loader caches them).
class PictureCellHandler : public CellHandler, public ChatPictureCellDelegate {
public:
    using CellHandler::CellHandler;
    double cellHeightForMessage(const MsgBasePtr& message) override;
    UITableViewCell* cellRowForMessage(const MsgBasePtr& message, UITableView* tableView) override;
    void chatImageDidClick(const std::shared_ptr<MessageContentPicture>& content, bool isSendByMe,
                           UIImageView* view) override;
};

// Stickers: 105-point rows without a bubble; no tap action.
class CatCellHandler : public CellHandler {
public:
    using CellHandler::CellHandler;
    double cellHeightForMessage(const MsgBasePtr& message) override;
    UITableViewCell* cellRowForMessage(const MsgBasePtr& message, UITableView* tableView) override;
};

// GIFs: measures and makes their rows; a tap opens the photo browser on the GIF's web
// addresses.
class GifCellHandler : public CellHandler, public ChatGifCellDelegate {
public:
    using CellHandler::CellHandler;
    double cellHeightForMessage(const MsgBasePtr& message) override;
    UITableViewCell* cellRowForMessage(const MsgBasePtr& message, UITableView* tableView) override;
    void chatGifDidClick(const std::shared_ptr<MessageContentGif>& content, bool isSendByMe) override;
};
