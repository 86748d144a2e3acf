#include "engine/scene/Object.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Ref.h"

namespace pc {

Object::Object() : handle_(Engine::Current().objects().Register(this)) {}

Object::~Object() {
    if (Engine* engine = Engine::TryCurrent()) {
        engine->objects().Unregister(handle_);
    }
}

Object* ResolveHandle(ObjectHandle handle) {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->objects().Resolve(handle) : nullptr;
}

} // namespace pc
