#pragma once

#include "ui_framework/view/ZqBaseTableViewCell.h"

#include <memory>

class ImageLoadOperation;
class UIButton;
class UIImageView;
class UILabel;
struct CommunityInfo;

// The card of a community row of the community browse: avatar, name and one line of
// introduction. The name leaves the card's last 77 points to what a subclass adds there.
// Main thread.
class HotAndRecommentCommunityBaseCell : public ZqBaseTableViewCell {
public:
    static constexpr qreal kNameRightRoom = 77;

    using ZqBaseTableViewCell::ZqBaseTableViewCell;
    ~HotAndRecommentCommunityBaseCell() override;

    void initSubViews() override;

    UIImageView* cellBackImageView() const { return m_cellBackImageView; }
    UIImageView* avatarImageView() const { return m_avatarImageView; }
    UILabel* nameLabel() const { return m_nameLabel; }
    UILabel* introLabel() const { return m_introLabel; }

protected:
    // The avatar (placeholder until it loads), the name and the introduction.
    void drawCommunity(const CommunityInfo& community);

private:
    UIImageView* m_cellBackImageView = nullptr; // owned by the content view
    UIImageView* m_avatarImageView = nullptr;   // owned by the card
    UILabel* m_nameLabel = nullptr;             // owned by the card
    UILabel* m_introLabel = nullptr;            // owned by the card
    std::shared_ptr<ImageLoadOperation> m_avatarLoad;
};

// A hot community: the card with its member count at the right of the name.
class HotCommunityCell : public HotAndRecommentCommunityBaseCell {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("HotCommunityCell");

    using HotAndRecommentCommunityBaseCell::HotAndRecommentCommunityBaseCell;

    void initSubViews() override;
    void drawHotCommunityCellWithCommunityInfo(const std::shared_ptr<CommunityInfo>& community);

    UIImageView* smallImageView() const { return m_smallImageView; }
    UILabel* followCountLabel() const { return m_followCountLabel; }

private:
    UIImageView* m_smallImageView = nullptr; // owned by the card
    UILabel* m_followCountLabel = nullptr;   // owned by the card
};

// Receives the tap on the empty row's create button.
class HotAndRecommentCommunityEmptyCellDelegate {
public:
    virtual ~HotAndRecommentCommunityEmptyCellDelegate() = default;
    virtual void createButtonClick() = 0;
};

// The full-page row of a community browse list without records: the list's message, a picture
// and a button that opens the community create screen. Main thread.
class HotAndRecommentCommunityEmptyCell : public ZqBaseTableViewCell {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("HotAndRecommentCommunityCell");

    using ZqBaseTableViewCell::ZqBaseTableViewCell;

    void initSubViews() override;
    void onClickCreateButton();

    UILabel* tipLabel() const { return m_tipLabel; }
    UIImageView* iconImageView() const { return m_iconImageView; }
    UIButton* createButton() const { return m_createButton; }
    void setDelegate(HotAndRecommentCommunityEmptyCellDelegate* delegate) { m_delegate = delegate; }

private:
    UILabel* m_tipLabel = nullptr;          // owned by the content view
    UIImageView* m_iconImageView = nullptr; // owned by the content view
    UIButton* m_createButton = nullptr;     // owned by the content view
    HotAndRecommentCommunityEmptyCellDelegate* m_delegate = nullptr; // not owned: the handler that made the cell
};
