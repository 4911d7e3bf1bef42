#include "foundation_sdk/category/ZEBCallSite.h"

#include "platform/Format.h"

#include <QFileInfo>

#include <algorithm>
#include <cstdlib>

namespace {

// "Foo::bar" of the compiler's "void Foo::bar(int) const". clang spells an unnamed namespace
// "(anonymous namespace)", whose parenthesis is not the parameter list's: GCC's "{anonymous}".
QString shortFunctionName(const char* signature)
{
    const QString text = QString::fromUtf8(signature).replace(QStringLiteral("(anonymous namespace)"),
                                                               QStringLiteral("{anonymous}"));
    const qsizetype parameters = text.indexOf(u'(');
    const QStringView name = QStringView(text).left(parameters < 0 ? text.size() : parameters);
    return name.mid(name.lastIndexOf(u' ') + 1).toString();
}

} // namespace

QStringList zeb_parentCallerSymbolArray(foundation::SourceLocation caller)
{
    return {QFileInfo(QString::fromUtf8(caller.file_name())).completeBaseName(),
            shortFunctionName(caller.function_name()), QString::number(caller.line())};
}

QString zeb_stringByCallstackSymbols(const QStringList& symbols)
{
    if (symbols.size() < 3)
        return QStringLiteral("");
    return platform::format(u"[%@ %@]:%@", symbols[0], symbols[1], symbols[2]);
}

QVariantList zeb_shuffleArray(const QVariantList& list)
{
    QVariantList shuffled = list;
    for (qsizetype i = shuffled.size() - 1; i > 0; --i)
        shuffled.swapItemsAt(i, std::rand() % (i + 1));
    return shuffled;
}

QVariantList zeb_reverseArray(const QVariantList& list)
{
    if (list.size() <= 1)
        return list;
    QVariantList reversed = list;
    std::reverse(reversed.begin(), reversed.end());
    return reversed;
}
