#pragma once

#include "ui_framework/view/TovaneNavigationHeader.h"

#include <functional>

class UITapGestureRecognizer;

// A header whose title carries a small arrow and opens a pop-over (a drop-down list) when the
// title or the arrow is tapped. The owner closes the pop-over and then calls popOverFinished().
class ZqPopOverNavigationHeader : public TovaneNavigationHeader {
public:
    using PopOverAction = std::function<void(UILabel* titleLabel)>;

    explicit ZqPopOverNavigationHeader(const QRectF& frame, ZqCommonNavigationHeaderDelegate* delegate = nullptr);

    // The text and two spaces of room for the arrow; the first title makes the label tappable.
    void setupTitle(const QString& title) override;

    // Made on first read, inside the title label.
    UIButton* popOverButton();
    UITapGestureRecognizer* labelTapRecognizer() const { return m_labelTap; }
    void setPopOverAction(PopOverAction action) { m_popOverAction = std::move(action); }

    // The arrow turns up and the action runs; nothing without an action.
    void popOverButtonFired();
    // The arrow turns down again.
    void popOverFinished();

    void layoutSubviews() override;

private:
    UIButton* m_popOverButton = nullptr;        // owned by the title label
    UITapGestureRecognizer* m_labelTap = nullptr; // owned by the title label
    PopOverAction m_popOverAction;
};
