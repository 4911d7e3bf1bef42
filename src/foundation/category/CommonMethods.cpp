#include "foundation/category/CommonMethods.h"

#include "foundation/ProgressHUDExt.h"
#include "foundation/category/DeviceExt.h"
#include "foundation/category/PubFunction.h"

#include "user/core/CurUserInfo.h"

#include "platform/Bundle.h"
#include "platform/Format.h"

namespace {

// Shows the failure texts of one kind, the number or address put into the message.
void reportRefusal(const char* titleKey, const char* messageKey, const QString& target)
{
    CommonMethods::showFailAlertViewTitle(platform::localizedString(QString::fromLatin1(titleKey)),
                                          platform::format(platform::localizedString(QString::fromLatin1(messageKey)), target));
}

} // namespace

void CommonMethods::dial(const QString& number)
{
    if (!dialPhone(number))
        reportRefusal(platform::textKey("CommonMethods_alert_Title_DialUpFails"), platform::textKey("CommonMethods_alert_Msg_DialUpFails"), number);
}

void CommonMethods::sendMessage(const QString& number)
{
    if (!sendSMS(number))
        reportRefusal(platform::textKey("CommonMethods_alert_Title_SendMessageFails"), platform::textKey("CommonMethods_alert_Msg_SendMessageFails"), number);
}

void CommonMethods::sendEmail(const QString& address)
{
    if (!sendEMail(address))
        reportRefusal(platform::textKey("CommonMethods_alert_Title_SendMailFails"), platform::textKey("CommonMethods_alert_Msg_SendMailFails"), address);
}

void CommonMethods::showFailAlertViewTitle(const QString&, const QString& message)
{
    ProgressHUDExt::instance().show(true, message);
}

bool CommonMethods::isNetworkAvaible(bool tellUser)
{
    const bool reachable = isNetWorkAble();
    if (!reachable && tellUser)
        ProgressHUDExt::instance().show(true, platform::localizedString(QStringLiteral("Common_msg_Network_DisConnect")));
    return reachable;
}

bool CommonMethods::stringIsNullOrEmpty(const QVariant& object)
{
    return PubFunction::stringIsNullOrEmpty(object);
}

bool CommonMethods::isMySelf(std::uint64_t uid)
{
    return CurUserInfo::instance().isCurUserUid(uid);
}
