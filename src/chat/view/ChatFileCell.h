#pragma once

#include "chat/view/MessageCell.h"

#include "platform/NotificationCenter.h"

#include <memory>

class ChatFileCell;
class MessageContentFile;
class UIButton;
class UIImageView;
class UILabel;

// What a file card asks of the handler that made it: a download (not yet on the device, or
// failed) or a preview (downloaded).
class ChatFileCellDelegate {
public:
    virtual ~ChatFileCellDelegate() = default;
    virtual void fileDownloadDidClick(ChatFileCell* cell) = 0;
    virtual void fileContentDidClick(ChatFileCell* cell) = 0;
};

// A file message: a white card with the file icon (grey until downloaded, filling with colour
// from the top while it downloads), the name (two lines at most, cut in the middle so the
// extension stays), the size and the download state. One tap downloads it, a tap on a
// downloaded file opens the preview; while it downloads the card takes no tap. Main thread only;
// the content's state and progress reach the views through the main queue.
class ChatFileCell : public MessageCell {
public:
    static constexpr double kCellHeight = 105;
    static constexpr double kIconSize = 50;
    static constexpr quint64 kDefaultMenuMask = 32; // delete only
    static inline const QColor kGreyText{0xa3, 0xa3, 0xa3};
    static inline const QColor kProgressText{0x3a, 0x82, 0x50};

    ChatFileCell(UITableViewCellStyle style, const QString& reuseIdentifier);
    ~ChatFileCell() override;

    static double cellHeightForMsg(const MsgBasePtr& message);
    // The message's file content; none for another kind.
    static std::shared_ptr<MessageContentFile> fileContentOf(const MsgBasePtr& message);

    // The name as the card shows it in `lines` lines of `width`: whole when it fits, else cut in
    // the middle so that its extension (and the two characters before it) stay visible.
    static QString shownFileName(const QString& name, const QFont& font, double width, int lines);

    void fileDownloadStatusChanged(const MessageContentFile& content);
    void updateFileDownloadProgress(double fraction);

    UIView* cardView() const { return m_cardView; }
    UIView* unsendView() const { return m_unsendView; }
    UIView* sendView() const { return m_sendView; }
    UILabel* contentLabel() const { return m_contentLabel; }
    UILabel* fileSizeLabel() const { return m_fileSizeLabel; }
    UILabel* statusLabel() const { return m_statusLabel; }
    UIButton* downloadBtn() const { return m_downloadBtn; }
    UIButton* openFileBtn() const { return m_openFileBtn; }

protected:
    void willShowMessage(const MsgBasePtr& message) override;
    void didShowMessage(const MsgBasePtr& message) override;
    void addMessageObserver(const MsgBasePtr& message) override;
    void removeMessageObserver(const MsgBasePtr& message) override;

private:
    void initSubViews();
    // Heights of the grey and the coloured layer, the grey one kept at the icon's bottom.
    void setIconFill(double greyHeight);
    void openFileBtnDidClicked();
    void downloadBtnDidClicked();
    ChatFileCellDelegate* fileDelegate() const;
    void applyCurrentContent();

    UIView* m_cardView;              // owned by the bubble
    UIView* m_unsendView;            // owned by the card
    UIImageView* m_unsendBackground; // owned by the grey layer
    UIImageView* m_unsendSymbol;     // owned by the grey layer
    UIView* m_sendView;              // owned by the card
    UILabel* m_contentLabel;         // owned by the card
    UILabel* m_fileSizeLabel;        // owned by the card
    UILabel* m_statusLabel;          // owned by the card
    UIButton* m_downloadBtn;         // owned by the card
    UIButton* m_openFileBtn;         // owned by the card
    platform::ObserverToken m_statusObservation;
    platform::ObserverToken m_progressObservation;
};
