#pragma once

#include "ui_framework/view/ZqBaseTableViewCell.h"

#include "uikit/UIViewController.h"

#include <QPointer>

class UIButton;
class UIImageView;
class UILabel;

// What a screen that shows an empty task list answers to its refresh button.
class TaskEmptyCellDelegate {
public:
    virtual ~TaskEmptyCellDelegate() = default;
    virtual void onclickeRefleshButton() = 0;
};

// The row standing in for an empty task list: a picture with a tip along its bottom edge and a
// refresh button below. It stretches with its row and shows no selection. Main thread.
class TaskEmptyCell : public ZqBaseTableViewCell {
public:
    TaskEmptyCell(UITableViewCellStyle style, const QString& reuseIdentifier);

    void initSubViews() override;
    void layoutSubviews() override;

    // The screen told of the refresh button, held weakly; it is asked only when it is a
    // TaskEmptyCellDelegate.
    void setDelegate(UIViewController* delegate) { m_delegate = delegate; }
    UIViewController* delegate() const { return m_delegate; }
    // The refresh button's action.
    void onclickrefleshButton();

    // All owned by the content view (the tip by the picture).
    UIImageView* emptyImageView() const { return m_emptyImageView; }
    UILabel* tipLabel() const { return m_tipLabel; }
    UIButton* refleshButton() const { return m_refleshButton; }

private:
    UIImageView* m_emptyImageView = nullptr;
    UILabel* m_tipLabel = nullptr;
    UIButton* m_refleshButton = nullptr;
    QPointer<UIViewController> m_delegate;
};
