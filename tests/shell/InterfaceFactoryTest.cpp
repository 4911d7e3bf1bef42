#include "shell/core/InterfaceFactory.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

class Registry : public InterfaceFactory {
public:
    Registry() = default;
};

class Module : public BaseInterface {
public:
    explicit Module(QString name) : name(std::move(name)) {}
    QString name;
};

std::vector<QString> namesOf(const QList<std::shared_ptr<BaseInterface>>& interfaces)
{
    std::vector<QString> names;
    for (const auto& module : interfaces)
        names.push_back(std::static_pointer_cast<Module>(module)->name);
    return names;
}

TEST(InterfaceFactory, CreatesEachInterfaceOnceOnFirstAccessInCreationOrder)
{
    Registry registry;
    int created = 0;
    for (const QString& name : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")})
        registry.registerCreator(name, [name, &created] {
            ++created;
            return std::make_shared<Module>(name);
        });
    EXPECT_TRUE(registry.interfaces().isEmpty()) << "nothing is created before it is asked for";

    const auto c = registry.interfaceFor(QStringLiteral("c"));
    const auto a = registry.interfaceFor<Module>(QStringLiteral("a"));
    EXPECT_EQ(registry.interfaceFor(QStringLiteral("c")), c);
    EXPECT_EQ(a->name, QStringLiteral("a"));
    EXPECT_EQ(created, 2);
    EXPECT_EQ(namesOf(registry.interfaces()), (std::vector<QString>{QStringLiteral("c"), QStringLiteral("a")}));
}

TEST(InterfaceFactory, AnAccessorWithoutACreatorAnswersNothing)
{
    Registry registry;
    EXPECT_EQ(registry.databaseInterface(), nullptr);
    registry.registerCreator(InterfaceFactory::kUserInterface, [] { return std::shared_ptr<BaseInterface>(); });
    EXPECT_EQ(registry.userInterface(), nullptr);
    EXPECT_TRUE(registry.interfaces().isEmpty());
}

TEST(InterfaceFactory, ADefaultCreatorNeverReplacesARegisteredOne)
{
    Registry registry;
    registry.registerCreator(InterfaceFactory::kDatabaseInterface, [] { return std::make_shared<Module>(QStringLiteral("fake")); });
    registry.registerDefaultCreator(InterfaceFactory::kDatabaseInterface,
                                    [] { return std::make_shared<Module>(QStringLiteral("default")); });
    EXPECT_EQ(registry.interfaceFor<Module>(InterfaceFactory::kDatabaseInterface)->name, QStringLiteral("fake"));
}

TEST(InterfaceFactory, ACreatorMayReachAnotherAccessor)
{
    Registry registry;
    registry.registerCreator(QStringLiteral("low"), [] { return std::make_shared<Module>(QStringLiteral("low")); });
    registry.registerCreator(QStringLiteral("high"), [&registry] {
        EXPECT_TRUE(registry.interfaceFor(QStringLiteral("low")));
        return std::make_shared<Module>(QStringLiteral("high"));
    });
    ASSERT_TRUE(registry.interfaceFor(QStringLiteral("high")));
    EXPECT_EQ(namesOf(registry.interfaces()), (std::vector<QString>{QStringLiteral("low"), QStringLiteral("high")}));
}

TEST(InterfaceFactory, ConcurrentFirstAccessesCreateOneInterface)
{
    Registry registry;
    std::atomic<int> created = 0;
    registry.registerCreator(QStringLiteral("m"), [&] {
        ++created;
        return std::make_shared<Module>(QStringLiteral("m"));
    });
    std::vector<std::thread> threads;
    std::vector<std::shared_ptr<BaseInterface>> seen(8);
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&, i] { seen[i] = registry.interfaceFor(QStringLiteral("m")); });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(created.load(), 1);
    for (const auto& module : seen)
        EXPECT_EQ(module, seen.front());
}

TEST(InterfaceFactory, RestorePutsBackTheCreatorsAndHandsOverTheInterfacesCreatedSinceLatestFirst)
{
    Registry registry;
    const auto makes = [](const char* name) {
        return [name] { return std::make_shared<Module>(QString::fromUtf8(name)); };
    };
    registry.registerCreator(QStringLiteral("kept"), makes("kept"));
    registry.registerCreator(QStringLiteral("replaced"), makes("original"));
    const auto kept = registry.interfaceFor(QStringLiteral("kept"));
    const InterfaceFactory::Snapshot start = registry.snapshot();

    registry.registerCreator(QStringLiteral("kept"), makes("ignored")); // created already: stays
    registry.registerCreator(QStringLiteral("replaced"), makes("fake"));
    registry.registerCreator(QStringLiteral("added"), makes("added"));
    ASSERT_EQ(registry.interfaceFor<Module>(QStringLiteral("replaced"))->name, QStringLiteral("fake"));
    ASSERT_TRUE(registry.interfaceFor(QStringLiteral("added")));

    const auto createdSince = registry.restore(start);
    EXPECT_EQ(namesOf(createdSince), (std::vector<QString>{QStringLiteral("added"), QStringLiteral("fake")}));
    EXPECT_EQ(namesOf(registry.interfaces()), std::vector<QString>{QStringLiteral("kept")});
    EXPECT_EQ(registry.interfaceFor(QStringLiteral("kept")), kept);
    EXPECT_EQ(registry.interfaceFor(QStringLiteral("added")), nullptr) << "its creator came after the snapshot";
    EXPECT_EQ(registry.interfaceFor<Module>(QStringLiteral("replaced"))->name, QStringLiteral("original"))
        << "the creator before the snapshot is back and makes a new interface";
}

TEST(InterfaceFactory, TheInstalledSubclassIsTheSingleton)
{
    auto subclass = std::make_unique<Registry>();
    InterfaceFactory* installed = subclass.get();
    EXPECT_EQ(InterfaceFactory::existingFactory(), nullptr) << "asking whether it exists makes none";
    ASSERT_TRUE(InterfaceFactory::installFactory(std::move(subclass)));
    EXPECT_EQ(InterfaceFactory::existingFactory(), installed);
    EXPECT_EQ(&InterfaceFactory::factory(), installed);
    EXPECT_FALSE(InterfaceFactory::installFactory(std::make_unique<Registry>())) << "only before first use";
    EXPECT_EQ(&InterfaceFactory::factory(), installed);
}

TEST(InterfaceFactory, TheModuleOperationsDoNothingByDefault)
{
    Module module(QStringLiteral("m"));
    EXPECT_TRUE(module.databaseUpdate(0));
    EXPECT_TRUE(module.databaseUpdate(42));
}

} // namespace
