#pragma once

#include "ui_framework/view/ZqBaseTableViewCell.h"

#include <cstdint>

class CircleAvatarView;
class UIImageView;
class UILabel;

// The entry row of the junior's seniors, "发现学长学姐" beside a fixed picture. Main thread.
class MySeniorDefaultTitleCell : public ZqBaseTableViewCell {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("MySeniorDefaultTitleCell");
    static qreal defaultCellHeight() { return 58; }

    using ZqBaseTableViewCell::ZqBaseTableViewCell;

    void initSubViews() override;
    void drawRect(QPainter& painter, const QRectF& rect) override;

    CircleAvatarView* circleView() const { return m_circleView; }
    UILabel* titleLabel() const { return m_titleLabel; }

private:
    CircleAvatarView* m_circleView = nullptr; // owned by the content view
    UILabel* m_titleLabel = nullptr;          // owned by the content view
};

// One senior who tutors the junior: round avatar, the directory's name for the uid and the
// brother or sister tag after it. Main thread.
class MySeniorCell : public ZqBaseTableViewCell {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("MySeniorCell");
    static qreal defaultCellHeight() { return 60; }

    using ZqBaseTableViewCell::ZqBaseTableViewCell;

    void initSubViews() override;
    void drawRect(QPainter& painter, const QRectF& rect) override;

    // Loads the uid's avatar and lets the name label follow the directory's name of the uid.
    void setUid(std::uint64_t uid);
    void setUserName(const QString& name);
    // 1 the brother tag, 2 the sister tag, 0 none; another value keeps the tag.
    void setSexType(qint32 sex);

    std::uint64_t uid() const { return m_uid; }
    qint32 sexType() const { return m_sexType; }
    CircleAvatarView* avaterView() const { return m_avaterView; }
    UILabel* nameLabel() const { return m_nameLabel; }
    UIImageView* seniorTagBackgroundView() const { return m_seniorTagBackgroundView; }

private:
    std::uint64_t m_uid = 0;
    qint32 m_sexType = 0;
    CircleAvatarView* m_avaterView = nullptr;           // owned by the content view
    UILabel* m_nameLabel = nullptr;                     // owned by the content view
    UIImageView* m_seniorTagBackgroundView = nullptr;   // owned by the content view
};
