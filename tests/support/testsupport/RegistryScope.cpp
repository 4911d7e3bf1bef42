#include "testsupport/RegistryScope.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>
#include <QtGlobal>

#include <typeinfo>

namespace testsupport {

RegistryScope::RegistryScope()
{
    // Taking the state makes no registry, so that a case can still install a subclass first.
    if (InterfaceFactory* registry = InterfaceFactory::existingFactory())
        m_start = registry->snapshot();
}

RegistryScope::~RegistryScope()
{
    InterfaceFactory* registry = InterfaceFactory::existingFactory();
    // A plain registry made in the scope is put back to an empty one, as it was made. A subclass
    // installed in the scope stays as its construction left it: it cannot be installed again,
    // and what it registers as it is made belongs to the program's set-up, not to the case.
    if (!registry || (!m_start && typeid(*registry) != typeid(InterfaceFactory)))
        return;
    const QCoreApplication* app = QCoreApplication::instance();
    Q_ASSERT_X(!app || QThread::currentThread() == app->thread(), "RegistryScope",
               "the registry is put back on the main thread");
    // What the modules queued on the main queue, and the objects they let go later, run while
    // the modules are still registered.
    if (app) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QList<std::shared_ptr<BaseInterface>> createdSince =
        registry->restore(m_start ? *m_start : InterfaceFactory::Snapshot());
    while (!createdSince.isEmpty())
        createdSince.removeFirst(); // latest first: a later module may hold an earlier one's
}

void RegistryScopePerCase::OnTestStart(const ::testing::TestInfo& /*test*/)
{
    m_scope.emplace();
}

void RegistryScopePerCase::OnTestEnd(const ::testing::TestInfo& /*test*/)
{
    m_scope.reset();
}

} // namespace testsupport
