#include "chat/model/MessageStringCacheMgr.h"

#include "platform/DispatchQueue.h"

#include <QCoreApplication>
#include <QThread>

namespace {

// Posted by the login module once the user has logged out.
const QString kAfterLogoutNotification = QStringLiteral("nf_after_logout");

} // namespace

MessageStringCacheMgr& MessageStringCacheMgr::instance()
{
    static MessageStringCacheMgr cache;
    return cache;
}

MessageStringCacheMgr::MessageStringCacheMgr()
{
    m_logout = platform::NotificationCenter::defaultCenter().addObserver(
        kAfterLogoutNotification, [](const platform::Notification&) {
            if (QThread::currentThread() == QCoreApplication::instance()->thread())
                instance().removeAllMessage();
            else
                platform::DispatchQueue::main()->async([] { instance().removeAllMessage(); });
        });
}

MessageStringCacheMgr::~MessageStringCacheMgr()
{
    removeAllMessage();
}

void MessageStringCacheMgr::addMessageString(const QString& text, const QString& key)
{
    if (text.isEmpty()) {
        removeMessageForKey(key);
        return;
    }
    if (key.isEmpty())
        return;
    const auto stored = m_dicMessageString.constFind(key);
    if (stored == m_dicMessageString.constEnd() || stored->typeId() != QMetaType::QString || stored->toString() != text)
        m_dicMessageString.insert(key, text);
}

std::optional<QString> MessageStringCacheMgr::messageForKey(const QString& key) const
{
    const auto stored = m_dicMessageString.constFind(key);
    if (stored == m_dicMessageString.constEnd() || stored->typeId() != QMetaType::QString)
        return std::nullopt;
    return stored->toString();
}

void MessageStringCacheMgr::removeMessageForKey(const QString& key)
{
    m_dicMessageString.remove(key);
}

void MessageStringCacheMgr::removeMessageForKeys(const QStringList& keys)
{
    for (const QString& key : keys)
        m_dicMessageString.remove(key);
}

void MessageStringCacheMgr::removeAllMessage()
{
    m_dicMessageString.clear();
}
