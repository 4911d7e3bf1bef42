#pragma once

#include "ui_framework/view/ZqBaseTableViewCell.h"

class UIButton;
class UIImageView;
class UILabel;

// Receives the two buttons of the "find a home" row.
class MyAllGroupEmptyCellDelegate {
public:
    virtual ~MyAllGroupEmptyCellDelegate() = default;
    virtual void findTeam() = 0;
    virtual void findCommunity() = 0;
};

// The full-page row of a user who belongs to no community and follows no team: a picture, a tip
// and two buttons, one to the team browse and one to the community browse. The subscribed
// posts show it too, with a line of their own above the picture. The picture sits higher and
// the buttons closer to the tip on a screen up to 480 points high. Main thread.
class MyAllGroupEmptyCell : public ZqBaseTableViewCell {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("MyAllGroupEmptyCell");

    using ZqBaseTableViewCell::ZqBaseTableViewCell;

    void initSubViews() override;
    void onClickfindTeamButton();
    void onClickfindCommunityButton();

    UIImageView* iconImageView() const { return m_iconImageView; }
    UILabel* tipLabel() const { return m_tipLabel; }
    UIButton* findTeamButton() const { return m_findTeamButton; }
    UIButton* findCommunityButton() const { return m_findCommunityButton; }
    MyAllGroupEmptyCellDelegate* delegate() const { return m_delegate; }
    void setDelegate(MyAllGroupEmptyCellDelegate* delegate) { m_delegate = delegate; }

private:
    UIImageView* m_iconImageView = nullptr;  // owned by the content view
    UILabel* m_tipLabel = nullptr;           // owned by the content view
    UIButton* m_findTeamButton = nullptr;    // owned by the content view
    UIButton* m_findCommunityButton = nullptr; // owned by the content view
    MyAllGroupEmptyCellDelegate* m_delegate = nullptr; // not owned: the handler that made the cell
};

// The full-page row of a user who manages nothing: a picture and a tip pointing at the plus
// button. Main thread.
class MyManageGroupEmptyCell : public ZqBaseTableViewCell {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("MyManageGroupEmptyCell");

    using ZqBaseTableViewCell::ZqBaseTableViewCell;

    void initSubViews() override;

    UIImageView* iconImageView() const { return m_iconImageView; }
    UILabel* tipLabel() const { return m_tipLabel; }

private:
    UIImageView* m_iconImageView = nullptr; // owned by the content view
    UILabel* m_tipLabel = nullptr;          // owned by the content view
};
