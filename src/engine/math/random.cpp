/*
 * Draws random values from one generator per thread, so `Seed` affects the calling thread alone
 * and the order of later draws decides their results.
 */
#include "engine/math/random.h"

#include <glm/gtc/noise.hpp>
#include <random>

namespace tavrik::Random {
namespace {

std::mt19937& Generator() {
    thread_local std::mt19937 generator{std::random_device{}()};
    return generator;
}

float Normal() {
    // A new distribution each time carries no spare value past a call to `Seed`.
    return std::normal_distribution<float>{}(Generator());
}

}  // namespace

void Seed(std::uint32_t seed) {
    Generator().seed(seed);
}

float Value() {
    return std::uniform_real_distribution<float>{}(Generator());
}

float Range(float low, float high) {
    return LerpUnclamped(low, high, Value());
}

int Range(int low, int high) {
    return high <= low ? low : std::uniform_int_distribution{low, high - 1}(Generator());
}

Vector2 InsideUnitCircle() {
    // The square root spreads points evenly by area; without it half would crowd into the inner
    // quarter.
    return Vector2{Normal(), Normal()}.Normalized() * std::sqrt(Value());
}

Vector3 InsideUnitSphere() {
    return OnUnitSphere() * std::cbrt(Value());
}

Vector3 OnUnitSphere() {
    return Vector3{Normal(), Normal(), Normal()}.Normalized();
}

Quaternion Rotation() {
    return Quaternion{Normal(), Normal(), Normal(), Normal()}.Normalized();
}

float Noise(float x, float y) {
    return Clamp01(0.5f + 0.5f * glm::perlin(glm::vec2(x, y)));
}

}  // namespace tavrik::Random
