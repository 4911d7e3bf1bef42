#pragma once

#include "ui_framework/view/ZqBaseTableViewCell.h"

#include <cstdint>

class CircleAvatarView;
class UIImageView;
class UILabel;

// One senior a junior may apply to: round avatar, name, "<year>级<major>", home town and high
// school, and an arrow. Each label is placed after the one before it, so the setters run in
// the order the handler calls them. Main thread.
class FindMySeniorsCell : public ZqBaseTableViewCell {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("FindMySeniorsCell");
    static qreal defaultCellHeight() { return 70; }

    using ZqBaseTableViewCell::ZqBaseTableViewCell;

    void initSubViews() override;
    void drawRect(QPainter& painter, const QRectF& rect) override;

    // Loads the uid's avatar.
    void setUid(std::uint64_t uid);
    void setUserName(const QString& name);
    void setProfessionName(const QString& profession);
    void setHometownName(const QString& hometown);
    void setHighSchoolName(const QString& highSchool);

    std::uint64_t uid() const { return m_uid; }
    CircleAvatarView* avatarView() const { return m_avatarView; }
    UILabel* nameLabel() const { return m_nameLabel; }
    UILabel* classLabel() const { return m_classLabel; }
    UILabel* hometownLabel() const { return m_hometownLabel; }
    UILabel* highSchoolLabel() const { return m_highSchoolLabel; }

private:
    std::uint64_t m_uid = 0;
    CircleAvatarView* m_avatarView = nullptr; // owned by the content view
    UILabel* m_nameLabel = nullptr;           // owned by the content view
    UILabel* m_classLabel = nullptr;          // owned by the content view
    UILabel* m_hometownLabel = nullptr;       // owned by the content view
    UILabel* m_highSchoolLabel = nullptr;     // owned by the content view
};
