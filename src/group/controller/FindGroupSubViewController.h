#pragma once

#include "ui_framework/controller/ZqBaseViewController.h"

#include "uikit/UIGestureRecognizer.h"

#include <QPointer>

#include <optional>

class HUDPanelView;
class UIButton;
class UITextField;

// One input page of the find-group screen: page 0 looks a group up by its number, page 1 by a
// keyword of its name; a found first page opens the search results. Main thread.
class FindGroupSubViewController : public ZqBaseViewController, public UIGestureRecognizerDelegate {
public:
    static constexpr qint64 kByNumber = 0;
    static constexpr qint64 kByKeyword = 1;

    explicit FindGroupSubViewController(qint64 selectedType) : m_selectedType(selectedType) {}
    static FindGroupSubViewController* initWithType(qint64 selectedType);

    qint64 selectedType() const { return m_selectedType; }
    UITextField* textField() const { return m_textField; }
    UIButton* searchButton() const { return m_searchButton; }
    HUDPanelView* proHUD() const { return m_proHUD; }

    void initContentView() override;

    void onSearch();
    void clearTextField();
    void hideKeyBoard();
    void tapGesture(UIGestureRecognizer* recognizer);
    bool gestureRecognizerShouldReceiveTouch(UIGestureRecognizer* recognizer, UITouch* touch) override;
    void showHUD(const QString& text);
    void hideHud();

    // The group number a page-0 input stands for, or none when it is no valid number: digits
    // only, no leading zero, read as a signed 32-bit number (larger ones give the largest).
    static std::optional<qint32> groupNumberFromInput(const QString& input);

private:
    qint64 m_selectedType = kByNumber;
    QPointer<UITextField> m_textField;
    QPointer<UIButton> m_searchButton;
    QPointer<HUDPanelView> m_proHUD;
};
