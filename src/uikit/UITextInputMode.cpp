#include "uikit/UITextInputMode.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QLocale>

namespace {

QString& chosenLanguage()
{
    static QString language;
    return language;
}

} // namespace

QString UITextInputMode::currentPrimaryLanguage()
{
    if (!chosenLanguage().isEmpty())
        return chosenLanguage();
    const QInputMethod* method = QGuiApplication::inputMethod();
    return method ? method->locale().bcp47Name() : QLocale::system().bcp47Name();
}

void UITextInputMode::setCurrentPrimaryLanguage(const QString& language)
{
    chosenLanguage() = language;
}
