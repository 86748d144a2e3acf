#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace pc {

/// Where new particles appear, around their object (in its rotation, ignoring its scale).
enum class ParticleShape {
    Point,  ///< at the object, flying in a random direction
    Sphere, ///< anywhere inside a sphere of `radius`, flying outward from its centre
    Box,    ///< anywhere inside a box of `boxSize`, flying along the object's up axis
};

/// The tunables of a particle effect; changes apply to particles emitted afterwards.
struct ParticleSettings {
    /// Emission runs in cycles of `duration` seconds: again and again while looping, once
    /// otherwise. A duration of 0 or less emits only the burst.
    bool looping = true;
    float duration = 5.0f;
    /// New particles per second while emitting.
    float emissionRate = 10.0f;
    /// Particles emitted at once at the start of every cycle.
    int burstCount = 0;
    /// Seconds a particle lives.
    float lifetime = 5.0f;
    /// World units per second at emission.
    float startSpeed = 5.0f;
    /// World units across.
    float startSize = 1.0f;
    /// The colour at birth, blended to endColor over the particle's life.
    Color startColor = Color::white();
    Color endColor = Color::white();
    /// Acceleration in world units per second squared.
    glm::vec3 gravity{0.0f};
    ParticleShape shape = ParticleShape::Point;
    float radius = 1.0f;
    glm::vec3 boxSize{1.0f};
    /// Starts playing whenever the object becomes active and enabled.
    bool playOnAwake = true;
    /// Live particles never exceed this; emission beyond it is dropped.
    int maxParticles = 1000;
};

/// One live particle, in world space.
struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float size = 1.0f;
    Color color;
    /// Seconds since birth, below `lifetime`.
    float age = 0.0f;
    float lifetime = 1.0f;
};

/// A particle effect: emits simple sprite particles and moves them with the frame's scaled
/// time. Random choices come from the game's seeded source (Random). Disabling the component
/// or its object stops it and clears its particles.
class ParticleSystem : public Component {
public:
    ParticleSettings settings;

    /// Starts emitting from the start of a cycle (with its burst, at once); nothing when
    /// already emitting. Live particles are kept.
    void Play();
    /// Stops emitting; live particles finish their lives.
    void Stop();
    /// Removes every live particle; emission goes on if it was running.
    void Clear();
    /// Emitting, or any particle still alive.
    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    bool isEmitting() const { return emitting_; }

    /// The live particles, for drawing (in no particular order).
    const std::vector<Particle>& particles() const { return particles_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Simulate(float seconds);
    void AdvanceEmission(float seconds);
    void Emit(int count);

    std::vector<Particle> particles_;
    bool emitting_ = false;
    /// Seconds into the current emission cycle.
    float cycleTime_ = 0.0f;
    /// Fractional particles owed by the emission rate.
    float emissionDebt_ = 0.0f;
};

} // namespace pc
