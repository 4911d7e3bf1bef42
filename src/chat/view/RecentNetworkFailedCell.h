#pragma once

#include "uikit/UITableViewCell.h"

class UIButton;
class UIImageView;
class UILabel;

// Told when the user taps the conversation list's warning row.
class RecentNetworkFailedCellDelegate {
public:
    virtual ~RecentNetworkFailedCellDelegate() = default;
    virtual void networkFailedCellClick() = 0;
};

// The warning row at the top of the conversation list while the device has no internet: a
// background, a warning icon, the text and an arrow, the whole row one button.
class RecentNetworkFailedCell : public UITableViewCell {
public:
    static constexpr double kRowHeight = 44;
    static inline const QString kText = QStringLiteral("网络异常，请检查您的网络设置");

    RecentNetworkFailedCell(UITableViewCellStyle style, const QString& reuseIdentifier);

    RecentNetworkFailedCellDelegate* delegate() const { return m_delegate; }
    void setDelegate(RecentNetworkFailedCellDelegate* delegate) { m_delegate = delegate; } // not owned

    UILabel* textLabelView() const { return m_label; }
    UIButton* backgroundButton() const { return m_button; }
    UIImageView* iconView() const { return m_icon; }

    void backgroundButtonClick();

private:
    void initSubViews();

    RecentNetworkFailedCellDelegate* m_delegate = nullptr; // not owned
    UIImageView* m_background = nullptr;                    // owned as a subview
    UIImageView* m_icon = nullptr;                          // owned as a subview
    UILabel* m_label = nullptr;                             // owned as a subview
    UIButton* m_button = nullptr;                           // owned as a subview
};
