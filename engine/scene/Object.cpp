/*
 * Numbers objects from 1 up and creates the token references watch.
 */
#include "engine/scene/Object.h"

namespace engine {

namespace {
std::uint64_t nextInstanceId = 1;
}

Object::Object() : instanceId(nextInstanceId++), alive(std::make_shared<const bool>(true)) {}

Object::~Object() = default;

}  // namespace engine
