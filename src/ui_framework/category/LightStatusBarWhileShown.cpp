#include "ui_framework/category/LightStatusBarWhileShown.h"

void LightStatusBarWhileShown::screenWillAppear()
{
    UIApplication* application = UIApplication::sharedApplication();
    // A screen that appears again without having gone keeps the style remembered first.
    if (!m_previous)
        m_previous = application->statusBarStyle();
    application->setStatusBarStyle(UIStatusBarStyle::LightContent);
}

void LightStatusBarWhileShown::screenWillDisappear()
{
    if (!m_previous)
        return;
    UIApplication::sharedApplication()->setStatusBarStyle(*m_previous);
    m_previous.reset();
}
