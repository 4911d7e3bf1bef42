#pragma once

#include "shell/browser/ZqWebRequest.h"

#include "platform/Error.h"

#include <memory>

class ZqWebView;
class ZqWebViewController;

// The device's orientation a rotation heads for.
enum class ZqInterfaceOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

// One link of the browser's decorator chain. The browser sends every event to the first link;
// each override does its own work and passes the event on through this base, which hands it to
// the previous decorator. An override that answers or stops without calling the base ends the
// event there. Main thread.
class ZqWebViewDecorator {
public:
    ZqWebViewDecorator() = default;
    virtual ~ZqWebViewDecorator();
    ZqWebViewDecorator(const ZqWebViewDecorator&) = delete;
    ZqWebViewDecorator& operator=(const ZqWebViewDecorator&) = delete;

    ZqWebViewDecorator* previousDecorator() const { return m_previousDecorator.get(); }
    // Takes the next link of the chain.
    void setPreviousDecorator(std::unique_ptr<ZqWebViewDecorator> decorator);
    ZqWebViewController* controller() const { return m_controller; }
    void setController(ZqWebViewController* controller) { m_controller = controller; }

    virtual void loadView();
    virtual void viewDidLoad();
    virtual void viewDidUnload();
    virtual void viewWillAppear(bool animated);
    virtual void viewWillDisappear(bool animated);
    virtual void viewDidAppear(bool animated);
    virtual void viewDidDisappear(bool animated);
    virtual void removeFromParentViewController();
    virtual void didReceiveMemoryWarning();
    virtual void willAnimateRotationToInterfaceOrientation(ZqInterfaceOrientation orientation, double duration);
    // The previous decorator's answer; true at the end of the chain.
    virtual bool shouldStartLoadWithRequest(ZqWebView* webView, const ZqWebRequest& request,
                                            ZqWebViewNavigationType type);
    virtual void webViewDidStartLoad(ZqWebView* webView);
    virtual void webViewDidFinishLoad(ZqWebView* webView);
    virtual void didFailLoadWithError(ZqWebView* webView, const platform::Error* error);
    virtual void setup();

private:
    std::unique_ptr<ZqWebViewDecorator> m_previousDecorator;
    ZqWebViewController* m_controller = nullptr; // not owned: the browser owns the chain
};
