#pragma once

#include <mutex>

#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeName.h"

namespace game {

// One shared instance per service component type. The scene's own component is used when
// there is one; otherwise one is made on an object of its own that survives scene loads.
// Once the application quits or a component of the type is destroyed, no instance is handed
// out again for the rest of the process.
template <class T>
class Singleton : public engine::Component {
public:
    static T* Instance() {
        ClassState& state = State();
        engine::Application& app = engine::Application::Current();
        if (state.m_ShuttingDown) {
            app.log().Warning("[Singleton] Instance '" + engine::TypeNameOf<T>() +
                              "' already destroyed. Returning null.");
            return nullptr;
        }
        // Recursive: creating the instance runs its Awake, which may ask for other instances
        // (or, by mistake, this one) on the same thread.
        std::lock_guard<std::recursive_mutex> lock(state.m_Lock);
        if (!state.m_Instance) {
            state.m_Instance = app.FindObjectOfType<T>();
            if (!state.m_Instance) {
                engine::Scene* scene = app.scenes().GetActiveScene();
                if (!scene) scene = &app.scenes().PersistentScene();
                engine::GameObject& object = scene->CreateGameObject(std::string());
                T& component = object.AddComponent<T>();
                state.m_Instance = &component;
                object.SetName(engine::TypeNameOf<T>() + " (Singleton)");
                app.scenes().DontDestroyOnLoad(object);
            }
        }
        return state.m_Instance.get();
    }

protected:
    void OnApplicationQuit() final { State().m_ShuttingDown = true; }
    void OnDestroy() final { State().m_ShuttingDown = true; }

private:
    // Class-wide, once per T and per process (application).
    struct ClassState {
        bool m_ShuttingDown = false;
        std::recursive_mutex m_Lock;
        engine::Ref<T> m_Instance;
    };
    static ClassState& State() { return engine::Application::Current().Statics<ClassState>(); }
};

}  // namespace game
