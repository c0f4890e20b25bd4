#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// The unqualified class name of a type ("FuelSystem" for game::FuelSystem), from the
// compiler's own type information so no class has to spell its name twice.
std::string TypeNameOf(const std::type_info& type);

template <class T>
const std::string& TypeNameOf() {
    static const std::string name = TypeNameOf(typeid(T));
    return name;
}

}  // namespace engine
