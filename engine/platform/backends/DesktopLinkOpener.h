#pragma once

#include <sys/types.h>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/platform/services/LinkOpenerService.h"

namespace engine {

// Opens web addresses with the desktop's opener program (xdg-open on Linux, open on macOS),
// started as a child process with the address as its one argument: no shell ever reads the
// address. Only http and https addresses are handed on. The call never waits for the opener;
// children that have ended are collected at the next call and when this object goes.
class DesktopLinkOpener final : public LinkOpenerService {
public:
    // The desktop's usual opener program, looked up on PATH.
    static const char* DefaultOpener();

    // opener: a program name (looked up on PATH) or a path.
    explicit DesktopLinkOpener(Log& log, std::string opener = DefaultOpener());
    ~DesktopLinkOpener() override;
    DesktopLinkOpener(const DesktopLinkOpener&) = delete;
    DesktopLinkOpener& operator=(const DesktopLinkOpener&) = delete;

    bool OpenUrl(const std::string& url) override;

    // Openers started and not yet seen to end.
    std::size_t RunningCount();
    // Blocks until every opener started so far has ended; for tests and a program's exit,
    // never for a frame.
    void WaitForOpeners();

private:
    void CollectEnded();

    Log& log;
    std::string opener;
    std::vector<pid_t> children;
};

}  // namespace engine
