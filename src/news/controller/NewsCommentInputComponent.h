#pragma once

#include "richtext/input/ChatInputViewDelegate.h"
#include "richtext/input/InputPanel.h"
#include "richtext/input/InputSquareCommentToolPanel.h"

#include "uikit/UIGestureRecognizer.h"
#include "uikit/UITapGestureRecognizer.h"

#include <QPointer>
#include <QString>

class UIViewController;

// Receives what the news comment bar sends.
class NewsCommentInputDelegate {
public:
    virtual ~NewsCommentInputDelegate() = default;
    // The text as typed (it holds more than blanks and line ends).
    virtual void sendComment(const QString& text) = 0;
    // The bar's new top offset.
    virtual void changeViewWithOffset(double /*offset*/) {}
};

// The news comment bar at the bottom of a screen: the news comment row (weighted count against
// 140, smileys) in a panel that follows the keyboard. A tap on the screen outside the panel
// closes the keyboard or the smiley board. Main thread; the screen owns the component and its
// view owns the panel.
class NewsCommentInputComponent : public ChatInputViewDelegate, public UIGestureRecognizerDelegate {
public:
    static constexpr double kToolPanelHeight = 44;

    NewsCommentInputComponent(const QString& placeholder, bool needHideToolPanel, UIViewController* controller);
    ~NewsCommentInputComponent() override;

    NewsCommentInputDelegate* delegate = nullptr; // not owned

    void setPlaceholder(const QString& placeholder);
    void setText(const QString& text);
    QString text() const;
    void addObserverForUIKeyboard();
    void removeObserverForUIKeyboard();
    bool isWordCountMoreThanLimit() const;
    // Opens the keyboard of the bar.
    void showInputPanel();
    // Closes the smiley board when it shows, else ends editing.
    void hideInputPanel();

    InputPanel* inputPanel() const { return m_inputPanel; }
    InputNewsCommentToolPanel* newsCommentToolPanel() const { return m_newsCommentToolPanel; }
    bool needHideToolPanel() const { return m_needHideToolPanel; }

    bool gestureRecognizerShouldBegin(UIGestureRecognizer* recognizer) override;
    bool gestureRecognizerShouldRecognizeSimultaneously(UIGestureRecognizer* recognizer, UIGestureRecognizer* other) override;
    bool gestureRecognizerShouldReceiveTouch(UIGestureRecognizer* recognizer, UITouch* touch) override;

    void chatInputViewTopChange(double offset) override;
    // Blank texts are not handed on; others end editing first.
    void chatInputViewSendMsg(const QString& text) override;

private:
    void createSubviews();
    void handleSingleFingerEvent(UIGestureRecognizer* recognizer);
    bool isBoardShown() const;

    bool m_needHideToolPanel = false;
    QPointer<UIViewController> m_controller;
    QPointer<InputPanel> m_inputPanel;                           // owned by the screen's view
    QPointer<InputNewsCommentToolPanel> m_newsCommentToolPanel; // owned by the panel
    QPointer<UITapGestureRecognizer> m_tapRecognizer;          // owned by the screen's view
};
