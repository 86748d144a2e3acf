#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "game/core/LiveInstance.h"

namespace pc {

/// Base of services that are components of a scene object and outlive scene loads. The first
/// instance of a run wins: a later one destroys its own object. Subclasses that override Awake
/// call MonoSingleton<T>::Awake() first.
template <typename T>
class MonoSingleton : public Component {
public:
    /// The live instance, or null before one has been created (never creates one).
    static T* Instance() { return instance_.Get(); }

protected:
    void Awake() override {
        T* self = static_cast<T*>(this);
        if (!instance_) {
            instance_ = self;
        } else if (instance_.Get() != self) {
            GameObject::Destroy(gameObject());
        }
        GameObject::DontDestroyOnLoad(gameObject());
    }

private:
    static inline LiveInstance<T> instance_;
};

} // namespace pc
