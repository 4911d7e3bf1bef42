#pragma once

#include "ui_framework/view/ZqBaseTableViewCell.h"

#include <QString>

class CircleAvatarView;
class UIButton;
class UILabel;

// Hears avatar taps of local group rows. Optional operation. Main thread.
class avatarClickDelegate {
public:
    virtual ~avatarClickDelegate() = default;
    virtual void avatarDidClickWithStringGid(const QString& /*gid*/, qint32 /*dispType*/) {}
};

// One stored group or discussion among local search results: round avatar, name and, at the
// right, the kind of group. The handler fills it. Main thread.
class SearchLocalGroupCell : public ZqBaseTableViewCell {
public:
    static qreal defaultHeight() { return 57; }

    using ZqBaseTableViewCell::ZqBaseTableViewCell;

    CircleAvatarView* avatarView() const { return m_avatarView; }
    UIButton* btnFaceContent() const { return m_btnFaceContent; }
    UILabel* nameLabel() const { return m_nameLabel; }
    UILabel* groupTypeName() const { return m_groupTypeName; }
    const QString& gidString() const { return m_gidString; }
    void setGidString(const QString& gid) { m_gidString = gid; }
    qint32 dispType() const { return m_dispType; }
    void setDispType(qint32 type) { m_dispType = type; }
    avatarClickDelegate* delegate() const { return m_delegate; }
    // Not owned: the handler outlives the rows it fills.
    void setDelegate(avatarClickDelegate* delegate) { m_delegate = delegate; }

    void initSubViews() override;
    void onAvatarClick();
    void drawRect(QPainter& painter, const QRectF& rect) override;

private:
    CircleAvatarView* m_avatarView = nullptr; // owned by the content view
    UIButton* m_btnFaceContent = nullptr;     // owned by the content view
    UILabel* m_nameLabel = nullptr;           // owned by the content view
    UILabel* m_groupTypeName = nullptr;       // owned by the content view
    QString m_gidString;
    qint32 m_dispType = 0;
    avatarClickDelegate* m_delegate = nullptr;
};
