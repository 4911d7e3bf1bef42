#pragma once

#include "ui_framework/controller/ZqBaseViewController.h"

#include <QPointer>
#include <QString>

class UIButton;
class UIImageView;
class UIScrollView;

// The frame of the guide's steps and of the screens that look like them: a full-width scroll
// view that the subclass fills, an optional navigation header (with an optional right button)
// above it and an optional bar with a "next" button below it. The subclass answers the hooks;
// the base builds the rest when the view loads, after the base screen's own loading:
// createMiddleView, createContentView, createHeadNavigationiView, createBottomItemView.
class QNGuidingBaseViewController : public ZqBaseViewController {
public:
    static constexpr qreal kBottomBarHeight = 36;

    QNGuidingBaseViewController();

    void viewDidLoad() override;

    // The header's buttons.
    void leftHeaderButtonClick(UIButton* button) override { topLeftHandle(button); }
    void rightHeaderButtonClick(UIButton* button) override { topRightHandle(button); }

    // The subclass's answers.
    virtual void createContentView() {}
    virtual QString topCenterTitleName() const { return {}; }
    virtual bool isContainTopNavBar() const { return true; }
    virtual bool isContainTopRightBtn() const { return false; }
    virtual QString topRightTextName() const { return {}; }
    virtual bool isContainBottomItem() const { return false; }
    virtual QString bottomNextOperationBtnString() const;
    // Goes back: pops the screen, or dismisses it when it is the first of its stack.
    virtual void topLeftHandle(UIButton* sender);
    virtual void topRightHandle(UIButton*) {}
    virtual void bottomNextBtnAction(UIButton*) {}

    // A text's size in the font, as the guide's widget factory measures it.
    static QSizeF calculateSizeWithString(const QString& text, const QFont& font);

    UIScrollView* bgScrollView() const { return m_bgScrollView; }
    UIButton* topRightButton() const { return m_topRightButton; }
    UIImageView* bottomItemView() const { return m_bottomItemView; }
    UIButton* bottomNextButton() const { return m_bottomNextButton; }

protected:
    // Read by the subclasses for their own layout.
    const qreal normalSize = 14;    // body texts' font size
    const qreal normalOrigin_X = 12; // left margin
    const qreal normalOrigin_Y = 5;  // vertical gap between rows
    const qreal infoEditSize = 17;   // edit fields' font size

private:
    void createMiddleView();
    void createHeadNavigationiView();
    void createBottomItemView();

    UIScrollView* m_bgScrollView = nullptr;      // owned by the view
    QPointer<UIButton> m_topRightButton;         // owned by the header
    UIImageView* m_bottomItemView = nullptr;     // owned by the view
    UIButton* m_bottomNextButton = nullptr;      // owned by the bottom bar
};
