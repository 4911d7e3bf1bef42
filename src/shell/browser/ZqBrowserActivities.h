#pragma once

// The share sheet's actions for a web page, in the order the browser offers them. Each is a
// small ZqActivity with its title, icon and tap; one header, as they are read together.

#include "shell/browser/ZqActivity.h"

#include <QPointer>

class ZqWebView;

// Actions on the page's web view, which they hold without owning.
class ZqWebViewActionBaseActivity : public ZqActivity {
public:
    ZqWebViewActionBaseActivity(const QString& title, const UIImage& image, const UIImage& backgroundImage,
                                ActionBlock actionBlock, ZqWebView* webView);
    // None once the page is gone.
    ZqWebView* webView() const;

private:
    QPointer<ZqWebView> m_webView;
};

// Reloads the page once the sheet has slid out.
class ZqWebViewRefreshActivity : public ZqWebViewActionBaseActivity {
public:
    explicit ZqWebViewRefreshActivity(ZqWebView* webView = nullptr);
};

// Sharing to the microblog service's system account. The desktop has no such account, so the
// action is never offered.
class ZqSinaWeiboActivity : public ZqActivity {
public:
    ZqSinaWeiboActivity();
    bool isAvailableOnDevice() const override { return false; }
};

// Puts the link on the pasteboard.
class ZqCopyToPasteboardActivity : public ZqActivity {
public:
    ZqCopyToPasteboardActivity();
};

// Opens the link in the system's browser.
class ZqSafariActivity : public ZqActivity {
public:
    ZqSafariActivity();
};

// Opens the link in Chrome, when the system knows Chrome's scheme.
class ZqChromeActivity : public ZqActivity {
public:
    ZqChromeActivity();
    bool isAvailableOnDevice() const override;
    // "googlechrome" for an http link, "googlechromes" for https; none for any other scheme.
    static QUrl chromeURL(const QUrl& url);
};

// Writes a mail with the page through the system's mail program ("mailto:").
class ZqMailActivity : public ZqActivity {
public:
    ZqMailActivity();
    // "text url", or the one present; null with neither.
    static QString body(const QString& text, const QUrl& url);
    static QUrl mailtoURL(const ZqActivityUserInfo& content);
};

// Writes a text message. The desktop sends none, so the action is never offered.
class ZqMessageActivity : public ZqActivity {
public:
    ZqMessageActivity();
    bool isAvailableOnDevice() const override { return false; }
};
