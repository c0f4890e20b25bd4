#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/AsyncOperation.h"
#include "engine/scene/Scene.h"

namespace engine {

class Application;

enum class LoadSceneMode { Single, Additive };

// The numbered list of scenes the game can load, each built by a function that authors its
// objects and values (what a scene editor would hold), and the scenes loaded now.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    explicit SceneManager(Application& app) : app(app) {}
    ~SceneManager();

    // Returns the scene's build index.
    int AddScene(std::string name, Builder builder);
    int SceneCount() const { return static_cast<int>(definitions.size()); }
    int BuildIndexOf(const std::string& name) const;

    // Inside a frame the load happens at its end; outside a frame it happens now, or when the
    // lifecycle call or walk that asked for it (a creation call, say) ends. A single-mode
    // load destroys every loaded scene but the persistent one.
    void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // The same load, with an operation that reports when the new scene has taken over. A
    // refused load (an index not in the list) logs an error and marks the operation refused;
    // it never reports done.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex,
                                                   LoadSceneMode mode = LoadSceneMode::Single);

    Scene* GetActiveScene() const { return activeScene; }
    const std::vector<std::unique_ptr<Scene>>& loadedScenes() const { return loaded; }
    // The scene that holds objects marked to survive scene loads (made on first use).
    Scene& PersistentScene();
    // Moves a root object and its children into the persistent scene.
    void DontDestroyOnLoad(GameObject& object);

private:
    friend class Application;
    friend class Lifecycle;

    struct Definition {
        std::string name;
        Builder builder;
    };
    struct PendingLoad {
        int buildIndex;
        LoadSceneMode mode;
        std::shared_ptr<AsyncOperation> operation;  // null for a plain load
    };

    void Request(int buildIndex, LoadSceneMode mode, std::shared_ptr<AsyncOperation> operation);

    void LoadNow(int buildIndex, LoadSceneMode mode, AsyncOperation* operation = nullptr);
    void BuildAndCreate(int buildIndex, LoadSceneMode mode);
    void RunPendingLoads();
    bool HasPendingLoads() const { return !pending.empty(); }
    // Tears down every loaded scene (but the persistent one, when kept), then frees them.
    void Unload(bool keepPersistent);
    void UnloadAll();

    Application& app;
    std::vector<Definition> definitions;
    std::vector<std::unique_ptr<Scene>> loaded;
    Scene* activeScene = nullptr;
    Scene* persistent = nullptr;
    std::vector<PendingLoad> pending;
    bool closing = false;
};

}  // namespace engine
