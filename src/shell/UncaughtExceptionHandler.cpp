#include "shell/UncaughtExceptionHandler.h"

#include "platform/Log.h"
#include "platform/Services.h"

#include <QStringList>

#include <cstdlib>
#include <cxxabi.h>
#include <execinfo.h>
#include <memory>
#include <typeinfo>

namespace {

QString demangledName(const std::type_info* type)
{
    if (!type)
        return QStringLiteral("unknown");
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type->name(), nullptr, nullptr, &status), &std::free);
    return QString::fromUtf8(status == 0 && name ? name.get() : type->name());
}

QString callStackSymbols()
{
    void* frames[64];
    const int count = ::backtrace(frames, 64);
    std::unique_ptr<char*, decltype(&std::free)> symbols(::backtrace_symbols(frames, count), &std::free);
    QStringList lines;
    for (int i = 0; symbols && i < count; ++i)
        lines << QString::fromLocal8Bit(symbols.get()[i]);
    return lines.join(QLatin1Char('\n'));
}

} // namespace

std::terminate_handler UncaughtExceptionHandler::install()
{
    return std::set_terminate(&UncaughtExceptionHandler::onTerminate);
}

void UncaughtExceptionHandler::restore(std::terminate_handler previous)
{
    std::set_terminate(previous);
}

QString UncaughtExceptionHandler::describe(const QString& name, const QString& reason, const QString& callStack)
{
    return QStringLiteral("\n异常名称：%1\n异常原因：%2\n异常堆栈信息：\n%3").arg(name, reason, callStack);
}

void UncaughtExceptionHandler::reportCurrentException()
{
    QString reason;
    const std::exception_ptr current = std::current_exception();
    if (current) {
        try {
            std::rethrow_exception(current);
        } catch (const std::exception& exception) {
            reason = QString::fromUtf8(exception.what());
        } catch (...) {
            reason = QStringLiteral("(no reason)");
        }
    }
    const QString text = describe(demangledName(abi::__cxa_current_exception_type()), reason, callStackSymbols());
    platform::Services::analytics()->event(text);
    LOG_ERROR("UncaughtExceptionHandler:%@", text);
}

void UncaughtExceptionHandler::onTerminate()
{
    reportCurrentException();
    std::abort();
}
