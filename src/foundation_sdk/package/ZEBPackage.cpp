#include "foundation_sdk/package/ZEBPackage.h"

#include <cxxabi.h>

#include <cstdlib>

QString ZEBClassName(const std::type_info& type)
{
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    const QString name = QString::fromUtf8(status == 0 && demangled ? demangled : type.name());
    std::free(demangled);
    return name;
}
