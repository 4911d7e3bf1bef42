#pragma once

#include "ui_framework/view/CustomUISwitch.h"
#include "ui_framework/view/SettingCellLayout.h"

#include "uikit/UITableViewCell.h"

class BadgeView;
class SettingCell;
class UIImageView;
class UILabel;
class UITableView;

// Told when the user flips a settings row's switch; the screen reads the switch's state and
// the row's tag (which the switch carries too).
class SettingCellDelegate {
public:
    virtual ~SettingCellDelegate() = default;
    virtual void switchDidClick(SettingCell* cell, CustomUISwitch* cellSwitch)
    {
        Q_UNUSED(cell);
        Q_UNUSED(cellSwitch);
    }
};

// The row of the settings and management screens: a title, a value text, a right-hand text and
// a leading image as its style says, and at the right an arrow, a check box or a switch, plus an
// unread badge. Every subview lives in settingContentView(); frames come from SettingCellLayout,
// so a row measures and lays out by one rule. A reused row keeps its style, accessory, flags
// and texts until the screen sets them again.
class SettingCell : public UITableViewCell, private CustomUISwitchDelegate {
public:
    SettingCell(UITableViewCellStyle style, const QString& reuseIdentifier);

    // A settings screen's titled row: taken from the table's reuse pool under `identifier` or
    // made (subtitle style, no selection highlight), with the title set and no delegate or
    // content left from the row it showed before. The screen sets the rest.
    static SettingCell* dequeueTitledRow(UITableView* tableView, const QString& identifier, const QString& title);

    UILabel* lbCellTitle() const { return m_lbCellTitle; }
    UILabel* lbCellContent() const { return m_lbCellContent; }
    UILabel* lbCellRight() const { return m_lbCellRight; }
    UIImageView* ivCellIcon() const { return m_ivCellIcon; }
    UIImageView* ivCellImage() const { return m_ivCellImage; }
    CustomUISwitch* cellSwitch() const { return m_cellSwitch; }
    BadgeView* blCellBubble() const { return m_blCellBubble; }
    // The container of the row's subviews, made on first use.
    UIView* settingContentView();

    int cellStyle() const { return m_cellStyle; }
    void setCellStyle(int style) { m_cellStyle = style; }
    int cellAccessoryType() const { return m_cellAccessoryType; }
    void setCellAccessoryType(int type) { m_cellAccessoryType = type; }
    bool bIsCheckOn() const { return m_bIsCheckOn; }
    bool bIsEnable() const { return m_bIsEnable; }
    // Free text for the screen's use; the row never reads it.
    const QString& strContent() const { return m_strContent; }
    void setStrContent(const QString& text) { m_strContent = text; }
    SettingCellDelegate* delegate() const { return m_delegate; }
    void setDelegate(SettingCellDelegate* delegate) { m_delegate = delegate; } // not owned

    // Height of a row whose value text is `text` (see SettingCellLayout::computeCellHeight).
    static qreal computeCellHeight(const QString& text) { return SettingCellLayout::computeCellHeight(text); }

    // The row's tag, which the switch takes too.
    void setTag(int tag);
    void setCheckBoxStatus(bool on, bool enabled);
    void setSwitchStatus(bool on, bool enabled);
    // The badge's unread count ("99+" from 100; hidden below 1).
    void setNotifyNum(int number);

    void layoutSubviews() override;

private:
    void valueChangedInView(CustomUISwitch* sender) override;

    UIView* m_settingContentView = nullptr; // owned by the content view
    UILabel* m_lbCellTitle;                 // owned by settingContentView
    UILabel* m_lbCellContent;
    UILabel* m_lbCellRight;
    UIImageView* m_ivCellIcon;
    UIImageView* m_ivCellImage;
    CustomUISwitch* m_cellSwitch;
    BadgeView* m_blCellBubble;
    int m_cellStyle = SettingCellStyleTitleAndValue;
    int m_cellAccessoryType = SettingCellAccessoryNone;
    bool m_bIsCheckOn = false;
    bool m_bIsEnable = false;
    QString m_strContent;
    SettingCellDelegate* m_delegate = nullptr;
};
