#pragma once

#include <any>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/app/PhaseList.h"
#include "engine/app/Time.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/routine/Scheduler.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/SaveStore.h"

namespace engine {

struct ApplicationServices {
    std::shared_ptr<Clock> clock;      // default: the system clock
    std::shared_ptr<SaveStore> store;  // default: an in-memory store
    // Makes the store with the application's own log (a store that logs must not outlive it).
    std::function<std::shared_ptr<SaveStore>(Log&)> makeStore;
    std::uint32_t randomSeed = 0;  // 0: seeded from the device
};

// One running game: the frame loop, its time, scenes, routines and the services behind the
// engine. It plays the part of the process: class-wide state of game types lives in Statics
// so a test can start a fresh "process" by making a fresh Application.
class Application {
public:
    explicit Application(ApplicationServices services = {});
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The application of this process; only one exists at a time.
    static Application& Current();
    static bool HasCurrent();

    SceneManager& scenes() { return sceneManager; }
    TimeState& time() { return timeState; }
    Log& log() { return logger; }
    Clock& clock() { return *clockService; }
    Random& random() { return randomGenerator; }
    SaveStore& store() { return *saveStore; }
    Scheduler& scheduler() { return routineScheduler; }
    Lifecycle& lifecycle() { return lifecycleState; }
    const Lifecycle& lifecycle() const { return lifecycleState; }

    // Runs first in the frame: the platform's input is latched for the whole frame.
    PhaseList& inputSystems() { return inputList; }
    // The frame's pointer events: the interface (phase::kInterface) takes them before the
    // world (phase::kWorld).
    PhaseList& pointerSystems() { return pointerList; }
    // The frame's drawing: the world (phase::kWorld) first, the overlay (phase::kOverlay) last.
    PhaseList& renderSystems() { return renderList; }

    // Runs one frame that lasted this many real seconds. Hosts call it through FrameTicker.
    void Step(double unscaledSeconds);
    void StepFrames(int count, double unscaledSeconds) {
        for (int i = 0; i < count; ++i) Step(unscaledSeconds);
    }
    bool InFrame() const { return lifecycleState.InFrame(); }

    // The platform reports focus changes between frames; every component hears them.
    void SetFocus(bool hasFocus);
    bool HasFocus() const { return focused; }
    // Tells every component the application quits; the frame loop stops after this frame.
    void Quit();
    bool IsQuitting() const { return quitting; }

    void SetTargetFrameRate(int fps) { targetFps = fps; }
    int TargetFrameRate() const { return targetFps; }

    // Destroys at the end of the frame. Outside a frame: when the lifecycle call or walk that
    // asks for it ends, at once when none runs.
    void Destroy(GameObject& object) { lifecycleState.RequestDestroy(object); }
    void Destroy(Component& component) { lifecycleState.RequestDestroy(component); }

    // Components of type T on active objects of the loaded scenes, in creation order.
    template <class T>
    T* FindObjectOfType() const {
        for (Component* c : lifecycleState.live())
            if (auto* t = dynamic_cast<T*>(c);
                t && !c->destroyed && c->gameObject().activeInHierarchy())
                return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> found;
        for (Component* c : lifecycleState.live())
            if (auto* t = dynamic_cast<T*>(c);
                t && !c->destroyed && c->gameObject().activeInHierarchy())
                found.push_back(t);
        return found;
    }

    // Class-wide state of a type, one per application (created on first use).
    // Every singleton, camera and interface lookup comes here, several times a tap: a slot
    // number fixed per type once for the process beats hashing the type's name each time.
    template <class T>
    T& Statics() {
        const std::size_t index = StaticsSlot<T>();
        if (index >= statics.size()) statics.resize(index + 1);
        std::shared_ptr<void>& slot = statics[index];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

    // Device services (analytics, notifications, ...) by interface; null when none is provided.
    template <class I>
    void Provide(std::shared_ptr<I> service) {
        services[std::type_index(typeid(I))] = std::move(service);
    }
    template <class I>
    I* Service() const {
        auto it = services.find(std::type_index(typeid(I)));
        return it == services.end() ? nullptr
                                    : std::any_cast<const std::shared_ptr<I>&>(it->second).get();
    }

    // Runs a call with the engine's guard: an exception is logged, never rethrown.
    template <class F>
    void Guarded(Component& component, const char* what, F&& call) {
        lifecycleState.Guarded(component, what, std::forward<F>(call));
    }

private:
    void AdvanceTime(double unscaledSeconds);
    void RunFixedSteps();
    void RunQuit();

    Log logger;
    std::shared_ptr<Clock> clockService;
    std::shared_ptr<SaveStore> saveStore;
    Random randomGenerator;
    TimeState timeState;
    Scheduler routineScheduler;
    Lifecycle lifecycleState;
    SceneManager sceneManager;
    PhaseList inputList;
    PhaseList pointerList;
    PhaseList renderList;

    static std::size_t NextStaticsSlot();
    template <class T>
    static std::size_t StaticsSlot() {
        static const std::size_t slot = NextStaticsSlot();
        return slot;
    }
    std::vector<std::shared_ptr<void>> statics;  // by StaticsSlot
    std::unordered_map<std::type_index, std::any> services;
    bool focused = true;
    bool quitRequested = false;
    bool quitting = false;
    int targetFps = -1;
    double fixedAccumulator = 0;
};

// Shorthands for game code.
inline Log& Debug() {
    return Application::Current().log();
}

}  // namespace engine
