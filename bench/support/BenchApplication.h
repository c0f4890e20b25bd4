#pragma once

// The game's benchmarks all run it the same way: a fake wall clock the frames move, a fixed
// random seed, and recording device services, so nothing leaves the process and two runs
// time the same work.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/platform/Clock.h"
#include "engine/storage/backends/SqliteSaveStore.h"
#include "engine/testing/FakeClock.h"
#include "engine/testing/RecordingServices.h"

namespace bench_support {

// A folder of its own under the temporary directory, emptied when made and removed when it
// goes. Destroy what keeps files open in it first.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& name)
        : path(std::filesystem::temp_directory_path() / name) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder() { std::filesystem::remove_all(path); }

    const std::filesystem::path path;
};

// The services of a benchmark's application: `clock` and seed 7, and the default in-memory
// store unless `sqliteFile` names a save file.
inline engine::ApplicationServices BenchServices(std::shared_ptr<engine::FakeClock> clock,
                                                 std::filesystem::path sqliteFile = {}) {
    engine::ApplicationServices services;
    services.clock = std::move(clock);
    services.randomSeed = 7;
    if (!sqliteFile.empty())
        services.makeStore = [file = std::move(sqliteFile)](engine::Log& log) {
            return std::make_shared<engine::SqliteSaveStore>(file, log);
        };
    return services;
}

// An application on those services with recording analytics, app events and notifications.
inline std::unique_ptr<engine::Application> MakeBenchApplication(
    engine::ApplicationServices services) {
    auto app = std::make_unique<engine::Application>(std::move(services));
    app->Provide<engine::AnalyticsService>(std::make_shared<engine::RecordingAnalytics>());
    app->Provide<engine::AppEventsService>(std::make_shared<engine::RecordingAppEvents>());
    app->Provide<engine::LocalNotificationService>(
        std::make_shared<engine::RecordingNotifications>());
    return app;
}

}  // namespace bench_support
