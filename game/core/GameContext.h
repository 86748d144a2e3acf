#pragma once

#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace pc {

/// The game's run-long state: the event bus, the data models, the panels, the scene-switch facts
/// and the live instances the game's classes reach through their statics. The program makes one
/// right after its Engine (each test its own) and it installs itself as the one they reach, so
/// nothing of one run is left in the next.
class GameContext {
public:
    /// Needs a running Engine, and no other GameContext alive.
    GameContext();
    /// Ends the run's objects first, as their last handlers still reach the context, then drops
    /// its state, the latest made first.
    ~GameContext();
    GameContext(const GameContext&) = delete;
    GameContext& operator=(const GameContext&) = delete;

    /// The live context; calling it with none alive is a programming error.
    static GameContext& Current();
    static GameContext* TryCurrent();

    /// The run's one T, or null before it is made.
    template <typename T>
    T* Find() const {
        for (const Held& held : held_) {
            if (held.type == typeid(T)) {
                return static_cast<T*>(held.value.get());
            }
        }
        return nullptr;
    }

    /// The run's one T, made with `make` (which returns a std::unique_ptr<T>) on first use.
    template <typename T, typename Make>
    T& FindOrMake(Make make) {
        if (T* found = Find<T>()) {
            return *found;
        }
        std::shared_ptr<T> made = make();
        T& value = *made;
        held_.push_back(Held{typeid(T), std::move(made)});
        return value;
    }

    /// The run's one T, made with its parameterless constructor on first use.
    template <typename T>
    T& Get() {
        return FindOrMake<T>([] { return std::make_unique<T>(); });
    }

private:
    struct Held {
        std::type_index type;
        std::shared_ptr<void> value;
    };

    std::vector<Held> held_;
};

} // namespace pc
