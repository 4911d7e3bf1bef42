#pragma once

#include "square/view/LifeSquareBaseCell.h"

#include <memory>
#include <optional>

class CircleAvatarView;
class UILabel;

// A hot community or hot team on the square home, 80 points high: round avatar, name, an
// introduction of at most two lines and the head count ("N人") after a small picture. The team
// row is the community row mirrored (avatar on the right). Main thread.
class LifeSquareHotScopeCell : public LifeSquareBaseCell {
public:
    static constexpr qreal kRowHeight = 80;

    void initSubViews() override;
    void initWithControlFrame();
    // A record of the row's kind fills the row; any other leaves it cleared.
    void setLifeSquareInfo(const QVariant& info) override;
    void clearSubViewsContents() override;

    CircleAvatarView* avatarView() const { return m_avatarView; }
    UILabel* nameLabel() const { return m_nameLabel; }
    UILabel* introductionLabel() const { return m_introductionLabel; }
    UIImageView* tagImage() const { return m_tagImage; }
    UILabel* numberLabel() const { return m_numberLabel; }

protected:
    struct Look {
        QRectF card;
        QRectF avatar;
        QRectF name;
        QRectF introduction;
        QRectF tag;
        QRectF number;
        QString tagImage;
    };
    struct Content {
        QString avatar;
        QString name;
        QString intro;
        quint64 count = 0;
    };
    LifeSquareHotScopeCell(const QString& reuseIdentifier, Look look);
    // The texts and picture of a record of the row's kind; none for another record.
    virtual std::optional<Content> contentOf(const QVariant& info) const = 0;

private:
    Look m_look;
    CircleAvatarView* m_avatarView = nullptr;  // owned by the content view
    UILabel* m_nameLabel = nullptr;            // owned by the content view
    UILabel* m_introductionLabel = nullptr;    // owned by the content view
    UIImageView* m_tagImage = nullptr;         // owned by the content view
    UILabel* m_numberLabel = nullptr;          // owned by the content view
};

class LifeSquareHotCommunityCell : public LifeSquareHotScopeCell {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("LifeSquareHotCommunityCell");
    LifeSquareHotCommunityCell(UITableViewCellStyle style, const QString& reuseIdentifier);

protected:
    std::optional<Content> contentOf(const QVariant& info) const override;
};

class LifeSquareHotTeamCell : public LifeSquareHotScopeCell {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("LifeSquareHotTeamCell");
    LifeSquareHotTeamCell(UITableViewCellStyle style, const QString& reuseIdentifier);

protected:
    std::optional<Content> contentOf(const QVariant& info) const override;
};
