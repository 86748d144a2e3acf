/*
 * Steps particle effects through simulated time and checks how many particles live, when an effect
 * counts as playing, and where new particles start and head. Tests fill in the settings, build a
 * waiting effect, call Play and advance whole frames of a fixed step, so a count can be worked out
 * by hand from rate, lifetime and elapsed time. Emitting and playing are separate states: an
 * effect that no longer emits goes on playing until its last particle dies. The final test leaves
 * out Play and relies on activation to start the effect.
 */
#include "engine/render/ParticleSystem.h"
#include "common/EngineTest.h"
#include "engine/base/Random.h"

namespace pc::test {
namespace {

// Steps of 1/8 s are exact in binary, so emission counts come out whole.
constexpr double kStep = 0.125;

class ParticleTest : public EngineTest {
protected:
    /// An effect that waits for Play, on an object at `position`.
    ParticleSystem* MakeEffect(const ParticleSettings& settings,
                               const glm::vec3& position = glm::vec3(0.0f)) {
        GameObject* object = GameObject::Create("vfx");
        object->transform()->SetPosition(position);
        // The object stays inactive until the settings are in place, because activation is what
        // may start an effect. Adding the component to an active object could start it with
        // default settings.
        object->SetActive(false);
        auto* effect = object->AddComponent<ParticleSystem>();
        effect->settings = settings;
        // Overrides whatever the caller passed, so that a test's own Play call is what starts the
        // effect.
        effect->settings.playOnAwake = false;
        object->SetActive(true);
        return effect;
    }
};

TEST_F(ParticleTest, BurstLivesForItsLifetimeThenTheEffectEnds) {
    ParticleSettings settings;
    settings.looping = false;
    settings.duration = 1.0f;
    settings.emissionRate = 0.0f;
    settings.burstCount = 8;
    settings.lifetime = 0.5f;
    ParticleSystem* effect = MakeEffect(settings);

    effect->Play();
    EXPECT_EQ(effect->particles().size(), 8u) << "the burst comes at once";
    // Three steps reach 0.375 s, short of the 0.5 s lifetime; the fourth reaches it exactly, and a
    // particle whose age equals its lifetime is dead.
    Frames(3, kStep);
    EXPECT_EQ(effect->particles().size(), 8u);
    Frames(1, kStep);
    EXPECT_TRUE(effect->particles().empty()) << "dead at 0.5 s";
    EXPECT_TRUE(effect->isPlaying()) << "still emitting until the 1 s duration";
    // Eight steps in all make 1 s, the full duration. With looping off and no particles left, both
    // states end together.
    Frames(4, kStep);
    EXPECT_FALSE(effect->isEmitting());
    EXPECT_FALSE(effect->isPlaying());
}

TEST_F(ParticleTest, StopLetsLiveParticlesFinish) {
    ParticleSettings settings;
    settings.emissionRate = 8.0f;
    settings.lifetime = 1.0f;
    ParticleSystem* effect = MakeEffect(settings);

    effect->Play();
    Frames(4, kStep);
    EXPECT_EQ(effect->particles().size(), 4u) << "one per 1/8 s at 8 per second";
    effect->Stop();
    EXPECT_TRUE(effect->isPlaying());
    // The four particles were born one step apart, the last at 0.5 s. Seven steps later the clock
    // shows 1.375 s, so their ages are 1.25, 1.125, 1 and 0.875 s, and just the youngest is under
    // the 1 s lifetime. One more step ends it too.
    Frames(7, kStep);
    EXPECT_EQ(effect->particles().size(), 1u) << "no new ones after Stop; the last one lives on";
    EXPECT_TRUE(effect->isPlaying());
    Frames(1, kStep);
    EXPECT_FALSE(effect->isPlaying());

    effect->Play();
    EXPECT_TRUE(effect->isEmitting()) << "Play after Stop starts again";
}

TEST_F(ParticleTest, LoopingRepeatsTheBurstEveryCycle) {
    ParticleSettings settings;
    settings.duration = 0.25f;
    settings.emissionRate = 0.0f;
    settings.burstCount = 3;
    // Far longer than the test runs, so the count adds up whole bursts: three bursts of 3 make 9.
    // The burst due exactly at 0.5 s is included.
    settings.lifetime = 10.0f;
    ParticleSystem* effect = MakeEffect(settings);

    effect->Play();
    Frames(4, kStep);
    EXPECT_EQ(effect->particles().size(), 9u) << "bursts at 0, 0.25 and 0.5 s";
}

TEST_F(ParticleTest, LiveParticlesNeverExceedTheCap) {
    ParticleSettings settings;
    // Both sources overshoot the cap: the burst asks for 500 at once, and the rate would add 10000
    // * 0.375 = 3750 over the three steps.
    settings.emissionRate = 10000.0f;
    settings.burstCount = 500;
    settings.lifetime = 10.0f;
    settings.maxParticles = 50;
    ParticleSystem* effect = MakeEffect(settings);

    effect->Play();
    EXPECT_EQ(effect->particles().size(), 50u);
    Frames(3, kStep);
    EXPECT_EQ(effect->particles().size(), 50u);
}

TEST_F(ParticleTest, ParticlesFallWithGravityAndBlendToTheEndColour) {
    ParticleSettings settings;
    settings.emissionRate = 0.0f;
    settings.burstCount = 1;
    settings.lifetime = 1.0f;
    // No starting speed, so motion comes from gravity alone and x must stay exactly at the
    // object's 2.
    settings.startSpeed = 0.0f;
    settings.startSize = 0.3f;
    settings.gravity = {0, -10, 0};
    settings.startColor = Color::white();
    settings.endColor = Color::clear();
    ParticleSystem* effect = MakeEffect(settings, {2, 5, 0});

    effect->Play();
    Frames(4, kStep);
    ASSERT_EQ(effect->particles().size(), 1u);
    const Particle& particle = effect->particles()[0];
    EXPECT_FLOAT_EQ(particle.age, 0.5f);
    // Gravity of -10 over 0.5 s gives -5. The position is only checked to have dropped, as its
    // exact value depends on how a step is integrated.
    EXPECT_FLOAT_EQ(particle.velocity.y, -5.0f);
    EXPECT_LT(particle.position.y, 5.0f);
    EXPECT_EQ(particle.position.x, 2.0f);
    EXPECT_FLOAT_EQ(particle.size, 0.3f);
    // Half of the 1 s lifetime has passed, so alpha is halfway from 1 to 0.
    EXPECT_FLOAT_EQ(particle.color.a, 0.5f);
}

TEST_F(ParticleTest, ShapesPlaceAndAimNewParticles) {
    ParticleSettings settings;
    settings.emissionRate = 0.0f;
    settings.burstCount = 200;
    settings.startSpeed = 2.0f;
    glm::vec3 origin(10, 0, -3);

    settings.shape = ParticleShape::Sphere;
    settings.radius = 0.5f;
    ParticleSystem* sphere = MakeEffect(settings, origin);
    sphere->Play();
    // Read right after Play with no frame run, so the positions are still the starting ones. The
    // small tolerances allow for float rounding in the lengths.
    for (const Particle& particle : sphere->particles()) {
        glm::vec3 offset = particle.position - origin;
        EXPECT_LE(glm::length(offset), 0.5f + 1e-5f);
        EXPECT_NEAR(glm::length(particle.velocity), 2.0f, 1e-4f);
        EXPECT_GE(glm::dot(offset, particle.velocity), -1e-5f) << "flies outward";
    }

    settings.shape = ParticleShape::Box;
    // Full extents centred on the object: 4 and 2 allow offsets up to 2 and 1, and the zero height
    // keeps y exactly on the origin.
    settings.boxSize = {4, 0, 2};
    ParticleSystem* box = MakeEffect(settings, origin);
    box->Play();
    for (const Particle& particle : box->particles()) {
        glm::vec3 offset = particle.position - origin;
        EXPECT_LE(std::abs(offset.x), 2.0f);
        EXPECT_EQ(offset.y, 0.0f);
        EXPECT_LE(std::abs(offset.z), 1.0f);
        EXPECT_EQ(particle.velocity, glm::vec3(0, 2, 0)) << "along the object's up axis";
    }
}

TEST_F(ParticleTest, SameSeedGivesTheSameParticles) {
    ParticleSettings settings;
    settings.emissionRate = 0.0f;
    settings.burstCount = 5;
    auto velocities = [&] {
        // Seeding inside the lambda restarts the shared generator for each run. Seeded once
        // outside, the second effect would draw later numbers and differ.
        Random::InitState(42);
        ParticleSystem* effect = MakeEffect(settings);
        effect->Play();
        std::vector<glm::vec3> drawn;
        for (const Particle& particle : effect->particles()) {
            drawn.push_back(particle.velocity);
        }
        return drawn;
    };
    EXPECT_EQ(velocities(), velocities());
}

TEST_F(ParticleTest, PlaysOnAwakeAndClearsWhenDeactivated) {
    GameObject* object = GameObject::Create("smoke");
    object->SetActive(false);
    auto* effect = object->AddComponent<ParticleSystem>();
    // Set while the object is inactive, since activation below emits the burst at once. Here
    // playOnAwake keeps its default, which MakeEffect would have turned off.
    effect->settings.burstCount = 4;
    object->SetActive(true);
    EXPECT_TRUE(effect->isEmitting());
    EXPECT_EQ(effect->particles().size(), 4u);

    object->SetActive(false);
    EXPECT_FALSE(effect->isPlaying());
}

} // namespace
} // namespace pc::test
