#pragma once

#include "uikit/UITableViewCell.h"

class UIImageView;
class UILabel;

// One file of the files screen: its icon, its name with the size, uploader and date below, the
// download state and the state picture at the right edge. The screen fills it.
class UIFileDiskCell : public UITableViewCell {
public:
    static constexpr qreal kHeight = 60;

    explicit UIFileDiskCell(const QString& reuseIdentifier);

    UIImageView* iconView() const { return m_icon; }
    UILabel* nameLabel() const { return m_name; }
    UILabel* descLabel() const { return m_desc; }
    UILabel* stateLabel() const { return m_state; }
    UIImageView* stateImageView() const { return m_stateImage; }

    // The pictures by their names, kept so that what a row shows can be read back.
    const QString& iconName() const { return m_iconName; }
    void setIconName(const QString& name);
    const QString& stateImageName() const { return m_stateImageName; }
    // The state picture, and the one shown while the row is touched (the same when empty).
    void setStateImage(const QString& name, const QString& highlightedName = {});

    void layoutSubviews() override;

private:
    UIImageView* m_icon;       // owned by the content view
    UILabel* m_name;           // owned by the content view
    UILabel* m_desc;           // owned by the content view
    UILabel* m_state;          // owned by the content view
    UIImageView* m_stateImage; // owned by the content view
    QString m_iconName;
    QString m_stateImageName;
};
