#include "FeedbackBackendTest.h"

#include "foundation/fileconfig/ZqBaseFileConfigManager.h"

#include "shell/core/InterfaceFactory.h"

#include <QJsonDocument>

devserver::DevServerOptions FeedbackBackendTest::backendOptions() const
{
    devserver::DevServerOptions options;
    options.keepRequestLog = true;
    return options;
}

void FeedbackBackendTest::SetUp()
{
    StandInBackendTest::SetUp();
    (void)ZqBaseFileConfigManager::shareManager();
    FeedbackInterfaceInstance::registerInterface(InterfaceFactory::factory());
    m_feedback = FeedbackInterfaceInstance::singleton();
    ASSERT_NE(m_feedback, nullptr);
}

void FeedbackBackendTest::TearDown()
{
    m_feedback.reset();
    StandInBackendTest::TearDown();
}

QJsonObject FeedbackBackendTest::lastBody(const QString& path)
{
    const auto requests = server().requests();
    for (auto it = requests.crbegin(); it != requests.crend(); ++it) {
        if (it->path() == path)
            return QJsonDocument::fromJson(it->body()).object();
    }
    ADD_FAILURE() << "no request on " << path.toStdString();
    return {};
}

void FeedbackBackendTest::script(const QString& path, int status, const QJsonValue& body)
{
    control(QStringLiteral("/control/script"), {{QStringLiteral("path"), path},
                                                {QStringLiteral("status"), status},
                                                {QStringLiteral("body"), body},
                                                {QStringLiteral("times"), 1}});
}
