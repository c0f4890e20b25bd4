#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"

namespace engine {

class Application;

// A loaded scene: owns its GameObjects in authored (creation) order.
class Scene {
public:
    Scene(Application& app, std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return sceneName; }
    int buildIndex() const { return index; }
    Application& application() const { return app; }
    // True while a scene builder is still authoring it: no lifecycle call runs yet.
    bool isBuilding() const { return building; }

    GameObject& CreateGameObject(std::string name, GameObject* parent = nullptr);
    std::vector<GameObject*> GetRootGameObjects() const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objectList; }

private:
    friend class Lifecycle;
    friend class SceneManager;

    Application& app;
    std::string sceneName;
    int index;
    bool building = true;
    std::vector<std::unique_ptr<GameObject>> objectList;
};

}  // namespace engine
