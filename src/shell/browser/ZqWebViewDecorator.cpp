#include "shell/browser/ZqWebViewDecorator.h"

ZqWebViewDecorator::~ZqWebViewDecorator() = default;

void ZqWebViewDecorator::setPreviousDecorator(std::unique_ptr<ZqWebViewDecorator> decorator)
{
    m_previousDecorator = std::move(decorator);
}

void ZqWebViewDecorator::loadView()
{
    if (m_previousDecorator)
        m_previousDecorator->loadView();
}

void ZqWebViewDecorator::viewDidLoad()
{
    if (m_previousDecorator)
        m_previousDecorator->viewDidLoad();
}

void ZqWebViewDecorator::viewDidUnload()
{
    if (m_previousDecorator)
        m_previousDecorator->viewDidUnload();
}

void ZqWebViewDecorator::viewWillAppear(bool animated)
{
    if (m_previousDecorator)
        m_previousDecorator->viewWillAppear(animated);
}

void ZqWebViewDecorator::viewWillDisappear(bool animated)
{
    if (m_previousDecorator)
        m_previousDecorator->viewWillDisappear(animated);
}

void ZqWebViewDecorator::viewDidAppear(bool animated)
{
    if (m_previousDecorator)
        m_previousDecorator->viewDidAppear(animated);
}

void ZqWebViewDecorator::viewDidDisappear(bool animated)
{
    if (m_previousDecorator)
        m_previousDecorator->viewDidDisappear(animated);
}

void ZqWebViewDecorator::removeFromParentViewController()
{
    if (m_previousDecorator)
        m_previousDecorator->removeFromParentViewController();
}

void ZqWebViewDecorator::didReceiveMemoryWarning()
{
    if (m_previousDecorator)
        m_previousDecorator->didReceiveMemoryWarning();
}

void ZqWebViewDecorator::willAnimateRotationToInterfaceOrientation(ZqInterfaceOrientation orientation, double duration)
{
    if (m_previousDecorator)
        m_previousDecorator->willAnimateRotationToInterfaceOrientation(orientation, duration);
}

bool ZqWebViewDecorator::shouldStartLoadWithRequest(ZqWebView* webView, const ZqWebRequest& request,
                                                    ZqWebViewNavigationType type)
{
    return !m_previousDecorator || m_previousDecorator->shouldStartLoadWithRequest(webView, request, type);
}

void ZqWebViewDecorator::webViewDidStartLoad(ZqWebView* webView)
{
    if (m_previousDecorator)
        m_previousDecorator->webViewDidStartLoad(webView);
}

void ZqWebViewDecorator::webViewDidFinishLoad(ZqWebView* webView)
{
    if (m_previousDecorator)
        m_previousDecorator->webViewDidFinishLoad(webView);
}

void ZqWebViewDecorator::didFailLoadWithError(ZqWebView* webView, const platform::Error* error)
{
    if (m_previousDecorator)
        m_previousDecorator->didFailLoadWithError(webView, error);
}

void ZqWebViewDecorator::setup()
{
    if (m_previousDecorator)
        m_previousDecorator->setup();
}
