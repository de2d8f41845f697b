#pragma once
// The base of everything a scene holds (scene objects and components), and Ref<T>, the non-owning
// handle that reads as absent once its object has been destroyed.

#include <memory>

namespace platform {

/// Carries a life token: handles watch it, and it ends when the engine destroys the object.
class Object {
public:
    Object() : life_(std::make_shared<char>(0)) {}
    /// A copy is a new object with a life of its own.
    Object(const Object&) : life_(std::make_shared<char>(0)) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() = default;

    bool IsAlive() const { return life_ != nullptr; }
    std::weak_ptr<const void> LifeToken() const { return life_; }

protected:
    /// Every handle to this object reads as absent from now on. Called by the engine only.
    void EndLife() { life_.reset(); }

private:
    std::shared_ptr<char> life_;
};

/// A non-owning handle; Get() gives nullptr once the object is destroyed (or was never set).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object) {
        if (object) life_ = object->LifeToken();
    }

    T* Get() const { return (ptr_ && !life_.expired()) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<const void> life_;
};

}  // namespace platform
