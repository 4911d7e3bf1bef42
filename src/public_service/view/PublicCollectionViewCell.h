#pragma once

#include "public_service/model/PublicSrvInfo.h"

#include "ui_framework/view/CircleAvatarView.h"

#include "uikit/UIButton.h"
#include "uikit/UICollectionViewCell.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include <QPointer>

class PublicCollectionViewCell;
class UIGestureRecognizer;
class UILongPressGestureRecognizer;

// What a tile asks of its screen: a long press began on it, or its delete button was tapped.
class PublicCollectionViewCellDelegate {
public:
    virtual ~PublicCollectionViewCellDelegate() = default;
    virtual void deletePublicNoticeInCell(const PublicSrvInfo& info) = 0;
    virtual void beginEditingInCell(PublicCollectionViewCell* cell) = 0;
};

// One tile of the followed accounts: the circular logo, the name (with the badge of an
// authenticated account just right of it), "已注销" under a deregistered account, and in edit
// mode a delete button while the tile shakes. 70 x 90 points.
class PublicCollectionViewCell : public UICollectionViewCell {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("PublicCell");
    static inline const QString kShakeAnimationKey = QStringLiteral("shakeAnimation");
    static inline const QString kDeregistered = QStringLiteral("已注销");
    static constexpr qreal kShakeAngle = 0.03; // radians each way
    static constexpr double kShakeDuration = 0.13;
    static constexpr std::int64_t kAccountDeregistered = 4;

    explicit PublicCollectionViewCell(const QRectF& frame = QRectF(0, 0, 70, 90));

    const PublicSrvInfo& publicInfo() const { return m_publicInfo; }
    CircleAvatarView* avatarImageView() const { return m_avatarImageView; }
    UILabel* nameLabel() const { return m_nameLabel; }
    UIImageView* authImageView() const { return m_authImageView; }
    UILabel* publicStatusL() const { return m_publicStatusL; }
    UIButton* deleteButton() const { return m_deleteButton; }
    UILongPressGestureRecognizer* longPress() const { return m_longPress; }
    PublicCollectionViewCellDelegate* delegate() const { return m_delegate; }
    // Not owned; the screen clears it before it goes.
    void setDelegate(PublicCollectionViewCellDelegate* delegate) { m_delegate = delegate; }

    void drawCellWithPublicInfo(const PublicSrvInfo& info);
    // The delete button shows and the content rocks by ±0.03 rad until publicCellEndEditing().
    void publicCellBeginEditing();
    void publicCellEndEditing();
    bool isShaking() const;

    void onLongPress(UIGestureRecognizer* recognizer);
    void onClickDeleteButton();

private:
    PublicSrvInfo m_publicInfo;
    QPointer<CircleAvatarView> m_avatarImageView;          // owned by the content view
    QPointer<UILabel> m_nameLabel;                         // owned by the content view
    QPointer<UIImageView> m_authImageView;                 // owned by the content view
    QPointer<UILabel> m_publicStatusL;                     // owned by the content view
    QPointer<UIButton> m_deleteButton;                     // owned by the content view
    UILongPressGestureRecognizer* m_longPress = nullptr; // owned by the content view
    PublicCollectionViewCellDelegate* m_delegate = nullptr; // not owned
};
