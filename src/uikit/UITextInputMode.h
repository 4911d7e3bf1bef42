#pragma once

#include <QString>

// The keyboard in use as a text field sees it: its primary language ("zh-Hans", "en-US", or
// "emoji" for the emoji keyboard). On the desktop it is the input method's language unless set
// (tests set it to stand for another keyboard). Main thread.
class UITextInputMode {
public:
    static QString currentPrimaryLanguage();
    // An empty language goes back to the input method's.
    static void setCurrentPrimaryLanguage(const QString& language);
};
