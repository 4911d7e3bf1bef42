#pragma once

#include "ui_framework/view/ZqBaseTableViewCell.h"

#include <cstdint>

class CircleAvatarView;
class UIImageView;
class UILabel;

// The row of one person of the freshman welcome (a junior's senior, a tutor's junior): round
// avatar, the directory's name for the uid and the brother or sister tag after it, 60 points
// high. The subclass names the two tag pictures. Main thread.
class WelcomePersonCell : public ZqBaseTableViewCell {
public:
    static qreal defaultCellHeight() { return 60; }

    WelcomePersonCell(UITableViewCellStyle style, const QString& reuseIdentifier, QString brotherTag, QString sisterTag);

    void initSubViews() override;
    void drawRect(QPainter& painter, const QRectF& rect) override;

    // Loads the uid's avatar and lets the name label follow the directory's name of the uid.
    void setUid(std::uint64_t uid);
    // Sizes the label to the name (at most 150 wide) and moves the tag after it.
    void setUserName(const QString& name);
    // 1 the brother tag, 2 the sister tag, 0 none; another value keeps the tag.
    void setSexType(qint32 sex);

    std::uint64_t uid() const { return m_uid; }
    qint32 sexType() const { return m_sexType; }
    UILabel* nameLabel() const { return m_nameLabel; }

protected:
    CircleAvatarView* personAvatarView() const { return m_avatarView; }
    UIImageView* tagView() const { return m_tagView; }

private:
    const QString m_brotherTag;
    const QString m_sisterTag;
    std::uint64_t m_uid = 0;
    qint32 m_sexType = 0;
    CircleAvatarView* m_avatarView = nullptr; // owned by the content view
    UILabel* m_nameLabel = nullptr;           // owned by the content view
    UIImageView* m_tagView = nullptr;         // owned by the content view
};
