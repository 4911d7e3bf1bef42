#pragma once

#include "ui_framework/controller/ZqBaseViewController.h"
#include "uikit/UIButton.h"

#include <QPointer>
#include <QString>

#include <cstdint>

// The base of the lottery's list screens (all prizes, single prize). When its view loads, after
// the base screen's own loading, it fills the application frame and builds the screen in three
// steps a subclass overrides: createContentView, createHeadView, createFootView. The default
// header asks the hooks topCenterName, isContainTopLeftBtn and isContainTopRightBtn; a subclass
// that overrides no hook shows a header without title or buttons over an empty view.
// The header's taps arrive as leftHeaderButtonClick (back) and rightHeaderButtonClick (the
// lottery button), which a subclass with the right button overrides. Main thread.
class LotteryBaseViewController : public ZqBaseViewController {
public:
    void viewDidLoad() override;

    // A parameter for the subclasses (0 unless set).
    std::int64_t param() const { return m_param; }
    void setParam(std::int64_t param) { m_param = param; }

    // The header's right button once createHeadView made it; none before, without one, or once
    // the header went.
    UIButton* topRightButton() const { return m_topRightButton; }

    // The build steps, in the order viewDidLoad runs them.
    virtual void createContentView() {}
    // The back button when isContainTopLeftBtn, the lottery button when isContainTopRightBtn,
    // then the title topCenterName.
    virtual void createHeadView();
    virtual void createFootView() {}

    // The header's answers.
    virtual QString topCenterName() const { return {}; }
    virtual bool isContainTopLeftBtn() const { return false; }
    virtual bool isContainTopRightBtn() const { return false; }
    // Kept for the subclasses; the base neither reads nor calls them.
    virtual QString topLeftTextName() const { return {}; }
    virtual QString topRightTextName() const { return {}; }
    virtual void topLeftHandle(UIButton*) {}
    virtual void topRightHandle(UIButton*) {}

protected:
    LotteryBaseViewController() = default;

private:
    std::int64_t m_param = 0;
    QPointer<UIButton> m_topRightButton; // owned by the header
};
