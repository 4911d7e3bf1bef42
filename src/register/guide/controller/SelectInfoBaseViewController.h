#pragma once

#include "ui_framework/controller/ZqBaseViewController.h"

#include <QColor>
#include <QString>

class UIButton;
class UILabel;
class UIView;

// The base of the choice screens a screen lays over itself (the region picker, the pop-up
// selection list): the caller's screen dimmed behind, an orange title with its underline on a
// title bar, a list, and a bar with "确 定" and "取 消". The subclass builds the bars and the list
// in createContentView() (in the frames below) and gives the buttons their meaning; the caller
// adds the screen as a child whose view covers its own, and the screen removes itself.
class SelectInfoBaseViewController : public ZqBaseViewController {
public:
    static constexpr qreal kBarHeight = 45;

    SelectInfoBaseViewController();

    void viewDidLoad() override;
    virtual void createContentView() {}

    QString nameString() const { return m_nameString; }
    // Shown at once when the title label exists, else when it is built.
    void setNameString(const QString& name);
    qreal tableViewOriginY() const { return m_tableViewOriginY; }
    // The title bar's top; set before the view loads.
    void setTableViewOriginY(qreal y) { m_tableViewOriginY = y; }

    // The three parts' frames: title bar, list (ending one bar above the view's bottom) and
    // button bar.
    QRectF titleBarFrame();
    QRectF listFrame();
    QRectF buttonBarFrame();

    // Adds the title and its underline to the title bar.
    void createHeaderLabelForView(UIView* titleBar);
    // Adds the two buttons, the divider between them and the line along the bar's top.
    void createFooterBtnForView(UIView* buttonBar);
    // Whether confirming is allowed: the confirm title in the accent colour, else grey. The button
    // takes taps either way; a subclass that refuses tests isSureBtnEnabled() itself.
    void modifyBtnStatusAllow(bool allow);
    bool isSureBtnEnabled() const { return m_isSureBtnEnabled; }

    virtual void selectSureBtn(UIButton*) {}
    virtual void selectCancleBtn(UIButton*) {}

    UILabel* titleLable() const { return m_titleLable; }
    UIButton* sureBtn() const { return m_sureBtn; }

protected:
    const qreal cellFontSize = 18;
    const QColor cellShowColor{89, 152, 220};
    const qreal normalOrigin_X = 20;

private:
    QString m_nameString;
    qreal m_tableViewOriginY = 0;
    bool m_isSureBtnEnabled = false;
    UILabel* m_titleLable = nullptr; // owned by the title bar
    UIButton* m_sureBtn = nullptr;   // owned by the button bar
};
