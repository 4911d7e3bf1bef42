#include "uikit/detail/LayerKinds.h"

#include "uikit/UIView.h"
#include "uikit/UIViewController.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

namespace detail {

namespace {

QStringList& kinds()
{
    static QStringList met;
    return met;
}

QString className(const std::type_info& type)
{
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    const QString name = QString::fromUtf8(status == 0 && demangled ? demangled : type.name());
    std::free(demangled);
    return name;
}

} // namespace

QString layerKindOf(const UIView* view)
{
    if (UIViewController* screen = view->viewController(); screen && screen->isViewLoaded() && screen->view() == view)
        return className(typeid(*screen));
    return className(typeid(*view));
}

void noteLayerKind(const UIView* view)
{
    const QString kind = layerKindOf(view);
    if (!kinds().contains(kind))
        kinds().append(kind);
}

QStringList layerKindsMet()
{
    return kinds();
}

} // namespace detail
