/*
 * Runs a particle effect frame by frame: live particles age, expire and move first, then emission
 * adds new ones, so a particle born in an update is not aged or moved until the next. Play and the
 * running cycle both create particles through Emit, which holds new ones to the room left under
 * the maximum.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Random.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace pc {

namespace {

glm::vec3 RandomDirection() {
    // An even height and an even angle spread directions evenly over the sphere, with no crowding
    // at the poles.
    float z = Random::Range(-1.0f, 1.0f);
    float angle = Random::Range(0.0f, 2.0f * Mathf::PI);
    float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {ring * std::cos(angle), ring * std::sin(angle), z};
}

} // namespace

void ParticleSystem::Play() {
    if (emitting_) {
        return;
    }
    emitting_ = true;
    cycleTime_ = 0.0f;
    emissionDebt_ = 0.0f;
    Emit(settings.burstCount);
    if (settings.duration <= 0.0f) {
        emitting_ = false;
    }
}

void ParticleSystem::Stop() {
    emitting_ = false;
}

void ParticleSystem::Clear() {
    particles_.clear();
}

void ParticleSystem::OnEnable() {
    if (settings.playOnAwake) {
        Play();
    }
}

void ParticleSystem::OnDisable() {
    Stop();
    Clear();
}

void ParticleSystem::Update() {
    float seconds = Time::deltaTime();
    Simulate(seconds);
    AdvanceEmission(seconds);
}

void ParticleSystem::Simulate(float seconds) {
    for (Particle& particle : particles_) {
        particle.age += seconds;
    }
    // Erasing before the colour blend leaves only ages below the lifetime, so a lifetime of 0 is
    // never divided by.
    std::erase_if(particles_,
                  [](const Particle& particle) { return particle.age >= particle.lifetime; });
    for (Particle& particle : particles_) {
        particle.velocity += settings.gravity * seconds;
        particle.position += particle.velocity * seconds;
        particle.color =
            Color::Lerp(settings.startColor, settings.endColor, particle.age / particle.lifetime);
    }
}

void ParticleSystem::AdvanceEmission(float seconds) {
    if (settings.duration <= 0.0f) {
        emitting_ = false;
    }
    float rate =
        std::isfinite(settings.emissionRate) ? std::max(settings.emissionRate, 0.0f) : 0.0f;
    float cap = static_cast<float>(std::max(settings.maxParticles, 0));
    // A long frame is split at cycle ends: 4.9 s into a 5 s cycle, a 0.3 s frame spends 0.1 s,
    // bursts, then spends 0.2 s in the next cycle.
    while (emitting_ && seconds > 0.0f) {
        float step = std::clamp(settings.duration - cycleTime_, 0.0f, seconds);
        // At 10 per second and 0.016 s frames the debt grows by 0.16, so the seventh frame emits
        // one and carries 0.12 over.
        emissionDebt_ += rate * step;
        float due = std::floor(emissionDebt_);
        emissionDebt_ -= due;
        // Capped while still a float, since converting a value too large for int is undefined.
        Emit(static_cast<int>(std::min(due, cap)));
        cycleTime_ += step;
        seconds -= step;
        if (cycleTime_ < settings.duration) {
            break;
        }
        if (!settings.looping) {
            emitting_ = false;
            break;
        }
        cycleTime_ = 0.0f;
        Emit(settings.burstCount);
    }
}

void ParticleSystem::Emit(int count) {
    // Negative when the maximum was lowered below the live count; nothing is emitted then.
    int room = std::max(settings.maxParticles, 0) - static_cast<int>(particles_.size());
    count = std::min(count, room);
    if (count <= 0) {
        return;
    }
    glm::vec3 origin = transform()->position();
    glm::quat rotation = transform()->rotation();
    for (int i = 0; i < count; ++i) {
        glm::vec3 offset(0.0f);
        glm::vec3 direction(0.0f, 1.0f, 0.0f);
        switch (settings.shape) {
        case ParticleShape::Point:
            direction = RandomDirection();
            break;
        case ParticleShape::Sphere:
            direction = RandomDirection();
            // Volume grows with the cube of the distance, so the cube root fills the sphere
            // evenly: 0.125 lands at half the radius.
            offset = direction * settings.radius * std::cbrt(Random::value());
            break;
        case ParticleShape::Box:
            offset = glm::vec3(Random::Range(-0.5f, 0.5f), Random::Range(-0.5f, 0.5f),
                               Random::Range(-0.5f, 0.5f)) *
                     settings.boxSize;
            break;
        }
        Particle particle;
        particle.position = origin + rotation * offset;
        particle.velocity = rotation * direction * settings.startSpeed;
        particle.size = settings.startSize;
        particle.color = settings.startColor;
        particle.lifetime = settings.lifetime;
        particles_.push_back(particle);
    }
}

} // namespace pc
