#pragma once

#include "engine/math/Vector.h"

namespace engine {

class GameObject;

// What a pointer trigger is told about the event that reached it.
struct PointerEventData {
    Vector2 position;       // screen pixels, origin bottom left
    Vector2 pressPosition;  // where the press began
    // The object the press went to, and the one under the pointer now (either may be null).
    GameObject* pointerPress = nullptr;
    GameObject* pointerCurrent = nullptr;
    bool hasWorldPoint = false;
    Vector3 worldPoint;  // where the ray met the object under the pointer, for world objects
};

}  // namespace engine
