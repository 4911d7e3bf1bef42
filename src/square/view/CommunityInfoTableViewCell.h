#pragma once

#include "ui_framework/view/ZqBaseTableViewCell.h"

#include <memory>

class ImageLoadOperation;
class UIImageView;
class UILabel;

// The card of a community or a team at the top of its homes: a light panel with the square
// avatar, the name and the introduction. Main thread.
class CommunityInfoTableViewCell : public ZqBaseTableViewCell {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("CommunityInfoTableViewCell");
    static inline const QString kAvatarPlaceholder = QStringLiteral("createCommunity_avatar_new.png");

    using ZqBaseTableViewCell::ZqBaseTableViewCell;

    void initSubViews() override;
    void clearSubViewsContents() override;
    // The avatar loads from its address (the placeholder meanwhile, or for good when empty).
    void drawCommunityTableViewCellWithAvatar(const QString& avatar, const QString& name, const QString& detail);

    UIImageView* communityAvatarImageView() const { return m_communityAvatarImageView; }
    UILabel* communityNameLabel() const { return m_communityNameLabel; }
    UILabel* communityCharactorLabel() const { return m_communityCharactorLabel; }

private:
    UIImageView* m_cellBackgroundImageView = nullptr;  // owned by the content view
    UIImageView* m_communityAvatarImageView = nullptr; // owned by the content view
    UILabel* m_communityNameLabel = nullptr;           // owned by the content view
    UILabel* m_communityCharactorLabel = nullptr;      // owned by the content view
    std::shared_ptr<ImageLoadOperation> m_avatarLoad;
};
