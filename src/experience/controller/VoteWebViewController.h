#pragma once

#include "shell/browser/ZqWebViewController.h"

#include <QString>
#include <QUrl>

// The points pages of the office platform (votes and other ways to earn points) in the in-app
// browser. Two addresses of the office platform's web host are the page's signals and are
// never loaded: "/morePoint/returnBack" closes the page, "/morePoint/receivePoint" puts the
// earn-points screen in its place. Only the whole address matches: another host or scheme, a
// query, a fragment or a trailing slash is an ordinary page. Main thread.
class VoteWebViewController : public ZqWebViewController {
public:
    enum class Signal { None, ReturnBack, ReceivePoint };

    static inline const QString kReturnBackPath = QStringLiteral("/morePoint/returnBack");
    static inline const QString kReceivePointPath = QStringLiteral("/morePoint/receivePoint");

    explicit VoteWebViewController(const QUrl& url);

    // A new page for the address, made by the browser factory; the caller pushes it.
    static VoteWebViewController* pageWithURL(const QUrl& url);

    // The signal an address carries on the web host ("host" or "host:port").
    static Signal signalOfURL(const QUrl& url, const QString& webHost);
    // The office platform's web host: the host and port of the configured "oa" address.
    static QString configuredWebHost();

    bool shouldStartLoadWithRequest(ZqWebView* webView, const ZqWebRequest& request,
                                    ZqWebViewNavigationType type) override;

    // Closes the page: dismissed by what presented it, else popped; animated.
    void quitViewController();
    // Closes the page the way screens close: popped on a stack of more than one, else dismissed.
    void onCloseAnimated(bool animated);
    // The receive signal: the page goes without animation and a new earn-points screen is pushed, animated, by the
    // screen below it; with none below, the screen is presented where the page was.
    void replaceWithScoreScreen();
};
