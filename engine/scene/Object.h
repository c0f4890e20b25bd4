#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace engine {

// Base of everything a scene owns. Carries a name, a creation number (creation order is
// the order FindObjectsOfType and the frame loop use) and a lifetime token that references
// watch, so a reference to a destroyed object reads as none instead of dangling.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return objectName; }
    void SetName(std::string value) { objectName = std::move(value); }
    std::uint64_t InstanceId() const { return instanceId; }

    std::weak_ptr<const bool> LifetimeToken() const { return alive; }

private:
    std::string objectName;
    std::uint64_t instanceId;
    std::shared_ptr<const bool> alive;
};

// Raised when code follows a reference whose object is gone (or was never set). The engine
// catches it around every component call and logs it, so the frame goes on.
class MissingReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A reference to an object of the scene that reads as none once its object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object)
        : pointer(object), token(object ? object->LifetimeToken() : std::weak_ptr<const bool>{}) {}
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return token.expired() ? nullptr : pointer; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const {
        T* object = get();
        if (!object) throw MissingReferenceError("reference to a missing or destroyed object");
        return object;
    }
    T& operator*() const { return *operator->(); }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    T* pointer = nullptr;
    std::weak_ptr<const bool> token;
};

}  // namespace engine
