#pragma once

#include <QString>

#include <memory>

// The shared overlay that shows short text-only toasts. This library only knows the interface:
// the screen framework registers the real toast at start; until then (and in tests without
// it) a toast's text goes to the log.
class ProgressHUDExt {
public:
    virtual ~ProgressHUDExt() = default;

    // The shared overlay object: the registered one, else the logging default.
    static ProgressHUDExt& instance();
    // Registers the overlay that instance() answers from now on; none goes back to the default.
    static void registerInstance(std::shared_ptr<ProgressHUDExt> overlay);

    // Queues a toast with the text on the main queue (a counted block); an empty text does
    // nothing. Any thread.
    void show(bool animated, const QString& text);

protected:
    // Shows the toast; main thread. The default writes the text to the log.
    virtual void presentTextToast(bool animated, const QString& text);
};
