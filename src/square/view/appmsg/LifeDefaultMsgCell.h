#pragma once

#include "richtext/STDocument.h"

#include "uikit/UITableViewCell.h"

#include <memory>

class ImageLoadOperation;
class STDocumentView;
class UIImageView;
class UILabel;

// The row of a square application message: a card with the community's or team's avatar, its
// name, the notice's text and an arrow when a tap opens something. Main thread.
class LifeDefaultMsgCell : public UITableViewCell {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("LifeDefaultMsgCell");
    static inline const QString kAvatarPlaceholder = QStringLiteral("createCommunity_avatar_new.png");
    // What the notice's text is laid out in.
    static constexpr double kDocumentWidth = 200;
    static constexpr double kDocumentHeightLimit = 5000;
    // A text up to this high fits the row's first height.
    static constexpr double kDocumentFitHeight = 30;
    static constexpr double kMinimumHeight = 104;

    LifeDefaultMsgCell(UITableViewCellStyle style, const QString& reuseIdentifier);
    ~LifeDefaultMsgCell() override;

    // The row height for the notice's text: 104, plus what the text needs beyond 30 points.
    static double cellHeightForSTDocument(const STDocumentPtr& document);
    // Lays the text out the way the square's notice rows show it (system font 12, a warm grey,
    // 3 points between lines), the first time it is asked; its height then. 0 for no document.
    static double layoutNoticeDocument(const STDocumentPtr& document);
    // A reused row of the table, or a new one with a clear background.
    static LifeDefaultMsgCell* dequeue(UITableView* tableView);

    void setDocument(const STDocumentPtr& document);
    // The picture at the address over the placeholder, loaded in the background.
    void setAvatarURL(const QString& address);
    void layoutSubviews() override;

    UIImageView* bgImageView() const { return m_bgImageView; }
    UIImageView* avatarImageView() const { return m_avatarImageView; }
    UILabel* nameLabel() const { return m_nameLabel; }
    STDocumentView* documentView() const { return m_documentView; }
    UIImageView* arrowImageView() const { return m_arrowImageView; }

private:
    UIImageView* m_bgImageView;       // owned by the content view
    UIImageView* m_avatarImageView;   // owned by m_bgImageView
    UILabel* m_nameLabel;             // owned by m_bgImageView
    STDocumentView* m_documentView;   // owned by m_bgImageView
    UIImageView* m_arrowImageView;    // owned by m_bgImageView
    std::shared_ptr<ImageLoadOperation> m_avatarLoad;
};
