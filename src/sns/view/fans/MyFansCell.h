#pragma once

#include "find_friend/view/AttentionButton.h"

#include "ui_framework/view/ZqBaseTableViewCell.h"

#include <QPointer>

#include <cstdint>

class CircleAvatarView;
class UIButton;
class UIImageView;
class UILabel;

class MyFansCellDelegate {
public:
    virtual ~MyFansCellDelegate() = default;
    virtual void clickAttentionBtn(std::uint64_t /*uid*/) {}
};

// A row of the my-fans screen: the fan's round avatar with a sex icon, the name (the user
// directory's display name replaces the given one once it answers) and the follow button,
// "关注Ta", or "已关注" disabled once the login user follows the fan. Main thread.
class MyFansCell : public ZqBaseTableViewCell {
public:
    static constexpr double kDefaultHeight = 60;
    static inline const QString kFollowTitle = attention_button::kFollowTitle;
    static inline const QString kFollowedTitle = attention_button::kFollowedTitle;

    using ZqBaseTableViewCell::ZqBaseTableViewCell;

    static double defaultHeight() { return kDefaultHeight; }

    void initSubViews() override;
    void drawRect(QPainter& painter, const QRectF& rect) override;

    std::uint64_t uid() const { return m_uid; }
    void setUid(std::uint64_t uid);
    const QString& userName() const { return m_userName; }
    void setUserName(const QString& name);
    std::int32_t sexType() const { return m_sexType; }
    // 1 and 2 show their icon, 0 none; any other value leaves the icon as it is.
    void setSexType(std::int32_t sex);
    bool attentionStatus() const { return m_attentionStatus; }
    void setAttentionStatus(bool followed);
    // Not owned; the handler that made the cell.
    void setDelegate(MyFansCellDelegate* delegate) { m_delegate = delegate; }

    CircleAvatarView* avaterView() const { return m_avaterView; }
    UIImageView* sexImageView() const { return m_sexImageView; }
    UILabel* nameLabel() const { return m_nameLabel; }
    UIButton* attentionBtn() const { return m_attentionBtn; }

    void onAttendFriend();

private:
    std::uint64_t m_uid = 0;
    QString m_userName;
    std::int32_t m_sexType = 0;
    bool m_attentionStatus = false;
    MyFansCellDelegate* m_delegate = nullptr;
    CircleAvatarView* m_avaterView = nullptr; // owned as a subview
    UIImageView* m_sexImageView = nullptr;    // owned as a subview
    UILabel* m_nameLabel = nullptr;           // owned as a subview
    UIButton* m_attentionBtn = nullptr;       // owned as a subview
};
