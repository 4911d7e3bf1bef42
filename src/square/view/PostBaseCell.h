#pragma once

#include "ui_framework/view/ZqBaseTableViewCell.h"

#include <QVariant>

class CircleAvatarView;
class UILabel;

// The base of the cells that show one post or one comment under an author header: it makes
// the header views with their looks (subclasses place them) and declares the drawing and
// height operations they fill in. Used as it stands, it is an empty row of height 0.
// Main thread.
class PostBaseCell : public ZqBaseTableViewCell {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("PostBaseCell");

    using ZqBaseTableViewCell::ZqBaseTableViewCell;

    void initSubViews() override;

    // Draws the row's data and answers the drawn height.
    virtual double drawCellWithData(const QVariant& data);
    virtual double cellHeightForPostCell(const QVariant& data);
    // Draws the header and answers the y below it.
    virtual double drawPersonInfoPart();
    virtual void onFaceImageClick() {}
    virtual void onNameLableClick() {}

    CircleAvatarView* faceImageView() const { return m_faceImageView; }
    UILabel* nameLabel() const { return m_nameLabel; }
    UILabel* timeLabel() const { return m_timeLabel; }
    UILabel* typeOfPosts() const { return m_typeOfPosts; }
    UILabel* landlord() const { return m_landlord; }

private:
    // Each a direct subview of the cell, not of its content view.
    CircleAvatarView* m_faceImageView = nullptr;
    UILabel* m_nameLabel = nullptr;
    UILabel* m_timeLabel = nullptr;
    UILabel* m_typeOfPosts = nullptr;
    UILabel* m_landlord = nullptr;
};
