#pragma once

#include "ui_framework/controller/ZqBaseViewController.h"

#include <QPointer>
#include <QString>

#include <functional>

class UITextField;
class UITextView;

// A one-field editor: a title, the text to change and a save button in the header. Saving
// ends the editing first and needs the network (offline the user is told and the screen stays) and a text within the
// input limit (a longer one is refused with a message for 1.5 s); then the block gets the new
// text and the screen closes itself. Main thread.
class EditInfoViewController : public ZqBaseViewController {
public:
    // The block's answer is not used: the screen closes whatever it says.
    using DidFinishBlock = std::function<bool(const QString& text)>;

    static constexpr qsizetype kDefaultInputLimit = 50;
    static constexpr double kMessageSeconds = 1.5;

    static EditInfoViewController* initWithEditTitle(const QString& title, const QString& modifyString,
                                                     DidFinishBlock didFinish);

    const QString& editTitle() const { return m_editTitle; }
    const QString& modifyString() const { return m_modifyString; }
    bool isSingleLine() const { return m_isSingleLine; }
    // Takes effect when the view loads: off gives a multi-line text view.
    void setIsSingleLine(bool singleLine) { m_isSingleLine = singleLine; }
    bool isShowSaveHud() const { return m_isShowSaveHud; }
    void setIsShowSaveHud(bool show) { m_isShowSaveHud = show; }
    qsizetype inputLimit() const { return m_inputLimit; }
    void setInputLimit(qsizetype limit) { m_inputLimit = limit; }

    // The field being edited: the line in single-line mode, else the text view.
    UITextField* textField() const { return m_textField; }
    UITextView* textView() const { return m_textView; }
    QString currentText() const;
    void setCurrentText(const QString& text);

    void initNavigationHeader() override;
    void initContentView() override;
    void rightHeaderButtonClick(UIButton* button) override;
    // What the save button does.
    void save();

private:
    QString m_editTitle;
    QString m_modifyString;
    DidFinishBlock m_didFinish;
    bool m_isSingleLine = true;
    bool m_isShowSaveHud = true;
    qsizetype m_inputLimit = kDefaultInputLimit;
    QPointer<UITextField> m_textField; // owned by the view
    QPointer<UITextView> m_textView;   // owned by the view
};
