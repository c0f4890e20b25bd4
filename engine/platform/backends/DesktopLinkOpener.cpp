#include "engine/platform/backends/DesktopLinkOpener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <utility>

extern char** environ;

namespace engine {

namespace {

// An address as a log line may show it: control characters (which could forge a line of
// their own) become '?', and a very long address is cut.
std::string Printable(const std::string& url) {
    constexpr std::size_t kMaxShown = 200;
    std::string shown;
    for (const char ch : url.substr(0, kMaxShown)) {
        const auto c = static_cast<unsigned char>(ch);
        shown.push_back(c < 0x20 || c == 0x7f ? '?' : ch);
    }
    if (url.size() > kMaxShown) shown += "...";
    return shown;
}

// How the opener starts. It leaves with nothing of ours: no open file (a browser it starts may
// live long after us, and must not hold the save or the service logs open), its own process
// group (a Ctrl-C meant for the game does not close the browser), the usual signal handling.
class SpawnSettings {
public:
    SpawnSettings() {
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attributes);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
        posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
#endif
        posix_spawnattr_setpgroup(&attributes, 0);
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigmask(&attributes, &none);
        sigset_t defaults;
        sigemptyset(&defaults);
        for (const int signal : {SIGPIPE, SIGINT, SIGTERM, SIGHUP, SIGCHLD})
            sigaddset(&defaults, signal);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        posix_spawnattr_setflags(
            &attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    ~SpawnSettings() {
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
    }
    SpawnSettings(const SpawnSettings&) = delete;
    SpawnSettings& operator=(const SpawnSettings&) = delete;

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
};

}  // namespace

const char* DesktopLinkOpener::DefaultOpener() {
#ifdef __APPLE__
    return "open";
#else
    return "xdg-open";
#endif
}

DesktopLinkOpener::DesktopLinkOpener(Log& log, std::string opener)
    : log(log), opener(std::move(opener)) {}

DesktopLinkOpener::~DesktopLinkOpener() {
    // An opener still running is left to finish on its own; the ones that ended are collected.
    CollectEnded();
}

bool DesktopLinkOpener::OpenUrl(const std::string& url) {
    CollectEnded();
    if (!IsOpenableWebAddress(url)) {
        log.Warning("LinkOpener: '" + Printable(url) +
                    "' is not an http or https address; nothing was opened");
        return false;
    }
    // posix_spawnp takes non-const strings; these copies live until the call returns.
    std::string program = opener;
    std::string address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t child = 0;
    const SpawnSettings settings;
    const int error = posix_spawnp(&child, program.c_str(), &settings.actions, &settings.attributes,
                                   argv, environ);
    if (error != 0) {
        log.Warning("LinkOpener: cannot start '" + Printable(opener) + "' (" +
                    std::strerror(error) + "); '" + Printable(url) + "' was not opened");
        return false;
    }
    children.push_back(child);
    return true;
}

std::size_t DesktopLinkOpener::RunningCount() {
    CollectEnded();
    return children.size();
}

void DesktopLinkOpener::WaitForOpeners() {
    for (const pid_t child : children) {
        while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    children.clear();
}

void DesktopLinkOpener::CollectEnded() {
    std::erase_if(children, [](pid_t child) {
        const pid_t result = waitpid(child, nullptr, WNOHANG);
        // Ended, or no longer ours to wait for (someone else collected it).
        return result == child || (result < 0 && errno != EINTR);
    });
}

}  // namespace engine
