#pragma once

#include "find_friend/view/AttentionButton.h"

#include "ui_framework/view/ZqBaseTableViewCell.h"

#include <QString>

#include <cstdint>

class CircleAvatarView;
class UIButton;
class UIImageView;
class UILabel;

// Hears the two touches of a found person's row, with the row's uid. Main thread.
class FindResultCellDelegate {
public:
    virtual ~FindResultCellDelegate() = default;
    virtual void findResultCellDidFollowWithUid(std::uint64_t uid) = 0;
    virtual void findResultCellDidClickAvatarWithUid(std::uint64_t uid) = 0;
};

// The row of a found person (60 points high): a round avatar that can be tapped with the
// person's sex marked in its corner, the name with the signature line under it (the keyword
// layout) or the class and home-town lines (the conditional layout), and a follow button, "关注Ta", or "已关注" and disabled while the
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
    UILabel* classLabel() const { return m_classLabel; }
    UILabel* addressLabel() const { return m_addressLabel; }
    UIImageView* sexImageView() const { return m_sexImageView; }
    UIButton* attentionBtn() const { return m_attentionBtn; }

    std::uint64_t uid() const { return m_uid; }
    void setUid(std::uint64_t uid) { m_uid = uid; }
    qint32 sexType() const { return m_sexType; }
    // 1 shows the boy mark, 2 the girl mark, anything else none.
    void setSexType(qint32 sexType);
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
    qint32 m_sexType = 0;
    bool m_isFollow = false;
    bool m_isKeyWordSearchPage = false;
    FindResultCellDelegate* m_delegate = nullptr;
    CircleAvatarView* m_avaterView = nullptr; // owned by the content view
    UILabel* m_nameLabel = nullptr;           // owned by the content view
    UILabel* m_signatureLabel = nullptr;      // owned by the content view
    UILabel* m_classLabel = nullptr;          // owned by the content view
    UILabel* m_addressLabel = nullptr;        // owned by the content view
    UIImageView* m_sexImageView = nullptr;    // owned by the content view
    UIButton* m_attentionBtn = nullptr;       // owned by the content view
};
