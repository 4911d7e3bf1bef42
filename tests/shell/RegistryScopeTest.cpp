#include "testsupport/RegistryScope.h"

#include "platform/DispatchQueue.h"
#include "shell/core/InterfaceFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

class ReleaseRecordingModule : public BaseInterface {
public:
    ReleaseRecordingModule(QString name, std::vector<QString>& released, std::shared_ptr<BaseInterface> held = nullptr)
        : name(std::move(name)), m_released(released), m_held(std::move(held))
    {
    }
    ~ReleaseRecordingModule() override { m_released.push_back(name); }
    QString name;

private:
    std::vector<QString>& m_released;
    std::shared_ptr<BaseInterface> m_held;
};

const QString kScopeBefore = QStringLiteral("registryScope.before");
const QString kScopeFirst = QStringLiteral("registryScope.first");
const QString kScopeSecond = QStringLiteral("registryScope.second");

TEST(RegistryScope, ReleasesWhatTheScopeCreatedLatestFirstAndPutsBackTheCreatorsBefore)
{
    InterfaceFactory& registry = InterfaceFactory::factory();
    std::vector<QString> released;
    testsupport::RegistryScope caseScope; // releases "before" while `released` lives
    registry.registerCreator(kScopeBefore, [&] { return std::make_shared<ReleaseRecordingModule>(QStringLiteral("before"), released); });
    std::weak_ptr<BaseInterface> first;
    std::optional<bool> queuedWorkFoundItsModule;
    {
        testsupport::RegistryScope scope;
        registry.registerCreator(kScopeFirst, [&] { return std::make_shared<ReleaseRecordingModule>(QStringLiteral("first"), released); });
        registry.registerCreator(kScopeSecond, [&] {
            return std::make_shared<ReleaseRecordingModule>(QStringLiteral("second"), released, registry.interfaceFor(kScopeFirst));
        });
        registry.registerCreator(kScopeBefore, [&] { return std::make_shared<ReleaseRecordingModule>(QStringLiteral("replacement"), released); });
        first = registry.interfaceFor(kScopeFirst);
        ASSERT_TRUE(registry.interfaceFor(kScopeSecond));
        ASSERT_TRUE(registry.interfaceFor(kScopeBefore));
        platform::DispatchQueue::main()->async(
            [&] { queuedWorkFoundItsModule = registry.interfaceFor(kScopeSecond) != nullptr; });
    }
    EXPECT_EQ(queuedWorkFoundItsModule, true) << "what a module queued on the main queue runs first";
    EXPECT_EQ(released, (std::vector<QString>{QStringLiteral("replacement"), QStringLiteral("second"), QStringLiteral("first")}));
    EXPECT_TRUE(first.expired());
    EXPECT_EQ(registry.interfaceFor(kScopeFirst), nullptr);
    EXPECT_EQ(registry.interfaceFor(kScopeSecond), nullptr);
    const auto before = registry.interfaceFor<ReleaseRecordingModule>(kScopeBefore);
    ASSERT_TRUE(before);
    EXPECT_EQ(before->name, QStringLiteral("before")) << "the creator before the scope makes it anew";
}

} // namespace
