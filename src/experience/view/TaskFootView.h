#pragma once

#include "ui_framework/view/ZqBaseView.h"

#include <QtGlobal>

class UIButton;
class UIImageView;
class UILabel;

class TaskFootViewDelegate {
public:
    virtual ~TaskFootViewDelegate() = default;
    // The footer was tapped: the task home screen opens the task reward screen.
    virtual void jumpToExpGetPage() = 0;
};

// The floating claim button of the task home screen (laid out for 70 x 52): a gift picture over
// a pill with the experience still to claim ("+120", "99999+", or the already-claimed text for
// none). A tap anywhere on it reaches the delegate once. Main thread.
class TaskFootView : public ZqBaseView {
public:
    explicit TaskFootView(const QRectF& frame);

    void initSubViews() override;
    // Shows the experience still to claim; the money is not shown.
    void showFootViewLabelWithExp(quint64 experience, quint64 money);

    TaskFootViewDelegate* delegate() const { return m_delegate; }
    void setDelegate(TaskFootViewDelegate* delegate) { m_delegate = delegate; }

    UIImageView* baseView() const { return m_baseView; }
    UIImageView* expBaseView() const { return m_expBaseView; }
    UIImageView* expImageView() const { return m_expImageView; }
    UILabel* expLabel() const { return m_expLabel; }
    UIButton* baseViewButton() const { return m_baseViewButton; }

private:
    void onclickBaseViewButton();

    UIImageView* m_baseView = nullptr;       // owned by this view
    UIImageView* m_expBaseView = nullptr;    // owned by this view
    UIImageView* m_expImageView = nullptr;   // owned by the pill
    UILabel* m_expLabel = nullptr;           // owned by the pill
    UIButton* m_baseViewButton = nullptr;    // owned by this view
    TaskFootViewDelegate* m_delegate = nullptr; // not owned: the host screen, which owns this view
};
