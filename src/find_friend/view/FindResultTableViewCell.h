#pragma once

#include "find_friend/view/AttentionButton.h"

#include "ui_framework/view/ZqBaseTableViewCell.h"

#include <QString>

#include <cstdint>

class CircleAvatarView;
class UIButton;
class UILabel;

// Hears the two touches of a found person's row, with the row's uid. Main thread.
class FindResultCellDelegate {
public:
    virtual ~FindResultCellDelegate() = default;
    virtual void findResultCellDidFollowWithUid(std::uint64_t uid) = 0;
    virtual void findResultCellDidClickAvatarWithUid(std::uint64_t uid) = 0;
};

// The row of a found person (60 points high): a round avatar that can be tapped, the name with
// the signature line under it, and a follow button, "关注Ta", or "已关注" and disabled while the
// login user follows the person. The owner fills the avatar, the labels and the flags. Made
// through ZqBaseTableViewCell::create(). Main thread.
class FindResultTableViewCell : public ZqBaseTableViewCell {
public:
    static constexpr double kRowHeight = 60;
    static inline const QString kFollowTitle = attention_button::kFollowTitle;
    static inline const QString kFollowedTitle = attention_button::kFollowedTitle;

    using ZqBaseTableViewCell::ZqBaseTableViewCell;

    void initSubViews() override;
    void layoutSubviews() override;
    void drawRect(QPainter& painter, const QRectF& rect) override;

    CircleAvatarView* avaterView() const { return m_avaterView; }
    UILabel* nameLabel() const { return m_nameLabel; }
    UILabel* signatureLabel() const { return m_signatureLabel; }
    UIButton* attentionBtn() const { return m_attentionBtn; }

    std::uint64_t uid() const { return m_uid; }
    void setUid(std::uint64_t uid) { m_uid = uid; }
    bool isFollow() const { return m_isFollow; }
    void setIsFollow(bool follow);
    bool isKeyWordSearchPage() const { return m_isKeyWordSearchPage; }
    // The keyword layout: the signature line under the name, or the name centred without one.
    void setIsKeyWordSearchPage(bool keyWordSearchPage);
    // Not owned: the screen outlives its rows.
    void setDelegate(FindResultCellDelegate* delegate) { m_delegate = delegate; }

private:
    void onAvatarTapped();
    void onFollowTapped();

    std::uint64_t m_uid = 0;
    bool m_isFollow = false;
    bool m_isKeyWordSearchPage = false;
    FindResultCellDelegate* m_delegate = nullptr;
    CircleAvatarView* m_avaterView = nullptr; // owned by the content view
    UILabel* m_nameLabel = nullptr;           // owned by the content view
    UILabel* m_signatureLabel = nullptr;      // owned by the content view
    UIButton* m_attentionBtn = nullptr;       // owned by the content view
};
