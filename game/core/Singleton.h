#pragma once

namespace pc {

/// Base of plain services that exist once per process: made with T's parameterless constructor
/// on first use and never released.
template <typename T>
class Singleton {
public:
    static T& Instance() {
        static T* instance = new T();
        return *instance;
    }

protected:
    Singleton() = default;
};

} // namespace pc
