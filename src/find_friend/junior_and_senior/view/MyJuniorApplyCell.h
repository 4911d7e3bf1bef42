#pragma once

#include "ui_framework/view/ZqBaseTableViewCell.h"

#include <cstdint>

class CircleAvatarView;
class UIButton;
class UIImageView;
class UILabel;

// Hears the agree button of a junior's request. Optional. Main thread.
class MyJuniorApplyCellDelegate {
public:
    virtual ~MyJuniorApplyCellDelegate() = default;
    virtual void clickAgreeApplyBtn(std::uint64_t /*juniorUid*/) {}
};

// One junior's request to the tutor: round avatar with the sex mark, the directory's name for
// the uid, and "同意", which reads "已同意" and takes no taps once agreed. Main thread.
class MyJuniorApplyCell : public ZqBaseTableViewCell {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("MyJuniorApplyCell");
    static qreal defaultHeight() { return 56; }

    using ZqBaseTableViewCell::ZqBaseTableViewCell;

    void initSubViews() override;
    void drawRect(QPainter& painter, const QRectF& rect) override;

    // Loads the uid's avatar and lets the name label follow the directory's name of the uid.
    void setUid(std::uint64_t uid);
    void setUserName(const QString& name);
    // 1 the boy's mark, 2 the girl's, 0 none; another value keeps the mark.
    void setSexType(qint32 sex);
    void setAgreeStatus(bool agreed);
    // Not owned: the handler outlives its rows.
    void setDelegate(MyJuniorApplyCellDelegate* delegate) { m_delegate = delegate; }
    MyJuniorApplyCellDelegate* delegate() const { return m_delegate; }

    // The agree button's action: tells the delegate the row's uid.
    void onAgreeJuniorApply();

    std::uint64_t uid() const { return m_uid; }
    bool agreeStatus() const { return m_agreeStatus; }
    qint32 sexType() const { return m_sexType; }
    CircleAvatarView* avaterView() const { return m_avaterView; }
    UIImageView* sexImageView() const { return m_sexImageView; }
    UIButton* agreementBtn() const { return m_agreementBtn; }
    UILabel* nameLabel() const { return m_nameLabel; }

private:
    std::uint64_t m_uid = 0;
    bool m_agreeStatus = false;
    qint32 m_sexType = 0;
    MyJuniorApplyCellDelegate* m_delegate = nullptr;
    CircleAvatarView* m_avaterView = nullptr; // owned by the content view
    UIImageView* m_sexImageView = nullptr;    // owned by the content view
    UIButton* m_agreementBtn = nullptr;       // owned by the content view
    UILabel* m_nameLabel = nullptr;           // owned by the content view
};
