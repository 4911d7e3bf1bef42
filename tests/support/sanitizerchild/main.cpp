// The child of the sanitizer report tests: a use-after-free on a pooled thread of the dispatch
// layer, in one of two moments (the first argument):
//   event-loop       while the main thread turns its event loop;
//   exit-leak-check  as the exit's leak check begins: the main thread holds the loader's lock, as
//                    the check does while it waits for the thread registry, and runs the check once
//                    the report has begun (so holds that registry), the order that hung a test.
// Either way AddressSanitizer reports and ends the process; it never returns normally.
#include "platform/DispatchQueue.h"
#include "testsupport/SanitizerModules.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <semaphore>

#include <link.h>
#include <unistd.h>
#include <sanitizer/common_interface_defs.h>
#include <sanitizer/lsan_interface.h>

namespace {

std::binary_semaphore faultNow{0};
std::binary_semaphore reportBegun{0};

// The deliberate fault; the tests look for this frame in the report's stack.
[[gnu::noinline]] void writeIntoFreedBlock()
{
    auto* block = new int(1);
    delete block;
    *static_cast<int* volatile>(block) = 2;
}

void faultOnPooledThread(bool waitForExit)
{
    platform::DispatchQueue::global()->async([waitForExit] {
        if (waitForExit)
            faultNow.acquire();
        writeIntoFreedBlock();
    });
}

int underLoaderLock(dl_phdr_info*, size_t, void*)
{
    faultNow.release();
    reportBegun.acquire();
    __lsan_do_leak_check();
    // The report lets go of the registry before it ends the process, so the check gets through
    // first; returning now would race the report to the exit, and a normal exit says 0. Ending
    // the process is the report's.
    for (;;)
        ::pause();
}

void leakCheckUnderLoaderLock()
{
    (void)dl_iterate_phdr(underLoaderLock, nullptr);
}

} // namespace

// Called after each line a sanitizer prints; the report's first line says that it holds the
// registry.
extern "C" void __sanitizer_on_print(const char* text)
{
    if (std::strstr(text, "ERROR: AddressSanitizer") != nullptr)
        reportBegun.release();
}

int main(int argc, char** argv)
{
    const char* moment = argc > 1 ? argv[1] : "";
    // Never destroyed: its destructor would wait for the pool, whose block waits for the exit.
    auto* app = new QCoreApplication(argc, argv);
    if (std::strcmp(moment, "event-loop") == 0) {
        faultOnPooledThread(false);
        return QCoreApplication::exec();
    }
    if (std::strcmp(moment, "exit-leak-check") == 0) {
        faultOnPooledThread(true);
        // Handlers run last registered first: the tests' refresh of the module list, then this.
        (void)std::atexit(leakCheckUnderLoaderLock);
        testsupport::refreshSanitizerModulesBeforeLeakCheck();
        (void)app;
        return 0;
    }
    std::fprintf(stderr, "usage: %s event-loop|exit-leak-check\n", argv[0]);
    return 2;
}
