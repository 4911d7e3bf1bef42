#pragma once

#include "uikit/UITableViewCell.h"

#include <memory>

class ImageLoadOperation;
class UIImageView;
class UILabel;
class UIView;

// An application card in the message list: the title over the icon and up to three lines of
// summary, on the card background. Main thread.
class AppCardMsgCell : public UITableViewCell {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("AppCardMsgCell");

    AppCardMsgCell(UITableViewCellStyle style, const QString& reuseIdentifier);
    ~AppCardMsgCell() override;

    UIView* appContentView() const { return m_appContentView; }
    UIImageView* backgroundImageView() const { return m_backgroundImageView; }
    UILabel* titleLabel() const { return m_titleLabel; }
    UILabel* contentLabel() const { return m_contentLabel; }
    UIImageView* iconImageView() const { return m_iconImageView; }

    void showMessageWithTitle(const QString& title, const QString& summary);
    // The application's icon over the placeholder; a reused cell stops the load of the card it
    // showed before.
    void showIconOfApp(std::uint32_t appId, const QString& code);

private:
    UIView* m_appContentView;           // owned by the cell
    UIImageView* m_backgroundImageView; // owned by the content view
    UILabel* m_titleLabel;              // owned by the background
    UILabel* m_contentLabel;            // owned by the background
    UIImageView* m_iconImageView;       // owned by the background
    std::shared_ptr<ImageLoadOperation> m_iconLoad;
};
